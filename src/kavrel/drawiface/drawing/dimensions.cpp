/*
 * Builds dimensions, arrowheads, triangles and offset rectangles from the current settings and
 * hands them to Draw or DrawPolygon. Horizontal dimensions form a chain through m_dimPoint: each
 * starts at the point stored there and leaves its own end for the next, so the order of calls
 * matters.
 */
#include <algorithm>
#include <array>
#include <numbers>
#include <utility>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/drawiface/entity/dimension.h"
#include "kavrel/drawiface/entity/internal/arrowhead.h"
#include "kavrel/utility/plane/transforms.h"

namespace kavrel {

int CSketra::DimHorLineToCadDim(double x, double y, double dLevel, const CString& strText) {
    const DimensionStyle& style = m_settings.dim;
    const CDPoint to(x, y);
    const CDPoint from = std::exchange(m_dimPoint, to);
    // Counted from the higher point, so that the line clears both when the distance added is
    // positive. For y of 10 and 30 it starts from 30, and a dLevel of 2 adds vLen and twice
    // levelDis.
    const double level = std::max(from.y, to.y) + Always(style.vLen + dLevel * style.levelDis);

    auto dimension = std::make_unique<CObDimension>();
    dimension->m_xyzPoint = {from, to, CDPoint(from.x, level), CDPoint(to.x, level),
                             CDPoint((from.x + to.x) / 2.0, level + Always(style.tvp))};
    dimension->m_strText = strText;
    dimension->m_nDecimals = style.decimals;
    dimension->m_dTextHeight = Always(style.textHeight);
    dimension->m_dArrowSize = Always(style.arrowHead);
    dimension->m_dGap = style.startPointExtend ? 0.0 : Always(style.exo);
    dimension->m_bSttLine = style.drawsStart;
    dimension->m_bArrowsOutside = style.arrowsOutside != 0;
    dimension->m_xyzOvershoot.y = Always(style.exe);
    return Draw(std::move(dimension));
}

void CSketra::Arrow(double x, double y, double dDegree, long nGroup) {
    // The minus makes the vector run from the tip back to the base, so the arrow points towards
    // dDegree.
    const CDPoint toBase = GetAngVecByRadian(ToRadian(dDegree)) * -Always(GetArrowHeadSize());
    Draw(std::make_unique<CObSolid>(internal::Arrowhead(CDPoint(x, y), toBase)), nGroup);
}

void CSketra::Triangle(double x, double y, double dDegree, int bFilled) {
    const CDPoint apex(x, y);
    const CDPoint along = GetAngVecByRadian(ToRadian(dDegree)) * Always(GetArrowHeadSize());
    const CDPoint foot = apex + along.RotateInv90();
    // Makes the sides equal: for a height of 3 half the base is 1.732, so the base is 3.464, as is
    // each slanted side, the root of 9 + 3.
    const CDPoint halfBase = along * std::numbers::inv_sqrt3;
    DrawPolygon(std::array{apex, foot - halfBase, foot + halfBase}, true, bFilled != 0);
}

void CSketra::OffSetRect(const CDPoint& p1, const CDPoint& p2, double dOffset, UINT nSides,
                         double dDegree, CDPoint xyCenter, CDPoint xyShift) {
    // Each bit of nSides picks a side: 1 left, 2 upper, 4 right, 8 lower. So 5 moves left and
    // right only, while 0 moves all four.
    const auto offset = [&](UINT side) { return nSides == 0 || (nSides & side) ? dOffset : 0.0; };
    const double left = std::min(p1.x, p2.x) - offset(1);
    const double upper = std::max(p1.y, p2.y) + offset(2);
    const double right = std::max(p1.x, p2.x) + offset(4);
    const double lower = std::min(p1.y, p2.y) - offset(8);
    std::array<CDPoint, 4> corners{{{left, lower}, {right, lower}, {right, upper}, {left, upper}}};
    for (CDPoint& corner : corners) {
        // The offsets are in place before the turn, so the sides are named as in the unturned
        // rectangle. The shift comes after it and isn't turned.
        corner = GetXyRotateRadian(xyCenter, corner, ToRadian(dDegree)) + xyShift;
    }
    DrawPolygon(corners, true, false);
}

}  // namespace kavrel
