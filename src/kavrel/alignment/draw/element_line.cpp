#include <algorithm>
#include <cmath>
#include <optional>

#include "kavrel/alignment/draw/internal/polyline.h"
#include "kavrel/alignment/internal/corner.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/arcs.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

using Piece = CLineSplit::Piece;

/// A shorter circle, in mm, is what rounding leaves between two transitions that meet.
constexpr double kShortestCircle = 0.001;

/// The join of a transition's parallel with the circle's is sought in steps that double from this
/// many mm, then halved this many times: far below a micrometre on any transition.
constexpr double kFirstJoinStep = 1.0;
constexpr int kJoinHalvings = 100;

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

/// A railway transition ends a little short of PC and turned a little further than the circle, so
/// on the outer side its parallel ends inside the circle's parallel, and far out it runs on past
/// the start of the arc. The line leaves the transition where the two parallels cross: this is the
/// station of that crossing on the entry or the exit transition, or none where the transition's
/// parallel ends outside the circle's.
std::optional<double> OuterJoin(const CLineSplit& element, double offset, bool entry) {
    const double radius = element.m_dR + element.GetTurn() * offset;
    const double length = entry ? element.m_dL1 : element.m_dL2;
    if (element.GetType() != CLineSplit::LINESPLIT_PARABOLA || !(element.m_dR > 0.0) ||
        !(radius > element.m_dR) || !(length > 0.0) || !(element.m_dLc > 0.0)) {
        return {};
    }
    // Lengths from the key point back along the transition.
    const double key = entry ? element.m_dL1 : element.m_dL1 + element.m_dLc;
    const double back = entry ? -1.0 : 1.0;
    const auto outside = [&](double fromKey) {
        const CDPoint point = element.GetPose(key + back * fromKey).Offset(offset);
        return (point - element.m_xyCenter).GetLength() >= radius;
    };
    double in = 0.0;
    const double end = std::nextafter(key, key + back * length);
    if (outside(std::fabs(end - key))) return {};
    double out = kFirstJoinStep;
    while (!outside(out)) {
        if (out >= length) return {};
        in = out;
        out = std::min(2.0 * out, length);
    }
    for (int i = 0; i < kJoinHalvings && out - in > 0.0; ++i) {
        const double middle = (in + out) / 2.0;
        if (middle <= in || middle >= out) break;
        (outside(middle) ? out : in) = middle;
    }
    return element.m_pLineInfo->m_dStaBp + element.m_dLenStt + key + back * out;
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

/// The arc of the circle's parallel between the radial lines through the offset points of two
/// stations, which may lie on the transitions' parallels beside the circle.
void DrawJoinedCircle(CSketra& drawing, const CLineSplit& element, Stretch stretch, double offset) {
    const CLineInfo& line = *element.m_pLineInfo;
    const long turn = element.GetTurn();
    const CDPoint from = line.GetXyLineDis(stretch.from, offset) - element.m_xyCenter;
    const CDPoint to = line.GetXyLineDis(stretch.to, offset) - element.m_xyCenter;
    // The length tells how many whole turns the directions of the ends leave open.
    const double between = turn * std::atan2(from.Cross(to), from.Dot(to));
    const double turned = (stretch.to - stretch.from) / element.m_dR;
    const double sweep = between + kTwoPi * std::round((turned - between) / kTwoPi);
    if (!(sweep > 0.0)) return;
    const double start = NormalizeAngle(ToDegree((turn >= 0 ? from : to).GetAngleRadian()), FALSE);
    drawing.Arc(element.m_xyCenter, element.m_dR + turn * offset, start, ToDegree(sweep));
}

}  // namespace

void CLineSplit::DrawLineSplit(CSketra* pDraw, double& dSta, double dStaEnd, double dOffset,
                               double dStep) const {
    if (m_pLineInfo == nullptr) return;
    const std::optional<double> entryJoin = OuterJoin(*this, dOffset, true);
    const std::optional<double> exitJoin = OuterJoin(*this, dOffset, false);
    // Where a range covers the join, the arc takes over the transition's parallel beyond it.
    std::optional<double> arcFrom;
    bool arcToJoin = false;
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
            arcToJoin = exitJoin && goesOn;
            if (arcFrom || arcToJoin) {
                const Stretch arc{arcFrom.value_or(part.from),
                                  arcToJoin ? std::min(dStaEnd, *exitJoin) : part.to};
                DrawJoinedCircle(*pDraw, *this, arc, dOffset);
            } else if (part.from < part.to) {
                DrawCircle(*pDraw, *this, part, dOffset);
            }
        } else if (piece == Piece::kEntryTransition && entryJoin && goesOn) {
            if (part.from < *entryJoin) {
                DrawLSClothoid(pDraw, part.from, *entryJoin, dOffset, dStep);
            }
            arcFrom = std::max(part.from, *entryJoin);
        } else if (piece == Piece::kExitTransition && arcToJoin) {
            const double from = std::max(part.from, *exitJoin);
            if (from < part.to) DrawLSClothoid(pDraw, from, part.to, dOffset, dStep);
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
