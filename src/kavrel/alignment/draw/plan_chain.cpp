/*
 * Marks stations at regular distances along the line, in plan and in the profile. The methods for
 * a range pass a callback to DrawMarks, which walks the stations and gathers the marks in one
 * drawing. The callback is the method for a single station, which can also be called alone. Ticks
 * reach out, and texts stand off, by multiples of m_dTextHeightChain.
 */
#include <algorithm>

#include "kavrel/alignment/draw/internal/plan_marks.h"
#include "kavrel/alignment/draw/internal/plan_range.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/alignment/station_walk.h"
#include "kavrel/utility/rounding.h"
#include "kavrel/utility/station_text.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

using namespace internal;

/// Marks stand at least a metre apart.
constexpr double kShortestChain = 1000.0;

/// How far from the line a tick ends, a level text starts (to the left) and a square label starts
/// (to the right), in chain text heights.
constexpr double kTickReach = 0.75;
constexpr double kLevelTextOffset = -2.0;
constexpr double kSquareTextOffset = 1.25;

// The callback draws into a local drawing that already has the chain text height, and the target
// gets the marks once the walk is over. If the walk raises, the target is still as it was.
template <class DrawMark>
void DrawMarks(CSketra& target, const CLineInfo& line, double station1, double station2,
               DrawMark drawMark) {
    const auto [from, to] = RangeOrWhole(line, station1, station2);
    // A unit of 0 or 500 becomes 1000, while 20000 stays.
    const double chain = std::max(line.m_dUnitChain, kShortestChain);
    CSketra marks;
    marks.SetTextHeight(line.m_dTextHeightChain);
    for (const double station : StationWalk::Chain(from, to, chain)) drawMark(&marks, station);
    target << marks;
}

// The colour has to be set for every tick, because the text of the mark before has left the
// drawing in another one.
void DrawTick(CSketra& drawing, const CDPoint& from, const CDPoint& to) {
    drawing.SetLineColor(kChainTickColor);
    drawing.MoveTo(from);
    drawing.LineTo(to, kCurrentGroup);
}

void DrawTickAcross(CSketra& drawing, const Pose& pose, double textHeight) {
    DrawTick(drawing, pose.Offset(-kTickReach * textHeight), pose.Offset(kTickReach * textHeight));
}

void DrawChainText(CSketra& drawing, const CDPoint& at, double angle, const CString& text) {
    drawing.SetLineColor(kPlanTextColor);
    drawing.SetTextAngle(angle);
    drawing.TextOut(at, text);
}

CString PlainStation(double station) {
    return GetStringStation(MmToM(station), FALSE);
}

// The parts that are switched on follow one another in this order; with none of them the label is
// empty.
CString ChainLabel(const CLineInfo& line, double station) {
    CString label;
    if (line.m_bTextStation) label += PlainStation(station);
    if (line.m_bTextCoord) label += CoordinateText(line.GetXyLine(station));
    if (line.m_bTextCant) label += Formatted("  Cant  %.2lf mm", line.GetCantHeight(station));
    return label;
}

}  // namespace

void CLineInfo::DrawUnitChain(CSketra* pDraw, double dSta1, double dSta2) const {
    if (!m_bDrawChain) return;
    DrawMarks(*pDraw, *this, dSta1, dSta2,
              [&](CSketra* marks, double station) { DrawUnitChainSta(marks, station); });
}

void CLineInfo::DrawUnitChainSta(CSketra* pDraw, double dSta) const {
    if (!IsBuilt()) return;
    const Pose pose = GetPose(dSta);
    DrawTickAcross(*pDraw, pose, m_dTextHeightChain);
    DrawChainText(*pDraw, pose.Offset(kLevelTextOffset * m_dTextHeightChain), 0.0,
                  PlainStation(dSta));
}

void CLineInfo::DrawCantValueByChain(CSketra* pDraw, double dSta1, double dSta2, int nMode) const {
    if (!m_bDrawChain) return;
    DrawMarks(*pDraw, *this, dSta1, dSta2, [&](CSketra* marks, double station) {
        DrawCantValueByChainSta(marks, station, nMode);
    });
}

void CLineInfo::DrawCantValueByChainSta(CSketra* pDraw, double dSta, int nMode) const {
    if (!IsBuilt()) return;
    const Pose pose = GetPose(dSta);
    DrawTickAcross(*pDraw, pose, m_dTextHeightChain);
    // Any other mode gets the tick alone.
    if (nMode != kWithLabels) return;
    // With its base line half a height back, the label is centred on the tick.
    const CDPoint at = GetXyLineDis(dSta - pDraw->GetTextHeight(TRUE) / 2.0,
                                    kSquareTextOffset * m_dTextHeightChain);
    // The text is square to the line and reads away from it on the right: where the tangent is at
    // 90 degrees, the text is level.
    DrawChainText(*pDraw, at, NormalizeDegree(pose.tangent.GetAngleDegree() - 90.0),
                  ChainLabel(*this, dSta));
}

void CLineInfo::DrawUnitChainJong(CSketra* pDraw, double dSta1, double dSta2,
                                  double dScaleY) const {
    DrawMarks(*pDraw, *this, dSta1, dSta2, [&](CSketra* marks, double station) {
        DrawUnitChainStaJong(marks, station, dScaleY);
    });
}

void CLineInfo::DrawUnitChainStaJong(CSketra* pDraw, double dSta, double dScaleY) const {
    const double y = GetElevationPlanEl(dSta) * dScaleY;
    // The reach is not multiplied by dScaleY, so ticks keep their size in a stretched profile. An
    // elevation of 20000 at a scale of 5 and a height of 400 give a tick from 99700 to 100300.
    const double reach = kTickReach * m_dTextHeightChain;
    DrawTick(*pDraw, {dSta, y - reach}, {dSta, y + reach});
    // An upright text extends to the left of its base line, so half a height to the right centres
    // it on the tick.
    DrawChainText(*pDraw, {dSta + pDraw->GetTextHeight(TRUE) / 2.0, y + reach}, 90.0,
                  PlainStation(dSta));
}

}  // namespace kavrel
