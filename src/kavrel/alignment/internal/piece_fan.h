#pragma once

#include "kavrel/alignment/element/line_split.h"
#include "kavrel/alignment/internal/bounds_tree.h"

namespace kavrel::internal {

/// A fan that holds the tangents of a piece at all its points that may be the foot of a
/// perpendicular, or none for a piece that has no feet.
TangentFan FanOf(const CLineSplit& element, CLineSplit::Piece piece);

}  // namespace kavrel::internal
