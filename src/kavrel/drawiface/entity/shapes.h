#pragma once

#include <span>

#include "kavrel/drawiface/entity/colors.h"
#include "kavrel/drawiface/entity/text_style.h"
#include "kavrel/utility/vector.h"

namespace kavrel {

/// A level arc that runs counter-clockwise. Angles are in degrees.
struct ArcShape {
    CVector centre;
    double radius = 0.0;
    double start = 0.0;
    double sweep = 0.0;
    bool filled = false;

    CVector At(double angle) const {
        return centre + CVector(GetAngVecByRadian(ToRadian(angle)) * radius);
    }
    /// Whether the direction from the centre with this angle meets the arc.
    bool Covers(double angle) const;
};

/// Receives the few shapes that every entity is made of. Whatever measures, picks or paints
/// entities is a sink, and needs to know none of their classes. Numbers arrive as the entity holds
/// them, finite or not.
class ShapeSink {
public:
    virtual ~ShapeSink() = default;

    virtual void Line(const CVector& from, const CVector& to) = 0;
    virtual void Arc(const ArcShape& arc) = 0;
    /// A filled polygon with a colour for each corner, or with none when it has the entity's.
    virtual void Face(std::span<const CVector> corners, std::span<const Rgb> colors) = 0;
    virtual void Text(const CVector& at, const CString& text, const TEXTSTYLE& style) = 0;
    /// A dot that keeps its size at every zoom; 1.0 is the usual size.
    virtual void Dot(const CVector& at, double size) = 0;

    /// The lines around a polygon.
    void Outline(std::span<const CVector> corners);
};

}  // namespace kavrel
