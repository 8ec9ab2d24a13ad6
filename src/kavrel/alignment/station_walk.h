#pragma once

// The walks along an alignment that reports and drawings make. Their ends and steps come from
// hosts and files, so a walk is counted before it starts.

namespace kavrel {

#ifndef KAVREL_FUZZING
/// 10 000 km at a step of 1 m. Only damaged data asks for more.
inline constexpr long kMaxWalkSteps = 10'000'000;
#else
/// So low that a fuzzer can tell a long walk from one that escapes the limit.
inline constexpr long kMaxWalkSteps = 1000;
#endif

/// The shortest unit chain that reports and drawings accept, in mm.
inline constexpr double kMinChain = 1.0;

/// Raises CInvalidArgException when the way from `from` up to `to` takes more than kMaxWalkSteps
/// steps. An output that is made of several walks calls it for the whole before writing anything.
/// A way that StationWalk takes as empty passes.
void CheckWalk(double from, double to, double step);

/// The first multiple of chain above station, and the last one below it. A station that is a
/// multiple itself is a whole chain away from both. chain must be positive.
double NextChainStation(double station, double chain);
double PreviousChainStation(double station, double chain);

/// Ascending stations at equal distances: for (const double station : StationWalk::Chain(...)).
/// Each is computed from its number, so rounding errors don't add up.
/// A walk is empty unless from < to and the step is positive and finite. Making one of more than
/// kMaxWalkSteps steps raises CInvalidArgException.
class StationWalk {
public:
    /// The multiples of chain with from < station < to.
    static StationWalk Chain(double from, double to, double chain);
    /// The multiples of chain with from < station <= to.
    static StationWalk ChainThrough(double from, double to, double chain);
    /// from, from + step, ... while below to.
    static StationWalk Steps(double from, double to, double step);

    long GetSize() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }
    double operator[](long i) const {
        return m_origin + (m_first + static_cast<double>(i)) * m_step;
    }

    class Iterator {
    public:
        Iterator(const StationWalk* walk, long index) : m_walk(walk), m_index(index) {}

        double operator*() const { return (*m_walk)[m_index]; }
        Iterator& operator++() { return ++m_index, *this; }
        bool operator==(const Iterator&) const = default;

    private:
        const StationWalk* m_walk;
        long m_index;
    };

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, m_size}; }

private:
    StationWalk() = default;
    /// origin + k * step for k = first, first + 1, ... while below to; the first is not below from.
    StationWalk(double origin, double first, double step, double from, double to);

    double m_origin = 0.0;
    double m_first = 0.0;  ///< a whole number, which may be beyond every integer type
    double m_step = 0.0;
    long m_size = 0;
};

}  // namespace kavrel
