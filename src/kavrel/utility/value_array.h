#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "kavrel/platform/core/archive.h"
#include "kavrel/platform/core/arrays.h"
#include "kavrel/utility/point.h"

namespace kavrel {

/// An array that owns a copy of each of its values. Each has an allocation of its own, so a
/// reference to one stays valid while the array grows. An index outside the array, or a negative
/// size, raises CInvalidArgException and changes nothing.
template <class TYPE>
class CValuePtrArray : public CPtrArray {
    using Slot = decltype(std::declval<const CPtrArray&>().begin());
    static TYPE& Value(void* p) { return *static_cast<TYPE*>(p); }
    static const TYPE& ConstValue(void* p) { return Value(p); }
    using Iterator = ProjectingIterator<Slot, &Value>;
    using ConstIterator = ProjectingIterator<Slot, &ConstValue>;

public:
    CValuePtrArray() = default;
    CValuePtrArray(std::initializer_list<TYPE> values) : CValuePtrArray() {
        for (const TYPE& value : values) Add(value);
    }
    CValuePtrArray(const CValuePtrArray& src) : CValuePtrArray() { Copy(src); }
    CValuePtrArray(CValuePtrArray&& src) noexcept { Swap(src); }
    CValuePtrArray& operator=(const CValuePtrArray& src) { return Copy(src); }
    CValuePtrArray& operator=(CValuePtrArray&& src) noexcept {
        Swap(src);
        return *this;
    }
    ~CValuePtrArray() override { RemoveAll(); }

    TYPE GetAt(long i) const { return (*this)[i]; }
    TYPE& ElementAt(long i) { return (*this)[i]; }
    void SetAt(long i, const TYPE& v) { (*this)[i] = v; }
    const TYPE& operator[](long i) const { return Value(CPtrArray::GetAt(i)); }
    TYPE& operator[](long i) { return Value(CPtrArray::GetAt(i)); }

    /// Returns the new value's index.
    int Add(const TYPE& v) {
        InsertAt(GetSize(), v);
        return GetSize() - 1;
    }

    /// i may also be the size.
    void InsertAt(long i, const TYPE& v) {
        auto copy = std::make_unique<TYPE>(v);
        CPtrArray::InsertAt(i, copy.get());
        copy.release();
    }

    /// New values are zero; surplus ones go from the end.
    void SetSize(int nNewSize, int /*nGrowBy*/ = -1) {
        if (nNewSize < GetSize()) RemoveAt(nNewSize, long{GetSize()} - nNewSize);
        while (GetSize() < nNewSize) Add(TYPE());
    }

    void RemoveAt(long nIndex, long nCount = 1) {
        CheckRange(nIndex, nCount);
        for (long i = nIndex; i < nIndex + nCount; ++i) delete &ElementAt(i);
        CPtrArray::RemoveAt(nIndex, nCount);
    }

    void RemoveAll() {
        for (TYPE& value : *this) delete &value;
        CPtrArray::RemoveAll();
    }

    CValuePtrArray& Copy(const CValuePtrArray& src) {
        if (&src == this) return *this;
        RemoveAll();
        for (const TYPE& value : src) Add(value);
        return *this;
    }

    /// A 32-bit count, then the values. A negative count or too few values raise
    /// CArchiveException; the values read until then stay.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << GetSize();
            for (const TYPE& value : *this) ar << value;
            return;
        }
        const int count = ar.ReadCount();
        SetSize(std::min(count, GetSize()));
        for (TYPE& value : *this) value = ar.Read<TYPE>();
        while (GetSize() < count) Add(ar.Read<TYPE>());
    }

    Iterator begin() { return Iterator(Slots().begin()); }
    Iterator end() { return Iterator(Slots().end()); }
    ConstIterator begin() const { return ConstIterator(Slots().begin()); }
    ConstIterator end() const { return ConstIterator(Slots().end()); }

private:
    const CPtrArray& Slots() const { return *this; }
    void Swap(CPtrArray& other) noexcept { std::swap(static_cast<CPtrArray&>(*this), other); }
};

class CDoubleArray : public CValuePtrArray<double> {
public:
    using CValuePtrArray::CValuePtrArray;
};

class CDPointArray : public CValuePtrArray<CDPoint> {
public:
    using CValuePtrArray::CValuePtrArray;
};

}  // namespace kavrel
