/*
 * Turns drawing calls into entities. Most primitives build one and give it to Draw, which copies
 * the current settings onto it and then hands it to Adopt. Polylines and surfaces call
 * ApplySettings themselves, since a polyline grows over several calls between PMoveTo and
 * PLineEnd, and a surface may join another surface instead of the drawing. Lines from the current
 * point also move that point to their end.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "kavrel/drawiface/drawing/sketra_base.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

/// The sine of the bend at which three points count as collinear. The circle of a flatter bend is
/// so large that the rounding of its angles would miss the points by more than the line does.
constexpr double kCollinearSine = 1e-7;

// The line between those two of three collinear points that have the third between them.
std::unique_ptr<CObLine> LineThrough(const CDPoint& first, const CDPoint& middle,
                                     const CDPoint& last) {
    // A positive product means that both other points lie on the same side of middle, which is
    // then an end itself. With first 0, middle 5 and last 2 the product is 15, and the line from 0
    // to 5 holds all three.
    if (!((first - middle).Dot(last - middle) > 0.0)) return std::make_unique<CObLine>(first, last);
    return (first - middle).GetLength() >= (last - middle).GetLength()
               ? std::make_unique<CObLine>(first, middle)
               : std::make_unique<CObLine>(middle, last);
}

}  // namespace

// Only the RGB value is returned. A caller that wants to restore the pen afterwards must also save
// GetLineColor, because the colour number is replaced here.
unsigned long CSketraBase::SetRGB(unsigned long dwRgb) {
    m_settings.lineColor = kColorRgb;
    return std::exchange(m_settings.rgb, static_cast<DWORD>(dwRgb));
}

double CSketraBase::GetTextHeight(int bDrawingUnits) const {
    const double height = m_settings.textStyle.height;
    // The height is stored in drawing units: 1250 at scale 5 is 250 on paper. A scale of 0 returns
    // it undivided.
    return bDrawingUnits || GetScaleDim() == 0.0 ? height : height / GetScaleDim();
}

double CSketraBase::GetTextWidth(const CString& strText, long nPadding) const {
    const TEXTSTYLE& style = m_settings.textStyle;
    return style.GetWidth(strText) + static_cast<double>(nPadding) * style.GetWidth(" ");
}

void CSketraBase::GetTextOut(TEXTSTYLE* pStyle) const {
    if (pStyle != nullptr) *pStyle = m_settings.textStyle;
}

CString CSketraBase::GetCurLType() const {
    return m_settings.lineType != nullptr ? m_settings.lineType->GetKeyString() : CString();
}

// Overwrites whatever layer, colour, group code and line type the entity had. The text colour
// counts only for the three text kinds, and gives way to the pen when it is kColorOfPen. A surface
// takes its layer's colour only if the current layer exists and asks for that.
void CSketraBase::ApplySettings(CDrawObject& entity) const {
    const long kind = entity.GetEttKind();
    const bool isText = kind == ETT_TEXT || kind == ETT_MTEXT || kind == ETT_ATTDEF;
    entity.m_strLayer = m_settings.layer;
    entity.m_nColor = isText && GetTextColor() != kColorOfPen ? GetTextColor() : GetLineColor();
    if (kind == ETT_VECTOR3D) {
        const CObLayer* layer = FindLayer(m_settings.layer);
        if (layer != nullptr && layer->m_bColorsSurfaces) entity.m_nColor = kColorByLayer;
    }
    entity.m_dwRgb = m_settings.rgb;
    entity.m_nGroupCode = m_settings.groupCode;
    entity.SetsLineType(GetCurLType());
}

int CSketraBase::Draw(std::unique_ptr<CDrawObject> entity, long group) {
    ApplySettings(*entity);
    // Must come after ApplySettings, which has just written the current group code.
    if (group != kCurrentGroup) entity->m_nGroupCode = group;
    Adopt(std::move(entity));
    return TRUE;
}

int CSketraBase::LineTo(double x, double y, long nGroup) {
    const CVector end(x, y, m_current.z);
    // The exchange moves the current point and yields the old one as the start. The end takes over
    // the old height, so after LineTo3d the lines go on at the height it reached.
    return Draw(std::make_unique<CObLine>(std::exchange(m_current, end), end), nGroup);
}

int CSketraBase::LineToEx(double dx, double dy, long nGroup) {
    return LineTo(m_current.x + dx, m_current.y + dy, nGroup);
}

int CSketraBase::LineTo3d(double x, double y, double z) {
    const CVector end(x, y, z);
    return Draw(std::make_unique<CObLine>(std::exchange(m_current, end), end));
}

int CSketraBase::LineTo(double x1, double y1, double x2, double y2, long nGroup) {
    return Draw(std::make_unique<CObLine>(CDPoint(x1, y1), CDPoint(x2, y2)), nGroup);
}

int CSketraBase::Circle(double x, double y, double dRadius, int bFilled, double z) {
    auto circle = std::make_unique<CObArc>(CVector(x, y, z), dRadius, 0.0, 360.0);
    circle->m_bFilled = bFilled != 0;
    return Draw(std::move(circle));
}

void CSketraBase::Arc(double x, double y, double dRadius, double dStart, double dSweep) {
    Draw(std::make_unique<CObArc>(CDPoint(x, y), dRadius, dStart, dSweep));
}

void CSketraBase::Arc(const CDPoint& p1, const CDPoint& pMid, const CDPoint& p2) {
    // Measured from the middle point, so that map coordinates cancel before anything is squared.
    CDPoint a = p1 - pMid;
    CDPoint b = p2 - pMid;
    // The cross product is compared with the product of the lengths, which makes the test
    // independent of the drawing's size. Coincident points give 0 on both sides and so also end up
    // as a line.
    if (!(std::fabs(a.Cross(b)) > kCollinearSine * a.GetLength() * b.GetLength())) {
        Draw(LineThrough(p1, pMid, p2));
        return;
    }
    // Makes the cross product negative, so that the arc runs counter-clockwise from a through pMid
    // to b. The start angle and the sweep below both depend on this.
    if (a.Cross(b) > 0.0) std::swap(a, b);
    // The centre relative to pMid. For (1, 0), (0, 1) and (-1, 0), a is (1, -1), b is (-1, -1) and
    // their cross product -2, which gives (0, -1), so the centre is the origin. The sweep comes to
    // 180 degrees from a start angle of 0.
    const CDPoint centre = (a * b.Dot(b) - b * a.Dot(a)).Rotate90() / (2.0 * a.Cross(b));
    // An arc sweeps twice the angle by which its two chords bend.
    const double sweep = 2.0 * std::atan2(-a.Cross(b), -a.Dot(b));
    const CDPoint toStart = a - centre;
    Arc(pMid + centre, centre.GetLength(),
        NormalizeDegree(ToDegree(std::atan2(toStart.y, toStart.x))), ToDegree(sweep));
}

void CSketraBase::PMoveTo(double x, double y, double z, int bClosed, int bFilled) {
    PMoveTo3d(x, y, z, 0.0, bClosed, bFilled);
}

void CSketraBase::PLineTo(double x, double y, double z) {
    PLineTo3d(x, y, z, 0.0);
}

void CSketraBase::PMoveTo3d(double x, double y, double z, double dWidth, int bClosed, int bFilled) {
    PLineEnd();
    m_openPolyLine = std::make_unique<CObPolyLine>();
    m_openPolyLine->m_bClosed = bClosed != 0;
    m_openPolyLine->m_bFilled = bFilled != 0;
    // The settings are fixed here, at the start; changes made while the polyline is open don't
    // reach it.
    ApplySettings(*m_openPolyLine);
    PLineTo3d(x, y, z, dWidth);
}

void CSketraBase::PLineTo3d(double x, double y, double z, double dWidth) {
    // PMoveTo3d calls back into this method with a polyline now open, so the current point becomes
    // vertex 0 and the given point vertex 1. The current point itself stays.
    if (!m_openPolyLine) PMoveTo3d(m_current, dWidth, FALSE, FALSE);
    const int index = m_openPolyLine->m_arrVertex.Add({x, y, z});
    if (dWidth > 0.0) {
        // Widths are stored only up to the last vertex that has one. If the fourth vertex is the
        // first with a width, the list is padded to 3 entries so that the width lands at index 3.
        m_openPolyLine->m_arrWidth.resize(index);
        m_openPolyLine->m_arrWidth.push_back(dWidth);
    }
}

void CSketraBase::PLineEnd() {
    std::unique_ptr<CObPolyLine> polyLine = std::move(m_openPolyLine);
    // Adopt rather than Draw, which would replace the settings taken at the start. The member is
    // already empty by now, so a single vertex is dropped and the next polyline starts afresh.
    if (polyLine && polyLine->m_arrVertex.GetSize() > 1) Adopt(std::move(polyLine));
}

int CSketraBase::TextOut3d(double x, double y, double z, const CString& strText) {
    return Draw(std::make_unique<CObText>(CVector(x, y, z), strText, m_settings.textStyle));
}

int CSketraBase::Point3d(double x, double y, double z, long nGroup, double dSize) {
    auto point = std::make_unique<CObPoint>(CVector(x, y, z));
    point->m_dSize = dSize;
    return Draw(std::move(point), nGroup);
}

int CSketraBase::Solid3D(double x1, double y1, double z1, double x2, double y2, double z2,
                         double x3, double y3, double z3, double x4, double y4, double z4,
                         const double* pRed, const double* pGreen, const double* pBlue) {
    auto solid = std::make_unique<CObSolid>();
    solid->m_xyzCorner = {{{x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}, {x4, y4, z4}}};
    // Corner colours need all three arrays, and each must then hold four values, in the order of
    // the corners.
    solid->m_bCornerColors = pRed != nullptr && pGreen != nullptr && pBlue != nullptr;
    if (solid->m_bCornerColors) {
        for (int i = 0; i < 4; ++i) solid->m_rgbCorner[i] = {pRed[i], pGreen[i], pBlue[i]};
    }
    return Draw(std::move(solid));
}

CObVector3d* CSketraBase::QuadPan(const CVectorArray& arrPair, double dThickness, long nValue,
                                  CObVector3d* pOwner) {
    // An odd last point is ignored: 7 points make 3 pairs. The first points of the pairs go to one
    // side of the strip and the second points to the other.
    const int pairs = arrPair.GetSize() / 2;
    if (pairs < 2) return nullptr;
    auto strip = std::make_unique<CObVector3d>();
    for (int i = 0; i < 2 * pairs; ++i) strip->GetvArr(i % 2).Add(arrPair[i]);
    strip->m_dThickness = dThickness;
    strip->m_nValue = static_cast<BYTE>(nValue);
    strip->m_nLucid = GetLucid();
    strip->m_nTextureMap = GetCurTexNo();
    ApplySettings(*strip);
    if (pOwner == nullptr) return AddObject(std::move(strip));
    // A surface that joins a chain bypasses Adopt, so the extent is widened here, before the strip
    // is moved away.
    CoverInExtent(*strip);
    return pOwner->Append(std::move(strip));
}

}  // namespace kavrel
