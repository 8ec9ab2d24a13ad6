#pragma once

#include "kavrel/alignment/element/line_split.h"

namespace kavrel::internal {

/// Whether the parallel has no curve at this element.
inline bool IsCorner(const CLineSplit& element, double offset) {
    return element.m_dR <= 0.0 || element.m_dR + element.GetTurn() * offset <= 0.0;
}

/// How far a straight of the parallel runs beyond the key point `end` to meet the other straight.
/// Negative on the inside of a corner, and 0 where the parallel has a curve.
inline double CornerReach(const CLineSplit* element, CLineSplit::LINE_POINT end, double offset) {
    if (element == nullptr || !IsCorner(*element, offset)) return 0.0;
    const CDPoint deflection = element->GetEntryTangent().BetweenAngle(element->GetExitTangent());
    // tan(IA / 2), signed. Legs that run back on themselves have no intersection.
    const double halfTangent = deflection.x > -1.0 ? deflection.y / (1.0 + deflection.x) : 0.0;
    return (element->GetXyByPoint(end) - element->m_xyIp).GetLength() + offset * halfTangent;
}

}  // namespace kavrel::internal
