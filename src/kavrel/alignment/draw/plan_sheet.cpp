/*
 * Draws the plan view of a horizontal alignment: the line itself, the polygon through its IPs with
 * corner names, rings and key point labels, and station ticks. DrawHoriAlign runs the passes one
 * after another over the stretch from BP to EP. The polygon, ring and chain passes collect their
 * lines in a sketch of their own and add it to the caller's drawing as their last step, while key
 * point labels go straight to the caller's drawing. The helpers ending in Text or Element draw one
 * item each and rely on their caller for the loop.
 */
#include <cmath>
#include <vector>

#include "kavrel/alignment/draw/internal/diagram_labels.h"
#include "kavrel/alignment/draw/internal/plan_marks.h"
#include "kavrel/alignment/draw/internal/plan_range.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/alignment/station_walk.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

using namespace internal;

/// Sizes on paper, in hundredths of a millimetre.
constexpr double kNameHeight = 700.0;
constexpr double kLabelHeight = 270.0;
constexpr double kRingRadius = 270.0;
constexpr double kChainSize = 250.0;

/// Stations on a multiple of this, in mm, get the long tick and a text.
constexpr double kMajorStation = 100.0;

/// A size on paper at the scale of a new drawing.
double OnSheet(double size) {
    return CSketra().Always(size);
}

}  // namespace

void CLineInfo::DrawHoriAlign(CSketra* pDraw, double /*dUnused1*/, double /*dUnused2*/,
                              double dOffset, double dStep) const {
    const double epStation = GetStationEpLine();
    DrawHoriAlignLine(pDraw, m_dStaBp, epStation, dOffset, dStep);
    DrawHoriAlignIPLine(pDraw, m_dStaBp, epStation);
    DrawHoriAlignIPFactor(pDraw, m_dStaBp, epStation);
    DrawHoriAlignChain(pDraw, m_dStaBp, epStation);
}

void CLineInfo::DrawHoriAlignIPLine(CSketra* pDraw, double /*dUnused1*/,
                                    double /*dUnused2*/) const {
    const std::vector<CDPoint> corners = IpPolygon(*this);
    if (corners.empty()) return;
    CSketra polygon;
    polygon.SetLineColor(kIpPolygonColor);
    polygon.MoveTo(corners.front());
    DrawHoriAlignIPLineText(&polygon, corners.front(), 0, FALSE);
    // The corners run BP, IPs, EP, so IP i is corners[i + 1] and the list must hold m_nQtyIp + 2
    // points. With 3 IPs the loop takes corners 1 to 3 and leaves corner 4, the EP, to the code
    // after it.
    for (long i = 0; i < m_nQtyIp; ++i) {
        polygon.LineTo(corners[i + 1], kCurrentGroup);
        DrawHoriAlignIPLineText(&polygon, corners[i + 1], i, TRUE);
    }
    polygon.LineTo(corners.back(), kCurrentGroup);
    DrawHoriAlignIPLineText(&polygon, corners.back(), m_nQtyIp + 1, FALSE);
    *pDraw << polygon;
}

// IPs count from zero, so bIp is what tells the first IP from the BP. With bIp unset, 0 means the
// BP and any other number the EP.
void CLineInfo::DrawHoriAlignIPLineText(CSketra* pDraw, CDPoint xy, long nIp, int bIp) const {
    const CString name = bIp ? IpName(nIp) : nIp == 0 ? BpName(*this) : EpName(*this);
    DrawCornerName(*pDraw, xy, name, OnSheet(kNameHeight));
}

void CLineInfo::DrawHoriAlignIPFactor(CSketra* pDraw, double /*dUnused1*/,
                                      double /*dUnused2*/) const {
    CSketra rings;
    const double radius = rings.Always(kRingRadius);
    for (const CDPoint& corner : IpPolygon(*this)) {
        DrawRing(rings, corner, radius, 0.75 * radius);
        // Only the BP's ring is in the foreground colour.
        rings.SetLineColor(kIpPolygonColor);
    }
    for (const KeyPoint& key : LabelledKeyPoints(*this)) {
        DrawHoriAlignIPFactorText(pDraw, key.ip, key.point, key.outside);
    }
    *pDraw << rings;
}

void CLineInfo::DrawHoriAlignIPFactorText(CSketra* pDraw, int nIp, CLineSplit::LINE_POINT ePoint,
                                          int bFlip) const {
    DrawKeyPointLabel(*pDraw, *this, {nIp, ePoint, bFlip != 0}, OnSheet(kLabelHeight), false);
}

void CLineInfo::DrawHoriAlignChain(CSketra* pDraw, double dSta1, double dSta2) const {
    const double chain = m_dUnitChain <= 0.0 ? kMinChain : m_dUnitChain;
    // A unit of zero or less has already become kMinChain, so this stops just a positive unit
    // below the minimum, for which no ticks are drawn.
    if (chain < kMinChain) return;
    const auto [from, to] = RangeOrWhole(*this, dSta1, dSta2);
    CSketra marks;
    marks.SetTextHeight(marks.Always(kChainSize));
    for (const double station : StationWalk::Chain(from, to, chain)) {
        DrawHoriAlignChainElement(&marks, station);
    }
    *pDraw << marks;
}

// Sets no text height, so the caller must have done so on pDraw before a station with a text comes
// up.
void CLineInfo::DrawHoriAlignChainElement(CSketra* pDraw, double dSta) const {
    if (!IsBuilt()) return;
    const Pose pose = GetPose(dSta);
    // The fraction of a millimetre is dropped first: 200.7 counts as 200 and is major, while 250.0
    // leaves 50 and is not.
    const bool major = std::fmod(std::trunc(dSta), kMajorStation) == 0.0;
    const double size = pDraw->Always(kChainSize);
    const double reach = major ? size : size / 2.0;
    // Set anew for each tick, because a major station leaves the text colour behind.
    pDraw->SetLineColor(kChainTickColor);
    pDraw->MoveTo(pose.Offset(reach));
    pDraw->LineTo(pose.xy, kCurrentGroup);
    pDraw->LineTo(pose.Offset(-reach), kCurrentGroup);
    if (!major) return;
    pDraw->SetLineColor(kPlanTextColor);
    SetTextPose(*pDraw, NormalizeDegree(pose.tangent.GetAngleDegree()), kAlignMiddle);
    // On a major tick reach equals size, so the text stands three sizes from the line, two beyond
    // the tick's end.
    pDraw->TextOut(pose.Offset(2.0 * size + reach), StationLabel(dSta));
}

}  // namespace kavrel
