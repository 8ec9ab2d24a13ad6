#include "kavrel/utility/point.h"

#include "kavrel/platform/core/archive.h"

namespace kavrel {

double CDPoint::GetAngleRadian() const {
    if (!(x * x + y * y > 0.0)) return 0.0;
    // Not acos(x / length), which near the x axis is off by up to 1e-8: 0.01 mm in a kilometre.
    const double angle = std::atan2(std::fabs(y), x);
    return y < 0.0 ? kTwoPi - angle : angle;
}

CArchive& operator<<(CArchive& ar, const CDPoint& p) {
    return ar << p.x << p.y;
}

CArchive& operator>>(CArchive& ar, CDPoint& p) {
    return ar >> p.x >> p.y;
}

}  // namespace kavrel
