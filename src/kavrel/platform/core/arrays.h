#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/exception.h"
#include "kavrel/platform/core/object.h"

namespace kavrel {

/// A growing array. An index outside it, or a negative size, raises CInvalidArgException.
/// An array of pointers doesn't own what they point to.
template <class T>
class CArray : public CObject {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    /// New items are zero or empty. The storage grows geometrically, whatever step is asked for.
    void SetSize(int nNewSize, int /*nGrowBy*/ = -1) {
        if (nNewSize < 0) ThrowBadIndex(nNewSize, GetSize());
        m_items.resize(nNewSize);
    }

    const T& GetAt(long i) const { return m_items[Checked(i)]; }
    const T& operator[](long i) const { return m_items[Checked(i)]; }
    T& operator[](long i) { return m_items[Checked(i)]; }
    void SetAt(long i, T item) { (*this)[i] = std::move(item); }

    /// Returns the new item's index.
    int Add(T item) {
        m_items.push_back(std::move(item));
        return GetSize() - 1;
    }

    /// i may also be the size.
    void InsertAt(long i, T item) {
        CheckRange(i, 0);
        m_items.insert(m_items.begin() + i, std::move(item));
    }

    void RemoveAt(long i, long count = 1) {
        CheckRange(i, count);
        m_items.erase(m_items.begin() + i, m_items.begin() + i + count);
    }

    void RemoveAll() { m_items = std::vector<T>(); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }

protected:
    void CheckRange(long i, long count) const {
        if (i < 0 || count < 0 || count > GetSize() - i) ThrowBadIndex(i, GetSize());
    }

private:
    std::size_t Checked(long i) const {
        if (static_cast<std::size_t>(i) >= m_items.size()) ThrowBadIndex(i, GetSize());
        return i;
    }

    std::vector<T> m_items;
};

class CPtrArray : public CArray<void*> {
public:
    const CRuntimeClass* GetRuntimeClass() const override;
};

class CObArray : public CArray<CObject*> {};

class CStringArray : public CArray<CString> {};

/// Walks an array of untyped pointers and yields what Project makes of each.
template <class BaseIterator, auto Project>
class ProjectingIterator {
public:
    using reference = decltype(Project(*BaseIterator()));
    using value_type = std::remove_cvref_t<reference>;
    using pointer = void;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::bidirectional_iterator_tag;

    ProjectingIterator() = default;
    explicit ProjectingIterator(BaseIterator at) : m_at(at) {}

    reference operator*() const { return Project(*m_at); }
    ProjectingIterator& operator++() { return ++m_at, *this; }
    ProjectingIterator& operator--() { return --m_at, *this; }
    ProjectingIterator operator++(int) { return ProjectingIterator(m_at++); }
    ProjectingIterator operator--(int) { return ProjectingIterator(m_at--); }
    bool operator==(const ProjectingIterator&) const = default;

private:
    BaseIterator m_at{};
};

/// A CObArray or CPtrArray all of whose pointers are of the type Pointer.
template <class Base, class Pointer>
class CTypedPtrArray : public Base {
    using BaseIterator = decltype(std::declval<const Base&>().begin());
    static Pointer Typed(std::iter_value_t<BaseIterator> p) { return static_cast<Pointer>(p); }
    using Iterator = ProjectingIterator<BaseIterator, &Typed>;

public:
    Pointer GetAt(long i) const { return Typed(Base::GetAt(i)); }
    Pointer operator[](long i) const { return GetAt(i); }
    void SetAt(long i, Pointer p) { Base::SetAt(i, p); }
    int Add(Pointer p) { return Base::Add(p); }
    void InsertAt(long i, Pointer p) { Base::InsertAt(i, p); }

    Iterator begin() const { return Iterator(Base::begin()); }
    Iterator end() const { return Iterator(Base::end()); }
};

}  // namespace kavrel
