#pragma once

#include "kavrel/platform/ui/pixels.h"
#include "kavrel/utility/extent.h"

namespace kavrel {

/// Which part of a drawing an area of pixels shows. Pixels count downward, the drawing's y upward.
struct Viewport {
    /// In pixels.
    CDRect area;
    /// Added to a point, it gives the point's place from the bottom left corner of the area.
    CDPoint offset;
    /// Pixels per drawing unit.
    double ratio = 1.0;

    /// Shows a part of a drawing in the middle of the area, as large as a small margin allows.
    /// A part that is a single point is shown at a pixel per unit.
    static Viewport Fit(const CDRect& part, const CDRect& area);

    /// With the fraction of a pixel. The offset is added first, so map coordinates keep their
    /// millimetres at any zoom.
    CDPoint ToScreen(const CDPoint& xy) const {
        return {(xy.x + offset.x) * ratio + area.left,
                area.Height() + area.top - (xy.y + offset.y) * ratio};
    }
    /// The same, cut toward zero.
    CPoint ToPixel(const CDPoint& xy) const;
    CDPoint ToDrawing(const CPoint& pixel) const;
};

/// The area of that many pixels from (0, 0).
constexpr CDRect AreaOf(CSize size) {
    return {{}, {static_cast<double>(size.cx), static_cast<double>(size.cy)}};
}

}  // namespace kavrel
