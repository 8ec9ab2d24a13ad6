#pragma once

#include <functional>
#include <unordered_map>
#include <utility>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/exception.h"
#include "kavrel/platform/core/object.h"
#include "kavrel/platform/core/types.h"

// The collections that are walked by POSITION. A position stays valid until its own item is
// removed; a null one raises CInvalidArgException. None of them owns what its pointers point to.

namespace kavrel {

/// A doubly linked list.
template <class T>
class CList : public CObject {
    struct Node {
        T item;
        Node* previous;
        Node* next;
    };

public:
    CList() = default;
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    POSITION GetHeadPosition() const { return ToPosition(m_head); }
    T& GetAt(POSITION pos) { return ToNode(pos)->item; }

    /// The item at pos, which moves on to the next one.
    const T& GetNext(POSITION& pos) const {
        const Node* node = ToNode(pos);
        pos = ToPosition(node->next);
        return node->item;
    }

    POSITION AddTail(T item) {
        Node* node = new Node{std::move(item), m_tail, nullptr};
        (m_tail != nullptr ? m_tail->next : m_head) = node;
        m_tail = node;
        ++m_count;
        return ToPosition(node);
    }

    void RemoveAt(POSITION pos) {
        Node* node = ToNode(pos);
        (node->previous != nullptr ? node->previous->next : m_head) = node->next;
        (node->next != nullptr ? node->next->previous : m_tail) = node->previous;
        --m_count;
        delete node;
    }

    void RemoveAll() {
        while (m_head != nullptr) delete std::exchange(m_head, m_head->next);
        m_tail = nullptr;
        m_count = 0;
    }

    /// Just enough of an iterator for a range-based for.
    struct Iterator {
        const Node* node;

        const T& operator*() const { return node->item; }
        void operator++() { node = node->next; }
        bool operator==(const Iterator&) const = default;
    };
    Iterator begin() const { return {m_head}; }
    Iterator end() const { return {nullptr}; }

private:
    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* ToNode(POSITION pos) {
        if (pos == nullptr) throw CInvalidArgException("a position is past the end");
        return reinterpret_cast<Node*>(pos);
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

/// A hash map to pointers that is walked in the order of insertion, so that no result depends on
/// addresses or hash values.
template <class Key, class Hash = std::hash<Key>>
class CMapToPtr : public CObject {
public:
    int GetCount() const { return m_entries.GetCount(); }
    bool IsEmpty() const { return m_entries.IsEmpty(); }

    /// Leaves value as it is when the key is missing.
    BOOL Lookup(const Key& key, void*& value) const {
        const auto found = m_positions.find(key);
        if (found == m_positions.end()) return FALSE;
        POSITION pos = found->second;
        value = m_entries.GetNext(pos).second;
        return TRUE;
    }

    /// A key that is already there keeps its place in the order.
    void SetAt(const Key& key, void* value) {
        POSITION& pos = m_positions[key];
        if (pos == nullptr) pos = m_entries.AddTail({key, nullptr});
        m_entries.GetAt(pos).second = value;
    }

    BOOL RemoveKey(const Key& key) {
        const auto removed = m_positions.extract(key);
        if (removed.empty()) return FALSE;
        m_entries.RemoveAt(removed.mapped());
        return TRUE;
    }

    void RemoveAll() {
        m_positions = {};
        m_entries.RemoveAll();
    }

    POSITION GetStartPosition() const { return m_entries.GetHeadPosition(); }

    /// The entry at pos, which moves on to the next one.
    void GetNextAssoc(POSITION& pos, Key& key, void*& value) const {
        const auto& entry = m_entries.GetNext(pos);
        key = entry.first;
        value = entry.second;
    }

    /// Yields (key, value) pairs.
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    CList<std::pair<Key, void*>> m_entries;
    std::unordered_map<Key, POSITION, Hash> m_positions;
};

struct CStringHash {
    std::size_t operator()(const CString& text) const {
        return std::hash<std::string_view>()(text.View());
    }
};

using CPtrList = CList<void*>;
using CMapPtrToPtr = CMapToPtr<void*>;
using CMapStringToPtr = CMapToPtr<CString, CStringHash>;

}  // namespace kavrel
