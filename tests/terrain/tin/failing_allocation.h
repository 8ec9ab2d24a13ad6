#pragma once

// Every allocation of the test program passes through a counter, which can make one of them fail.

namespace kavrel::test {

/// Whether this program counts its allocations; one built with the thread sanitizer doesn't.
bool CanFailAllocations();

/// The number of allocations so far.
long AllocationCount();

/// The allocation after the next `count` ones raises std::bad_alloc, and so does every one after
/// it until the guard ends.
class FailingAllocation {
public:
    explicit FailingAllocation(long count);
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    ~FailingAllocation();
};

}  // namespace kavrel::test
