#pragma once

#include "kavrel/utility/vector.h"

namespace kavrel::internal {

/// The frame in which a file gives a flat entity: an arc, a circle, a 2-D polyline or a text. The
/// entity names only the frame's z axis, its extrusion direction. Mirroring leaves it as (0, 0,
/// -1), which turns x and z round.
class EntityPlane {
public:
    /// The normal may have any length; with length 0 the frame is that of the world.
    explicit EntityPlane(const CVector& normal);

    /// For points and for directions: the frames share their origin.
    CVector ToWorld(const CVector& p) const { return m_x * p.x + m_y * p.y + m_z * p.z; }

    /// Whether a circle in the plane is a circle in plan.
    bool IsLevel() const;
    /// Whether the plan shows the plane from behind.
    bool IsMirrored() const { return m_z.z < 0.0; }

private:
    CVector m_x{1.0, 0.0, 0.0};
    CVector m_y{0.0, 1.0, 0.0};
    CVector m_z{0.0, 0.0, 1.0};
};

}  // namespace kavrel::internal
