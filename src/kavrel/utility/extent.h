#pragma once

#include "kavrel/utility/point.h"
#include "kavrel/utility/vector.h"

namespace kavrel {

/// A rectangle between two corners. They are never reordered, so the width and the height may be
/// negative.
class CDRect {
public:
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    constexpr CDRect() = default;
    constexpr CDRect(const CDPoint& p1, const CDPoint& p2)
        : left(p1.x), top(p1.y), right(p2.x), bottom(p2.y) {}

    constexpr double Width() const { return right - left; }
    constexpr double Height() const { return bottom - top; }
    constexpr CDPoint TopLeft() const { return {left, top}; }
    constexpr CDPoint TopRight() const { return {right, top}; }
    constexpr CDPoint BottomLeft() const { return {left, bottom}; }
    constexpr CDPoint BottomRight() const { return {right, bottom}; }
};

/// A box in space between two opposite corners. In a drawing's extent the first has the smaller
/// coordinates.
class CCube {
public:
    CVector first;
    CVector second;

    CCube() = default;
    CCube(const CVector& first, const CVector& second) : first(first), second(second) {}
    CCube(const CCube&) = default;
    CCube& operator=(const CCube&) = default;
    virtual ~CCube() = default;
};

}  // namespace kavrel
