#pragma once

#include <QSize>

#include <kavrel/kavrel.h>

namespace host {

// CAD colour indices, beside kavrel::kColorForeground.
inline constexpr long kRed = 1;
inline constexpr long kYellow = 2;
inline constexpr long kGreen = 3;
inline constexpr long kCyan = 4;
inline constexpr long kGrey = 8;

/// The smallest of 1, 2, 5, 10, 20, 50 ... and of their fractions that reaches a positive value.
double RoundStep(double atLeast);

/// A text height of which `count` fit into a length. However many are asked for, the length still
/// fits into a picture at a size at which the texts can be read.
double TextHeightFor(double length, double count);

struct PictureSize {
    QSize pixels;
    /// False when the drawing is too large for that.
    bool isLegible;
};

/// The size at which the drawing's smallest text can be read. It is bounded for every drawing.
PictureSize SizeFor(kavrel::CSketra& drawing);

}  // namespace host
