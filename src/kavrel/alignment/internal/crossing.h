#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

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

/// The parallel of a curve is measured over steps of this many mm to see which way it runs: short
/// against any radius, and long against the rounding of a map coordinate.
inline constexpr double kRunStep = 1.0;

/// Where the parallel at `offset` of a curve turns back, between begin and end. poseAt(s) is the
/// curve, whose curvature only grows or only shrinks there and which turns by less than half a
/// turn. The parallel runs along the curve's tangent at the rate 1 - κ·d, where d is the offset on
/// the inner side: it turns back, at a cusp, where the curvature κ reaches 1 / d.
template <class Curve>
std::optional<double> FindCusp(const Curve& poseAt, double begin, double end, double offset) {
    if (offset == 0.0 || !(begin < end)) return {};
    // Only an inner parallel turns back; the centre of curvature lies to the left of a left turn.
    if (!(offset * poseAt(begin).tangent.Cross(poseAt(end).tangent) < 0.0)) return {};
    // The chords keep a step from the ends, where a curve may take the tangent of the next piece.
    const double step = std::min(kRunStep, (end - begin) / 4.0);
    const double first = begin + step;
    const double last = end - step;
    // Which way the parallel runs along a chord, as a sign.
    const auto run = [&](double from, double to) {
        const Pose a = poseAt(from);
        const Pose b = poseAt(to);
        return (b.Offset(offset) - a.Offset(offset)).Dot(a.tangent + b.tangent);
    };
    const auto rate = [&](double s) {
        return run(std::clamp(s - step, first, last - step),
                   std::clamp(s + step, first + step, last));
    };
    const Sample low{begin, run(first, first + step)};
    const Sample high{end, run(last - step, last)};
    if (!(low.value * high.value < 0.0)) return {};
    return FindRoot(rate, low, high);
}

/// Where the side of a line on which the points side(s) lie turns back between begin and end, if
/// the chords of those points a step inside the ends show it. The chords, and not a tangent, tell
/// the turn: a railway parabola's tangent strays from the direction of its own points by degrees
/// where its length nears the radius.
template <class Side>
std::optional<double> FindSideTurn(const Side& side, double begin, double end) {
    const double step = std::min(kRunStep, (end - begin) / 4.0);
    const double first = begin + step;
    const double last = end - step;
    const auto change = [&](double s) {
        return side(std::clamp(s + step, first + step, last)) -
               side(std::clamp(s - step, first, last - step));
    };
    const Sample low{begin, side(first + step) - side(first)};
    const Sample high{end, side(last) - side(last - step)};
    if (!(low.value * high.value < 0.0)) return {};
    return FindRoot(change, low, high);
}

/// Whether a line meets a curve in the step between the curve's own end, on `ownSide` of it, and
/// the pose at the end, on `endSide`, which is the next piece's where the two step apart. Where the
/// end lies on the line itself, FindZero has it.
inline bool MeetsInStep(double endSide, double ownSide) {
    if (std::fabs(ownSide) <= kEndTolerance) return false;
    return std::fabs(endSide) <= kEndTolerance || (endSide < 0.0) != (ownSide < 0.0);
}

/// Calls visit(s) for each s from begin to end at which the line through xy along `direction`
/// crosses the parallel of a curve. poseAt(s) is the curve, which turns one way and by less than
/// half a turn, and whose curvature only grows or only shrinks. The side of the line on which the
/// parallel lies turns back where the curve runs parallel to the line, and where the parallel
/// turns back at a cusp, so there are at most three crossings.
///
/// The curve's ends are taken from inside: at a railway curve's PC and CP the pose is already the
/// circle's, beside the parabola's end, and a line through that gap would hide a crossing just
/// before it.
template <class Curve, class Visitor>
void ForEachCrossing(const Curve& poseAt, double begin, double end, double offset, CDPoint xy,
                     CDPoint direction, const Visitor& visit) {
    if (direction.IsNull() || !(begin < end)) return;
    const CDPoint unit = direction.Unit();
    const auto sideOf = [&](const Pose& pose) { return unit.Cross(pose.Offset(offset) - xy); };
    const auto side = [&](double s) { return sideOf(poseAt(s)); };

    std::array<double, 2> turns{};
    std::size_t count = 0;
    if (const auto cusp = FindCusp(poseAt, begin, end, offset)) {
        // Beside a cusp the parallel barely moves, and its chords drown in rounding: there the
        // curve's tangent tells where the parallel runs along the line.
        const Sample firstSlope{begin, unit.Cross(poseAt(std::nextafter(begin, end)).tangent)};
        const Sample lastSlope{end, unit.Cross(poseAt(std::nextafter(end, begin)).tangent)};
        if (firstSlope.value * lastSlope.value < 0.0) {
            const auto slope = [&](double s) { return unit.Cross(poseAt(s).tangent); };
            turns[count++] = FindRoot(slope, firstSlope, lastSlope);
        }
        turns[count++] = *cusp;
        if (count == 2 && turns[1] < turns[0]) std::swap(turns[0], turns[1]);
    } else if (const auto turn = FindSideTurn(side, begin, end)) {
        turns[count++] = *turn;
    }

    Sample from{begin, side(std::nextafter(begin, end))};
    if (MeetsInStep(side(begin), from.value)) visit(begin);
    for (std::size_t i = 0; i < count; ++i) {
        const Sample at{turns[i], side(turns[i])};
        if (const auto s = FindZero(side, from, at)) visit(*s);
        from = at;
    }
    const double lastSide = side(std::nextafter(end, begin));
    if (const auto s = FindZero(side, from, {end, lastSide})) visit(*s);
    // Where the pose at an end steps beside the curve's own end, as at a railway curve's PC and
    // CP, a line through the step meets the parallel there.
    if (MeetsInStep(side(end), lastSide)) visit(end);
}

}  // namespace kavrel::internal
