#pragma once

#include <cmath>
#include <optional>

#include "kavrel/alignment/element/pose.h"
#include "kavrel/alignment/internal/root.h"
#include "kavrel/utility/point.h"

namespace kavrel::internal {

/// A foot or a crossing this many mm beyond the end of a piece still belongs to it, so that
/// rounding opens no gap between two pieces.
inline constexpr double kEndTolerance = 0.00005;

/// Where a distance f, which only rises or only falls between two samples, is 0.
template <class Function>
std::optional<double> FindZero(const Function& f, Sample begin, Sample end) {
    if (begin.value * end.value < 0.0) return FindRoot(f, begin, end);
    if (std::fabs(begin.value) <= kEndTolerance) return begin.at;
    if (std::fabs(end.value) <= kEndTolerance) return end.at;
    return std::nullopt;
}

/// Calls visit(s) for each s from begin to end at which the line through xy along `direction`
/// crosses the parallel of a curve. poseAt(s) is the curve, which turns one way and by less than
/// half a turn, so there are at most two crossings.
template <class Curve, class Visitor>
void ForEachCrossing(const Curve& poseAt, double begin, double end, double offset, CDPoint xy,
                     CDPoint direction, const Visitor& visit) {
    if (direction.IsNull() || !(begin < end)) return;
    const CDPoint unit = direction.Unit();
    const auto sideOf = [&](const Pose& pose) { return unit.Cross(pose.Offset(offset) - xy); };
    const auto side = [&](double s) { return sideOf(poseAt(s)); };
    const auto search = [&](Sample from, Sample to) {
        if (const auto s = FindZero(side, from, to)) visit(*s);
    };

    const Pose first = poseAt(begin);
    const Pose last = poseAt(end);
    Sample from{begin, sideOf(first)};
    const Sample firstSlope{begin, unit.Cross(first.tangent)};
    const Sample lastSlope{end, unit.Cross(last.tangent)};
    if (firstSlope.value * lastSlope.value < 0.0) {
        // The curve runs parallel to the line in between, and may cross it on either side of that.
        const auto slope = [&](double s) { return unit.Cross(poseAt(s).tangent); };
        const double apex = FindRoot(slope, firstSlope, lastSlope);
        const Sample atApex{apex, side(apex)};
        search(from, atApex);
        from = atApex;
    }
    search(from, {end, sideOf(last)});
}

}  // namespace kavrel::internal
