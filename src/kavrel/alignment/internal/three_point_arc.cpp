#include "kavrel/alignment/internal/three_point_arc.h"

#include <cmath>

#include "kavrel/alignment/internal/crossing.h"
#include "kavrel/utility/plane/arcs.h"
#include "kavrel/utility/plane/intersections.h"

namespace kavrel::internal {
namespace {

/// An arc that leaves its chord by fewer mm is met as that chord: its centre is too far away to
/// compute with.
constexpr double kFlatHeight = 0.001;

/// The distance of a point from the chord, positive to the left.
double Height(const ThreePointArc& arc, CDPoint xy) {
    return (arc.to - arc.from).Unit().Cross(xy - arc.from);
}

bool IsFlat(const ThreePointArc& arc) {
    return std::fabs(Height(arc, arc.middle)) < kFlatHeight;
}

struct Circle {
    CDPoint centre;
    double radius;
};

Circle CircleOf(const ThreePointArc& arc) {
    const CDPoint centre = GetXyCenterBy3Point(arc.from, arc.middle, arc.to);
    return {centre, (arc.from - centre).GetLength()};
}

/// Of points on the arc's circle, removes those on the other side of the chord.
void KeepOn(const ThreePointArc& arc, std::vector<CDPoint>& points) {
    const double side = std::copysign(1.0, Height(arc, arc.middle));
    std::erase_if(points, [&](CDPoint xy) { return !(side * Height(arc, xy) >= -kEndTolerance); });
}

}  // namespace

double ThreePointArc::Length() const {
    const double chord = (to - from).GetLength();
    if (IsFlat(*this)) return chord;
    // The chords to and from the middle point bend by half the sweep.
    const CDPoint bend = (middle - from).BetweenAngle(to - middle);
    const double halfSweep = std::atan2(bend.y, bend.x);
    return chord * halfSweep / std::sin(halfSweep);
}

std::vector<CDPoint> ThreePointArc::Crossings(const Pose& line) const {
    std::vector<CDPoint> points(2);
    if (IsFlat(*this)) {
        points.resize(GetXyMatchSegAndLine(from, to, line.xy, line.tangent, points[0]));
        return points;
    }
    const auto [centre, radius] = CircleOf(*this);
    points.resize(
        GetXyMatchLineAndCircle(line.xy, line.tangent, centre, radius, points[0], points[1]));
    KeepOn(*this, points);
    return points;
}

std::vector<CDPoint> ThreePointArc::Crossings(const ThreePointArc& other) const {
    if (IsFlat(*this) || IsFlat(other)) return {};
    const Circle a = CircleOf(*this);
    const Circle b = CircleOf(other);
    std::vector<CDPoint> points(2);
    points.resize(
        GetXyMatchCircleAndCircle(a.centre, a.radius, b.centre, b.radius, points[0], points[1]));
    KeepOn(*this, points);
    KeepOn(other, points);
    return points;
}

}  // namespace kavrel::internal
