/*
 * Draws leaders: an arrowhead, the lines behind it and level texts beside them. The public methods
 * work out the points and leave the head to LeaderHead and the texts to LevelText. Both helpers
 * measure in the current text height, so it has to be set before a leader is drawn.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/drawiface/entity/internal/arrowhead.h"

namespace kavrel {
namespace {

/// Between a line and a text beside it, in text heights: the gap that the profile's labels keep.
constexpr double kTextGap = 0.3;

// The mask wraps negative counts as well: -1 becomes 7, the diagonal turned by three quarters, or
// 315 degrees. Quarter turns avoid the rounding of a sine and cosine.
CDPoint EighthTurns(long count) {
    constexpr double kDiagonal = std::numbers::sqrt2 / 2.0;
    CDPoint direction = count % 2 == 0 ? CDPoint(1.0, 0.0) : CDPoint(kDiagonal, kDiagonal);
    for (long quarters = (count & 7) / 2; quarters > 0; --quarters)
        direction = direction.Rotate90();
    return direction;
}

}  // namespace

void CSketra::LevelText(const CDPoint& onLine, const CString& text, long align, bool below) {
    if (text.IsEmpty()) return;
    const double height = GetTextHeight(TRUE);
    // The point is on the base line, so a text below must drop by its own height as well as the
    // gap. At height 10 the offsets are 3 up and 13 down.
    const CDPoint at = onLine + CDPoint(0.0, below ? -1.0 - kTextGap : kTextGap) * height;
    Draw(std::make_unique<CObText>(at, text, TEXTSTYLE{height, 0.0, align}));
}

// Callers set the dimension scale in very different units, so the text height bounds the head.
void CSketra::LeaderHead(const CDPoint& tip, const CDPoint& toTail) {
    const double height = std::fabs(GetTextHeight(TRUE));
    // With height 300, a scaled head size of 1250 is cut to 300 and one of 100 is raised to 150.
    // The absolute height above keeps the two bounds in order.
    const double size = std::fmin(std::fmax(Always(GetArrowHeadSize()), height / 2.0), height);
    Draw(std::make_unique<CObSolid>(internal::Arrowhead(tip, toTail.Unit() * size)));
}

void CSketra::DimTextLineExt(double x, double y, double dLength, const CString& strName,
                             const CString& strText, int bArrow) {
    const CDPoint end(x + dLength, y);
    // The texts run back from the far end over the line, whichever side that end is on.
    const long align = dLength < 0.0 ? kAlignStart : kAlignEnd;
    LineTo({x, y}, end, kCurrentGroup);
    if (bArrow) LeaderHead({x, y}, {dLength, 0.0});
    LevelText(end, strName, align, false);
    LevelText(end, strText, align, true);
}

void CSketra::GiSiArrowExt(double x, double y, double dShaft, double dShelf, long nDirection,
                           const CString& strText, int bBelow) {
    const CDPoint tip(x, y);
    const CDPoint direction = EighthTurns(nDirection);
    const CDPoint knee = tip + direction * dShaft;
    const CDPoint shelf(dShelf, 0.0);
    if (dShaft != 0.0) LineTo(tip, knee, kCurrentGroup);
    if (dShelf != 0.0) LineTo(knee, knee + shelf, kCurrentGroup);
    // The head follows the first part that has a length: the shaft, then the shelf. With neither,
    // nDirection alone aims it.
    LeaderHead(tip, dShaft != 0.0 ? direction * dShaft : dShelf != 0.0 ? shelf : direction);
    LevelText(knee + shelf / 2.0, strText, kAlignMiddle, bBelow != 0);
}

}  // namespace kavrel
