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

/// The size in pixels at which a part of a drawing shows its smallest text legibly, as far as a
/// bound on the picture's memory allows.
QSize PictureSize(const kavrel::CSketra& drawing, const kavrel::CDRect& part);

}  // namespace host
