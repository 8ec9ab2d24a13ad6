#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "kavrel/platform/core/archive.h"

// Helpers for a CPtrArray, CObArray or CTypedPtrArray that owns the objects it points to. The last
// argument only selects their class TYPE, which can also be named: DeleteAllObjects<CSlop>(arr).

namespace kavrel {

/// Appends a new object made from the arguments, and lends it.
template <class TYPE, class Array, class... Args>
TYPE& AddNewObject(Array& arr, Args&&... args) {
    auto object = std::make_unique<TYPE>(std::forward<Args>(args)...);
    arr.Add(object.get());
    return *object.release();
}

/// Deletes every object, the first one first, and empties the array. Entries may be null.
template <class TYPE, class Array>
void DeleteAllObjects(Array& arr, TYPE* /*pDummy*/ = nullptr) {
    for (auto* object : arr) delete static_cast<TYPE*>(object);
    arr.RemoveAll();
}

/// Appends default objects, or deletes objects from the end. Returns the new size minus the old
/// one; a negative size changes nothing and gives 0.
template <class TYPE, class Array>
int ResizePtrArray(int nNewSize, Array& arr, TYPE* /*pDummy*/ = nullptr) {
    if (nNewSize < 0) return 0;
    const int growth = nNewSize - arr.GetSize();
    while (arr.GetSize() < nNewSize) AddNewObject<TYPE>(arr);
    for (int last = arr.GetSize() - 1; last >= nNewSize; --last) {
        delete static_cast<TYPE*>(arr.GetAt(last));
        arr.RemoveAt(last);
    }
    return growth;
}

/// Gives dst the size of src and assigns object by object. Returns that size.
template <class TYPE, class Array>
int CopyPtrArray(Array& dst, const Array& src, TYPE* /*pDummy*/ = nullptr) {
    ResizePtrArray<TYPE>(src.GetSize(), dst);
    for (int i = 0; i < src.GetSize(); ++i) {
        *static_cast<TYPE*>(dst.GetAt(i)) = *static_cast<const TYPE*>(src.GetAt(i));
    }
    return src.GetSize();
}

/// Loads count objects in place of the array's. It grows only with the objects read, so a damaged
/// count costs no memory. A negative count or too little data raises CArchiveException; the objects
/// read until then stay.
template <class TYPE, class Array>
void LoadPtrArray(CArchive& ar, int count, Array& arr) {
    if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex, "a negative row count");
    ResizePtrArray<TYPE>(std::min(count, arr.GetSize()), arr);
    for (auto* object : arr) static_cast<TYPE*>(object)->Serialize(ar);
    while (arr.GetSize() < count) {
        TYPE object;
        object.Serialize(ar);
        AddNewObject<TYPE>(arr) = object;
    }
}

/// A 32-bit count, then each object's own archive form. Loading fails as LoadPtrArray does.
template <class TYPE, class Array>
void SerializePtrArray(CArchive& ar, Array& arr, TYPE* /*pDummy*/ = nullptr) {
    if (ar.IsLoading()) return LoadPtrArray<TYPE>(ar, ar.ReadCount(), arr);
    ar << arr.GetSize();
    for (auto* object : arr) static_cast<TYPE*>(object)->Serialize(ar);
}

}  // namespace kavrel
