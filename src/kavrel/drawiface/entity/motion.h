#pragma once

#include "kavrel/utility/vector.h"

namespace kavrel {

/// A shift, a turn or a reflection: what can happen to an entity without changing its size.
class Motion {
public:
    static Motion Shift(const CVector& by);
    /// About the vertical through centre, by the angle of direction. Its length doesn't matter,
    /// except that a direction without one turns nothing.
    static Motion Turn(const CDPoint& centre, const CDPoint& direction);
    /// In the vertical plane through a line. A direction without a length reflects nothing.
    static Motion Reflection(const CDPoint& onLine, const CDPoint& direction);

    bool Reflects() const { return m_reflects; }

    void Apply(CVector& point) const;
    CDPoint OfDirection(const CDPoint& direction) const;
    /// What becomes of a direction angle in degrees: from 0 to 360, unless nothing turns.
    double OfAngle(double angle) const;

private:
    bool Turns() const { return m_reflects || m_turn != CDPoint(1.0, 0.0); }

    // A point is reflected in the parallel to the x axis through the centre, then turned about the
    // centre, then shifted.
    bool m_reflects = false;
    CDPoint m_centre;
    CDPoint m_turn{1.0, 0.0};
    CVector m_shift;
};

}  // namespace kavrel
