/*
 * Draws the alignments of a set together: the lines themselves, and one coordinate grid around
 * their IPs. Both walk the set from alignment 0 and heed m_bShow, which bAll makes the grid
 * ignore.
 */
#include <vector>

#include "kavrel/alignment/draw/internal/coordinate_grid.h"
#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/lineset/line_info_app.h"

namespace kavrel {
namespace {

constexpr long kFurtherLineColor = 3;

/// A box that comes nearer to an axis than one interval gets one interval beyond that axis.
CDRect FrameOfSet(const CDRect& box, double interval) {
    // With an interval of 200, a box.left of 50 and a frame.left of 0, the left side moves to
    // -200. Sides that don't lie on an axis stay where GridFrame put them.
    CDRect frame = internal::GridFrame(box, interval);
    if (frame.left == 0.0 && box.left < interval) frame.left = -interval;
    if (frame.top == 0.0 && box.top < interval) frame.top = -interval;
    if (frame.right == 0.0 && box.right > -interval) frame.right = interval;
    if (frame.bottom == 0.0 && box.bottom > -interval) frame.bottom = interval;
    return frame;
}

}  // namespace

void CLineInfoApp::DrawLineAll(CSketra* pDraw, double dOffset, double dSecond, int bIpLine,
                               int bIpText, int bCant) const {
    pDraw->ClearEtt(TRUE, TRUE);
    for (long k = 0; k < GetLinesu(); ++k) {
        const CLineInfo& line = *GetLine(k);
        // The colour goes by index, so hiding alignment 0 doesn't pass its colour on.
        const long color = k == 0 ? kColorForeground : kFurtherLineColor;
        if (line.m_bShow) line.DrawLineOne(pDraw, dOffset, color, dSecond, bIpLine, bIpText, bCant);
    }
}

void CLineInfoApp::DrawCoordinateMulti(CSketra* pDraw, double dInterval, int bAll) const {
    std::vector<const CLineInfo*> lines;
    for (long k = 0; k < GetLinesu(); ++k) {
        if (bAll || GetLine(k)->m_bShow) lines.push_back(GetLine(k));
    }
    const CDRect frame = FrameOfSet(internal::IpBounds(lines), dInterval);
    internal::DrawGrid(*pDraw, frame, dInterval, GetTextHeightIp());
}

}  // namespace kavrel
