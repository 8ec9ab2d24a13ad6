#include "kavrel/drawiface/entity/shapes.h"

#include "kavrel/utility/rounding.h"

namespace kavrel {

bool ArcShape::Covers(double angle) const {
    return NormalizeDegree(angle - start) <= sweep;
}

void ShapeSink::Outline(std::span<const CVector> corners) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Line(corners[i], corners[(i + 1) % corners.size()]);
    }
}

}  // namespace kavrel
