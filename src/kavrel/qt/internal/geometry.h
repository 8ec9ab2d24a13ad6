/*
 * Converts rectangles through their origin and size, because QRect's right() and bottom() lie one
 * pixel inside the edges that CRect stores.
 */
#pragma once

#include <QRect>

#include "kavrel/platform/ui/pixels.h"

namespace kavrel::internal {

inline QRect ToQRect(const CRect& rect) {
    return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.Width()),
            static_cast<int>(rect.Height())};
}

inline CRect FromQRect(const QRect& rect) {
    return {CPoint(rect.x(), rect.y()), CSize(rect.width(), rect.height())};
}

}  // namespace kavrel::internal
