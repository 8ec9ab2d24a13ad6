#include <algorithm>
#include <cmath>
#include <limits>

#include "kavrel/alignment/internal/crossing_station.h"
#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/internal/root.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/intersections.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

using internal::Sample;

/// The search for a rounding of given radius: its steps, and the decimals to which it must touch.
constexpr int kMaxRoundingSteps = 1000;
constexpr int kRoundingDecimals = 5;

/// The search for a radius goes this many steps of 1 mm from the corner.
constexpr int kMaxRadiusSteps = 100000;

/// Radii are whole millimetres, so two that are nearer than this serve as one.
constexpr double kRadiusResolution = 1.0;

/// The point where the normal of a parallel meets the normal of the other line. It is the centre
/// of a rounding when it lies equally far from both. Normals that don't meet give no numbers.
struct NormalsMeeting {
    CDPoint centre;
    double toLine = std::numeric_limits<double>::quiet_NaN();
    double toParallel = toLine;

    NormalsMeeting(const Pose& pose, double offset, const Pose& other) {
        const CDPoint onParallel = pose.Offset(offset);
        if (GetXyMatchLineAndLine(other.xy, other.tangent.Rotate90(), onParallel,
                                  pose.tangent.Rotate90(), centre)) {
            toLine = (centre - other.xy).GetLength();
            toParallel = (centre - onParallel).GetLength();
        }
    }

    double Excess() const { return toLine - toParallel; }
    bool HasOneRadius() const { return std::floor(toLine) - std::floor(toParallel) == 0.0; }
    double Radius() const { return std::floor(std::min(toLine, toParallel)); }
};

/// Whether the searches can take the parallel's offset and the line's points.
bool AreWithinReach(double offset, CDPoint p1, CDPoint p2) {
    return internal::IsWithinReach(offset) && internal::IsWithinReach(p1) &&
           internal::IsWithinReach(p2);
}

}  // namespace

int CLineInfo::GetXyForRc(double d1, double dR, CDPoint p1, CDPoint p2, int bForward, int bLeft,
                          double& dSta, CDPoint& xyA, CDPoint& xyB) const {
    if (p1 == p2 || !IsBuilt() || !AreWithinReach(d1, p1, p2) || !internal::IsWithinReach(dR)) {
        return 0;
    }
    const CDPoint along = (p2 - p1).Unit();
    dSta = internal::CrossingStation(*this, p1, along, d1);
    if (dR == 0.0) {
        xyA = xyB = GetXyLineDis(dSta, d1);
        return 0;
    }

    const double centreOffset = bLeft ? d1 - dR : d1 + dR;
    const double radius = Round(std::fabs(dR), kRoundingDecimals);
    double step = (bForward ? 2.0 : -2.0) * (p2 - p1).GetLength();
    bool leavingCorner = true;
    for (int i = 0; i < kMaxRoundingSteps; ++i) {
        dSta += step;
        xyA = GetXyLineDis(dSta, centreOffset);
        xyB = p1 + (xyA - p1).Dot(along) * along;
        const double distance = Round((xyA - xyB).GetLength(), kRoundingDecimals);
        if (distance == radius && std::isfinite(radius)) return 1;
        if ((distance > radius) == leavingCorner) {
            leavingCorner = !leavingCorner;
            step /= -2.0;
        }
    }
    return 0;
}

double CLineInfo::GetRadiusForGaGak(double d1, CDPoint p1, CDPoint p2, int bForward, int /*bLeft*/,
                                    double& dSta, CDPoint& xyA, CDPoint& /*xyB*/) const {
    if (p1 == p2 || !IsBuilt() || !AreWithinReach(d1, p1, p2)) return 0.0;
    const Pose other{p2, (p2 - p1).Unit()};
    const auto meetingAt = [&](double s) { return NormalsMeeting(GetPose(s), d1, other); };
    const auto excess = [&](double s) { return meetingAt(s).Excess(); };
    const auto answer = [&](double station, const NormalsMeeting& meeting) {
        dSta = station;
        xyA = meeting.centre;
        return meeting.Radius();
    };

    dSta = internal::CrossingStation(*this, p1, other.tangent, d1);
    Sample previous{dSta, excess(dSta)};
    for (int i = 0; i < kMaxRadiusSteps; ++i) {
        dSta += bForward ? 1.0 : -1.0;
        const NormalsMeeting meeting = meetingAt(dSta);
        if (meeting.HasOneRadius()) return answer(dSta, meeting);

        const Sample current{dSta, meeting.Excess()};
        if (previous.value * current.value < 0.0) {
            // In a flat corner the two distances pass each other within one step. The sign also
            // changes where the normals are parallel, and there is no rounding.
            const double station = internal::FindRoot(excess, previous, current);
            const NormalsMeeting between = meetingAt(station);
            if (std::fabs(between.Excess()) < kRadiusResolution) return answer(station, between);
        }
        previous = current;
    }
    return 0.0;
}

}  // namespace kavrel
