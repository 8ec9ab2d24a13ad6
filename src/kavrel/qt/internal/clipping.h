#pragma once

#include <vector>

#include "kavrel/utility/extent.h"

// The toolkit rasterises in fixed point, and a zoomed drawing reaches far beyond its range. So
// shapes are cut to the screen in doubles first. A frame has left <= right and top <= bottom.

namespace kavrel::internal {

/// Cuts a line to the frame. False when nothing is left, or a number is not finite.
bool ClipLine(CDPoint& a, CDPoint& b, const CDRect& frame);

/// The part of a polygon in the frame; empty also when a number is not finite.
std::vector<CDPoint> ClipPolygon(std::vector<CDPoint> corners, const CDRect& frame);

/// Whether the box of a line, grown by a margin, reaches into the frame.
bool MayReach(const CDPoint& a, const CDPoint& b, double margin, const CDRect& frame);

}  // namespace kavrel::internal
