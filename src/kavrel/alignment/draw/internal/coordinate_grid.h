#pragma once

#include <span>

#include "kavrel/alignment/line_info.h"
#include "kavrel/drawiface/drawing/sketra.h"

// Rectangles here have left <= right and top <= bottom: top is the smallest y.

namespace kavrel::internal {

/// The box of the BP, the IPs and the EP of all the alignments; of one that is not built only the
/// BP and the EP count. Without an alignment it is the origin.
CDRect IpBounds(std::span<const CLineInfo* const> lines);

/// The nearest multiples of the interval strictly outside the box.
CDRect GridFrame(const CDRect& box, double interval);

/// Lines from the frame's lower left corner on, the whole part of the interval apart, with their
/// coordinate in whole metres at both ends. Nothing for an interval below 1 mm or a frame that is
/// not finite; more than kMaxWalkSteps lines either way raise CInvalidArgException.
void DrawGrid(CSketra& target, const CDRect& frame, double interval, double textHeight);

}  // namespace kavrel::internal
