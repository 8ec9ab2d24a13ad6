#include "kavrel/drawiface/dxf/internal/entity_plane.h"

#include <algorithm>
#include <cmath>

namespace kavrel::internal {
namespace {

/// The format's bound for a normal that is too near the vertical to define a level x axis.
constexpr double kNearVertical = 1.0 / 64.0;

/// Rounding leaves such a tilt on many a level arc. In plan it shortens a radius of 10 km by less
/// than 0.00001 mm.
constexpr double kLevelTilt = 1e-6;

}  // namespace

EntityPlane::EntityPlane(const CVector& normal) {
    // Scaled first, so that the squares of its length stay in range.
    const double size = std::max({std::abs(normal.x), std::abs(normal.y), std::abs(normal.z)});
    if (size == 0.0) return;
    m_z = (normal / size).Unit();
    const bool nearVertical = std::abs(m_z.x) < kNearVertical && std::abs(m_z.y) < kNearVertical;
    m_x = (nearVertical ? CVector(0.0, 1.0, 0.0) : CVector(0.0, 0.0, 1.0)).Cross(m_z).Unit();
    m_y = m_z.Cross(m_x);
}

bool EntityPlane::IsLevel() const {
    return std::abs(m_z.x) <= kLevelTilt && std::abs(m_z.y) <= kLevelTilt;
}

}  // namespace kavrel::internal
