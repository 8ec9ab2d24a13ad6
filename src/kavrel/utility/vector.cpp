/*
 * Multiplies a vector by a matrix, one Dot per row, and stores and reads its coordinates in an
 * archive.
 */
#include "kavrel/utility/vector.h"

#include "kavrel/platform/core/archive.h"

namespace kavrel {

CVector CVector::MultMatrix(const double* pMatrix) const {
    const auto times = [&](const double* row) { return Dot({row[0], row[1], row[2]}); };
    return {times(pMatrix), times(pMatrix + 3), times(pMatrix + 6)};
}

CArchive& operator<<(CArchive& ar, const CVector& v) {
    return ar << v.x << v.y << v.z;
}

// Has to read in the order in which operator<< stores.
CArchive& operator>>(CArchive& ar, CVector& v) {
    return ar >> v.x >> v.y >> v.z;
}

}  // namespace kavrel
