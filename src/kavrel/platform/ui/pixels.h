/*
 * Describes places and sizes in pixels and colours packed into one number, as plain values that
 * compare member by member. A rectangle stores its four edges, and its size and corners are worked
 * out from them.
 */
#pragma once

#include "kavrel/platform/core/types.h"

// Places and colours on a screen. x grows to the right and y downward.

namespace kavrel {

struct CPoint {
    constexpr CPoint() = default;
    constexpr CPoint(long x, long y) : x(x), y(y) {}
    bool operator==(const CPoint&) const = default;

    long x = 0;
    long y = 0;
};

struct CSize {
    constexpr CSize() = default;
    constexpr CSize(long cx, long cy) : cx(cx), cy(cy) {}
    bool operator==(const CSize&) const = default;

    long cx = 0;
    long cy = 0;
};

/// The right and the bottom edge lie just outside.
struct CRect {
    constexpr CRect() = default;
    constexpr CRect(long left, long top, long right, long bottom)
        : left(left), top(top), right(right), bottom(bottom) {}
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}
    // A corner at 10, 20 with a size of 30 x 5 gives the right edge 40 and the bottom edge 25.
    constexpr CRect(CPoint topLeft, CSize size)
        : CRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy) {}
    bool operator==(const CRect&) const = default;

    // Needs no + 1, since the right edge is outside: from 2 to 5 are the three columns 2, 3 and 4.
    // Swapped edges give a negative width, as nothing here puts them in order.
    constexpr long Width() const { return right - left; }
    constexpr long Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }

    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
};

/// 0x00bbggrr.
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
    // Red is the lowest byte: 0x12, 0x34 and 0x56 give 0x563412.
    return red | green << 8 | blue << 16;
}
constexpr BYTE GetRValue(COLORREF colour) {
    return static_cast<BYTE>(colour);
}
constexpr BYTE GetGValue(COLORREF colour) {
    // The cast drops what lies above the byte: 0x563412 shifted by 8 is 0x5634, of which 0x34
    // remains.
    return static_cast<BYTE>(colour >> 8);
}
constexpr BYTE GetBValue(COLORREF colour) {
    return static_cast<BYTE>(colour >> 16);
}

}  // namespace kavrel
