#pragma once

#include <array>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/utility/point.h"

namespace kavrel {

/// Which place of a text's base line lies on its point. Any other code counts as the start.
inline constexpr long kAlignStart = 0;
inline constexpr long kAlignEnd = 2;
inline constexpr long kAlignMiddle = 6;

/// Width of one byte of text in text heights. A Korean syllable has two bytes, and so comes out
/// about square.
inline constexpr double kTextPitch = 0.7;

/// How a text stands on its point. No font enters the layout: a painter fits each text to the
/// width given here.
struct TEXTSTYLE {
    /// Of the capital letters, in drawing units.
    double height = 2500.0;
    /// Of the base line, in degrees counter-clockwise from +x: 90 reads upward.
    double angle = 0.0;
    long alignHorz = kAlignStart;

    bool operator==(const TEXTSTYLE&) const = default;
    int operator!=(const TEXTSTYLE& style) const { return !(*this == style); }

    double GetWidth(const CString& text) const { return text.GetLength() * kTextPitch * height; }

    /// The corners of the box of a text written at xy: the start and the end of its base line,
    /// then the two above them, counter-clockwise.
    std::array<CDPoint, 4> GetBox(const CDPoint& xy, const CString& text) const;
};

}  // namespace kavrel
