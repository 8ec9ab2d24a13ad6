/*
 * Builds larger figures on top of the base drawing's primitives. Rectangles and ellipses become
 * corner lists that DrawPolygon turns into one polyline, while pieces and extended lines end in
 * the two-point LineTo, which leaves the drawing's current point alone. The other figures fill in
 * an entity and pass it to Draw, which stamps the settings on it and takes ownership.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "kavrel/drawiface/drawing/sketra_base.h"
#include "kavrel/drawiface/entity/hatch.h"
#include "kavrel/utility/plane/intersections.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

/// In degrees. The chords then stay within 0.04 per mille of the longer half axis.
constexpr double kEllipseStep = 1.0;

// On a tie the second end moves. A line from 0 to 10 with the crossing at 3 becomes 3 to 10, so a
// crossing inside a line cuts off its shorter part.
void MoveNearerEnd(CDPoint& start, CDPoint& end, const CDPoint& to) {
    ((start - to).GetLength() < (end - to).GetLength() ? start : end) = to;
}

}  // namespace

int CSketraBase::DrawPolygon(std::span<const CDPoint> corners, bool closed, bool filled) {
    auto polygon = std::make_unique<CObPolyLine>();
    for (const CDPoint& corner : corners) polygon->m_arrVertex.Add(corner);
    polygon->m_bClosed = closed;
    polygon->m_bFilled = filled;
    return Draw(std::move(polygon));
}

int CSketraBase::LineToPiece(double x, double y, int nPiece, long nGroup) {
    const CDPoint end(x, y);
    // The exchange stores the new end and hands back the old one as the start of the line.
    return LineTo(std::exchange(m_pieceEnds[nPiece], end), end, nGroup);
}

int CSketraBase::LineToPieceEx(double dx, double dy, int nPiece, long nGroup) {
    return LineToPiece(m_pieceEnds[nPiece] + CDPoint(dx, dy), nPiece, nGroup);
}

int CSketraBase::LineAndLineToExtend(double x1, double y1, double x2, double y2, double x3,
                                     double y3, double x4, double y4, int nOnly, long nGroup) {
    CDPoint p1(x1, y1), p2(x2, y2), p3(x3, y3), p4(x4, y4);
    CDPoint crossing;
    // Both lines are adjusted before nOnly is looked at, so a line drawn alone still reaches the
    // other one.
    if (GetXyMatchLineAndLine(p1, (p2 - p1).Unit(), p3, (p4 - p3).Unit(), crossing)) {
        MoveNearerEnd(p1, p2, crossing);
        MoveNearerEnd(p3, p4, crossing);
    }
    if (nOnly != 2) LineTo(p1, p2, nGroup);
    if (nOnly != 1) LineTo(p3, p4, nGroup);
    return TRUE;
}

void CSketraBase::Rectangle(double x1, double y1, double x2, double y2) {
    DrawPolygon(std::array<CDPoint, 4>{{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}}, true, false);
}

void CSketraBase::Ellipse(double x, double y, const CDPoint& a, const CDPoint& b, double dStart,
                          double dSweep) {
    // The negated comparison also turns NaN into a whole turn, so the number of chords never
    // exceeds 360.
    const bool whole = dSweep == 0.0 || !(std::fabs(dSweep) < 360.0);
    const double sweep = whole ? 360.0 : dSweep;
    const int chords = Truncate(std::ceil(std::fabs(sweep) / kEllipseStep));
    std::vector<CDPoint> points;
    // A sweep of 90.5 gives 91 chords and 92 points. A whole turn omits its last point, because
    // the closed polyline itself draws the chord back to the first.
    for (int i = 0; i < (whole ? chords : chords + 1); ++i) {
        const CDPoint t = GetAngVecByRadian(ToRadian(dStart + sweep * i / chords));
        points.push_back(CDPoint(x, y) + a * t.x + b * t.y);
    }
    DrawPolygon(points, whole, false);
}

int CSketraBase::HatchRect(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3,
                           const CDPoint& p4, const CString& strPattern, double dSpacing) {
    auto hatch = std::make_unique<CObHatch>();
    hatch->m_arrBoundary = {p1, p2, p3, p4};
    hatch->m_strPattern = strPattern;
    hatch->m_dSpacing = dSpacing;
    return Draw(std::move(hatch));
}

int CSketraBase::MTextOut(double x, double y, const CString& strText) {
    return Draw(std::make_unique<CObMText>(CDPoint(x, y), strText, m_settings.textStyle));
}

int CSketraBase::InsertAttDef(double x, double y, const CString& strTag, const CString& strPrompt,
                              const CString& strDefault) {
    auto field = std::make_unique<CObAttdef>(CDPoint(x, y), strDefault, m_settings.textStyle);
    field->m_strTag = strTag;
    field->m_strPrompt = strPrompt;
    return Draw(std::move(field));
}

}  // namespace kavrel
