#include "kavrel/utility/vector.h"

#include "kavrel/platform/core/archive.h"

namespace kavrel {

CArchive& operator<<(CArchive& ar, const CVector& v) {
    return ar << v.x << v.y << v.z;
}

CArchive& operator>>(CArchive& ar, CVector& v) {
    return ar >> v.x >> v.y >> v.z;
}

}  // namespace kavrel
