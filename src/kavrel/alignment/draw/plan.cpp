/*
 * Draws the alignment in plan with its IP polygon, corner names, key point labels and coordinate
 * grid. DrawLineOne combines the line with the marks that its flags ask for, and the other methods
 * can also be called alone. Rings, names and key point labels take their size from
 * m_dTextHeightIp.
 */
#include <array>
#include <vector>

#include "kavrel/alignment/draw/internal/coordinate_grid.h"
#include "kavrel/alignment/draw/internal/plan_marks.h"
#include "kavrel/alignment/line_info.h"

namespace kavrel {

using namespace internal;

void CLineInfo::DrawLineOne(CSketra* pDraw, double dOffset, long nColor, double dUnused,
                            int bIpLine, int bIpText, int bCant) const {
    const long previousColor = pDraw->SetLineColor(nColor);
    DrawLS(pDraw, m_dStaBp, GetStationEpLine(), dOffset, dUnused);
    // The marks belong to the line itself: a parallel at an offset of 1500 gets none, whatever the
    // flags say.
    if (dOffset == 0.0) {
        if (bIpLine) DrawCoordinateIpLineAndStation(pDraw);
        if (bIpText) DrawIPText(pDraw);
        if (bCant) DrawCantValueByChain(pDraw, m_dStaBp, GetStationEpLine(), kWithLabels);
    }
    pDraw->SetLineColor(previousColor);
}

void CLineInfo::DrawCoordinateIpLineAndStation(CSketra* pDraw) const {
    const std::vector<CDPoint> corners = IpPolygon(*this);
    CSketra polygon;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The first leg is drawn in the second pass, after the colour has changed, so no leg takes
        // the colour of the BP's ring.
        if (i > 0) polygon.LineTo(corners[i - 1], corners[i], kCurrentGroup);
        DrawRing(polygon, corners[i], 0.75 * m_dTextHeightIp, 0.5 * m_dTextHeightIp);
        // Only the BP's ring is in the foreground colour.
        polygon.SetLineColor(kIpPolygonColor);
    }
    // Corners and key points are both empty for a line that is not built, so this method needs no
    // check of its own.
    for (const KeyPoint& key : LabelledKeyPoints(*this)) {
        DrawCoordinateTextOutOne(pDraw, key.ip, key.point, key.outside);
    }
    *pDraw << polygon;
}

void CLineInfo::DrawCoordinateTextOutOne(CSketra* pDraw, int nIp, CLineSplit::LINE_POINT ePoint,
                                         int bFlip) const {
    DrawKeyPointLabel(*pDraw, *this, {nIp, ePoint, bFlip != 0}, m_dTextHeightIp, m_bTextCoord);
}

void CLineInfo::DrawIPText(CSketra* pDraw) const {
    if (!IsBuilt()) return;
    const double height = 2.0 * m_dTextHeightIp;
    DrawCornerName(*pDraw, m_xyBp, BpName(*this), height);
    DrawCornerName(*pDraw, m_xyEp, EpName(*this), height);
    for (long i = 0; i < m_nQtyIp; ++i) {
        DrawCornerName(*pDraw, m_arrLineSplit[i]->m_xyIp, IpName(i), height);
    }
}

void CLineInfo::DrawCoordinate(CSketra* pDraw, double dGrid) const {
    if (!IsBuilt()) return;
    DrawGrid(*pDraw, GridFrame(IpBounds(std::array{this}), dGrid), dGrid, m_dTextHeightIp);
}

}  // namespace kavrel
