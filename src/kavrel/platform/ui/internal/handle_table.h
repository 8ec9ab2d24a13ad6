#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace kavrel::internal {

/// Gives values handles that are never used twice, so a stale handle finds nothing. The table has
/// no destructor and holds memory only while it has entries: as a global it serves a host's own
/// globals to their end, and leaves nothing behind when the library is unloaded. The caller locks.
template <class Handle, class Value>
class HandleTable {
public:
    Handle Add(Value value) {
        if (m_entries == nullptr) m_entries = new std::map<Handle, Value>;
        const auto handle = reinterpret_cast<Handle>(++m_lastNumber);
        m_entries->emplace(handle, std::move(value));
        return handle;
    }

    Value* Find(Handle handle) {
        if (m_entries == nullptr) return nullptr;
        const auto found = m_entries->find(handle);
        return found != m_entries->end() ? &found->second : nullptr;
    }

    bool Remove(Handle handle) {
        if (m_entries == nullptr || m_entries->erase(handle) == 0) return false;
        if (m_entries->empty()) delete std::exchange(m_entries, nullptr);
        return true;
    }

    void ForEach(auto visit) {
        if (m_entries == nullptr) return;
        for (auto& entry : *m_entries) visit(entry.first, entry.second);
    }

private:
    std::map<Handle, Value>* m_entries = nullptr;
    std::uintptr_t m_lastNumber = 0;
};

}  // namespace kavrel::internal
