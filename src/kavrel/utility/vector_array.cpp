#include "kavrel/utility/vector_array.h"

#include <algorithm>

#include "kavrel/utility/internal/ring.h"
#include "kavrel/utility/internal/strip.h"

namespace kavrel {

void CVectorArray::Reverse() {
    std::reverse(begin(), end());
}

void CVectorArray::StripToRing() {
    internal::StripToOutline(*this);
}

void CVectorArray::RemoveCollinear() {
    for (int i = 0; i < GetSize() && GetSize() >= 3;) {
        if (internal::RingEdge(*this, i - 1).Cross(internal::RingEdge(*this, i)).IsNull()) {
            RemoveAt(i);
        } else {
            ++i;
        }
    }
}

CVectorArray& CVectorArray::Rotate(const CVector& pBase, const CVector& vAxis,
                                   const CDPoint& vAngle) {
    // Copies, because an argument may be one of the vertices.
    const CVector base = pBase;
    const CVector axis = vAxis;
    for (CVector& vertex : *this) vertex = vertex.Rotate(base, axis, vAngle);
    return *this;
}

CVectorArray& CVectorArray::Move(const CVector& v) {
    const CVector shift = v;  // which may be one of the vertices
    for (CVector& vertex : *this) vertex += shift;
    return *this;
}

CVectorArray& CVectorArray::Append(const CVectorArray& src) {
    for (int i = 0, count = src.GetSize(); i < count; ++i) Add(src[i]);
    return *this;
}

int CVectorArray::GetStripNextIndex(int i, BOOL bForward) const {
    CheckRange(i, 1);
    const int last = GetSize() - 1;
    if (last == 0) return 0;

    // Forward, the odd side leads out and the even side back. At either end the outline crosses.
    const bool leadsOut = (i % 2 == 1) == (bForward != FALSE);
    if (!leadsOut) return i >= 2 ? i - 2 : 1 - i;
    if (i + 2 <= last) return i + 2;
    return i == last ? last - 1 : last;
}

}  // namespace kavrel
