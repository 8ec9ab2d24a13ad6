#include "kavrel/drawiface/entity/motion.h"

#include <cmath>

#include "kavrel/utility/rounding.h"

namespace kavrel {

Motion Motion::Shift(const CVector& by) {
    Motion motion;
    motion.m_shift = by;
    return motion;
}

Motion Motion::Turn(const CDPoint& centre, const CDPoint& direction) {
    const double length = std::hypot(direction.x, direction.y);
    Motion motion;
    if (length == 0.0 || !std::isfinite(length)) return motion;
    motion.m_centre = centre;
    motion.m_turn = direction / length;
    return motion;
}

Motion Motion::Reflection(const CDPoint& onLine, const CDPoint& direction) {
    if (direction.IsNull() || !IsFinite(direction)) return {};
    Motion motion = Turn(onLine, direction);
    motion.m_turn = motion.m_turn.Rotate(motion.m_turn);
    motion.m_reflects = true;
    return motion;
}

void Motion::Apply(CVector& point) const {
    const CDPoint xy = point;
    if (Turns()) point = m_centre + OfDirection(xy - m_centre);
    point += m_shift;
}

CDPoint Motion::OfDirection(const CDPoint& direction) const {
    return CDPoint(direction.x, m_reflects ? -direction.y : direction.y).Rotate(m_turn);
}

double Motion::OfAngle(double angle) const {
    if (!Turns()) return angle;
    return NormalizeDegree(m_turn.GetAngleDegree() + (m_reflects ? -angle : angle));
}

}  // namespace kavrel
