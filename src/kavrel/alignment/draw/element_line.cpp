#include <algorithm>
#include <cmath>

#include "kavrel/alignment/draw/internal/polyline.h"
#include "kavrel/alignment/internal/corner.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/arcs.h"

namespace kavrel {
namespace {

using Piece = CLineSplit::Piece;

/// A shorter circle, in mm, is what rounding leaves between two transitions that meet.
constexpr double kShortestCircle = 0.001;

/// The stations between which a piece, or a part of it, lies.
struct Stretch {
    double from;
    double to;
};

Stretch StretchOf(const CLineSplit& element, Piece piece) {
    const double bpStation = element.m_pLineInfo->m_dStaBp;
    const double btc = bpStation + element.m_dLenStt;
    const CLineSplit::Span span = element.GetSpan(piece);
    if (piece == Piece::kEntryStraight) return {-HUGE_VAL, btc};
    if (piece != Piece::kExitStraight) return {btc + span.begin, btc + span.end};
    // The very sums that give the next BTC and the EP, so that rounding leaves no sliver.
    const double etc = btc + span.begin;
    const CLineSplit* next = element.m_pNext;
    return {etc, next != nullptr ? bpStation + next->m_dLenStt : etc + element.m_dLenEtcToNext};
}

/// A parallel that reaches the centre of a curve between two straights keeps neither its
/// transitions nor its circle. Eggs, which join two circles, keep their transition at every offset.
bool IsDrawnAsCorner(const CLineSplit* element, double offset) {
    return element != nullptr && !element->IsTypeComplexLine_Split() &&
           internal::IsCorner(*element, offset);
}

/// Where the parallel's straights before and after a corner meet, seen from either of them.
CDPoint CornerOnEntry(const CLineSplit& element, double offset) {
    const double reach = internal::CornerReach(&element, CLineSplit::POINT_BTC, offset);
    return Pose{element.m_xyBtc, element.GetEntryTangent()}.Ahead(reach).Offset(offset);
}

CDPoint CornerOnExit(const CLineSplit& element, double offset) {
    const double reach = internal::CornerReach(&element, CLineSplit::POINT_ETC, offset);
    return Pose{element.m_xyEtc, element.GetExitTangent()}.Ahead(-reach).Offset(offset);
}

/// `before` and `after` are the elements whose curves adjoin the stretch within the range, or null.
void DrawStraight(CSketra& drawing, const CLineInfo& line, Stretch stretch, double offset,
                  const CLineSplit* before, const CLineSplit* after) {
    const bool fromCorner = IsDrawnAsCorner(before, offset);
    const bool toCorner = IsDrawnAsCorner(after, offset);
    // Beside a corner even a straight without length has a parallel.
    if (stretch.from == stretch.to && (offset == 0.0 || !(fromCorner || toCorner))) return;
    drawing.LineTo(
        fromCorner ? CornerOnExit(*before, offset) : line.GetXyLineDis(stretch.from, offset),
        toCorner ? CornerOnEntry(*after, offset) : line.GetXyLineDis(stretch.to, offset),
        kCurrentGroup);
}

void DrawCircle(CSketra& drawing, const CLineSplit& element, Stretch stretch, double offset) {
    if (internal::IsCorner(element, offset) || !(element.m_dLc > kShortestCircle)) return;
    const long turn = element.GetTurn();
    // From the length: the difference of two close directions may round to a whole turn.
    const double sweep = ToDegree((stretch.to - stretch.from) / element.m_dR);
    const double direction = element.m_pLineInfo->GetAngleAzimuth(stretch.from).GetAngleDegree();
    const double start = GetArcAngleByDirection(direction, direction + turn * sweep, turn).x;
    drawing.Arc(element.m_xyCenter, element.m_dR + turn * offset, start, sweep);
}

}  // namespace

void CLineSplit::DrawLineSplit(CSketra* pDraw, double& dSta, double dStaEnd, double dOffset,
                               double dStep) const {
    if (m_pLineInfo == nullptr) return;
    for (const Piece piece : kPieces) {
        if (!(dSta < dStaEnd)) return;
        if (piece == Piece::kEntryStraight && m_pPrev != nullptr) continue;
        const Stretch whole = StretchOf(*this, piece);
        const Stretch part{std::max(dSta, whole.from), std::min(dStaEnd, whole.to)};
        if (!(part.from <= part.to && part.from < dStaEnd)) continue;
        const bool goesOn = dStaEnd > whole.to;

        if (piece == Piece::kEntryStraight) {
            DrawStraight(*pDraw, *m_pLineInfo, part, dOffset, nullptr, goesOn ? this : nullptr);
        } else if (piece == Piece::kExitStraight) {
            DrawStraight(*pDraw, *m_pLineInfo, part, dOffset, dSta <= whole.from ? this : nullptr,
                         goesOn ? m_pNext : nullptr);
        } else if (piece == Piece::kCircle) {
            if (part.from < part.to) DrawCircle(*pDraw, *this, part, dOffset);
        } else if (part.from < part.to && !IsDrawnAsCorner(this, dOffset)) {
            DrawLSClothoid(pDraw, part.from, part.to, dOffset, dStep);
        }
        if (!goesOn) return;
        dSta = whole.to;
    }
}

void CLineSplit::DrawLSClothoid(CSketra* pDraw, double dStaStt, double dStaEnd, double dOffset,
                                double dStep) const {
    if (m_pLineInfo == nullptr) return;
    internal::DrawSteppedPolyline(*pDraw, dStaStt, dStaEnd, dStep, [&](double station) {
        return m_pLineInfo->GetXyLineDis(station, dOffset);
    });
}

void CLineSplitComplex::DrawLineSplit(CSketra* pDraw, double& dSta, double dStaEnd, double dOffset,
                                      double dStep) const {
    if (m_pLineInfo == nullptr) return;
    CLineSplit::DrawLineSplit(pDraw, dSta, dStaEnd, dOffset, dStep);
    dSta = std::max(dSta, std::min(dStaEnd, StretchOf(*this, Piece::kExitStraight).to));
}

}  // namespace kavrel
