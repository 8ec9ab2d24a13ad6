#include "kavrel/drawiface/view/viewport.h"

#include <cmath>

#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

/// The share of the area that a fitted drawing fills; the rest keeps its outer lines in sight.
constexpr double kFilledShare = 0.96;

}  // namespace

Viewport Viewport::Fit(const CDRect& part, const CDRect& area) {
    double ratio = kFilledShare * std::fmin(area.Width() / std::fabs(part.Width()),
                                            area.Height() / std::fabs(part.Height()));
    if (!(ratio > 0.0) || !std::isnormal(ratio)) ratio = 1.0;
    const CDPoint centre = part.TopLeft() / 2.0 + part.BottomRight() / 2.0;
    return {area, CDPoint(area.Width(), area.Height()) / (2.0 * ratio) - centre, ratio};
}

CPoint Viewport::ToPixel(const CDPoint& xy) const {
    const CDPoint screen = ToScreen(xy);
    return {Truncate<long>(screen.x), Truncate<long>(screen.y)};
}

CDPoint Viewport::ToDrawing(const CPoint& pixel) const {
    return {(static_cast<double>(pixel.x) - area.left) / ratio - offset.x,
            (area.Height() - static_cast<double>(pixel.y) + area.top) / ratio - offset.y};
}

}  // namespace kavrel
