#pragma once

#include <cmath>

#include "kavrel/alignment/station_walk.h"
#include "kavrel/drawiface/drawing/sketra.h"

namespace kavrel::internal {

/// One polyline through the points that pointAt gives for from, from + step, ... while below to,
/// and for to. Nothing for a step that is not positive or an end that is not a number.
template <class PointAt>
void DrawSteppedPolyline(CSketra& drawing, double from, double to, double step, PointAt pointAt) {
    if (!(step > 0.0) || std::isunordered(from, to)) return;
    const StationWalk walk = StationWalk::Steps(from, to, step);
    const CDPoint first = pointAt(from);
    drawing.PMoveTo(first.x, first.y, 0.0, FALSE, FALSE);
    const auto goOnTo = [&](CDPoint p) { drawing.PLineTo(p.x, p.y, 0.0); };
    for (long i = 1; i < walk.GetSize(); ++i) goOnTo(pointAt(walk[i]));
    goOnTo(pointAt(to));
    drawing.PLineEnd();
}

}  // namespace kavrel::internal
