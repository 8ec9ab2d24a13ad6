#include <algorithm>
#include <cmath>
#include <utility>

#include "kavrel/alignment/element/line_split.h"
#include "kavrel/alignment/internal/crossing.h"
#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/internal/root.h"
#include "kavrel/utility/plane/intersections.h"
#include "kavrel/utility/plane/orientation.h"

namespace kavrel {
namespace {

using internal::kEndTolerance;
using internal::Sample;
using Piece = CLineSplit::Piece;
using Span = CLineSplit::Span;

/// The search of an entry transition for a normal reaches this many mm into the circle.
constexpr double kReachIntoCircle = 0.001;

/// Halvings in search of a foot that the ends of a transition don't enclose.
constexpr int kFootHalvings = 30;

/// The element length that lies `along` past the begin of a span, if the span reaches there.
std::optional<double> Within(Span span, double along) {
    if (!(along >= -kEndTolerance && along <= span.end - span.begin + kEndTolerance)) return {};
    return std::min(span.begin + std::max(along, 0.0), span.end);
}

std::optional<double> FootOnStraight(const CLineSplit& element, Piece straight, CDPoint xy) {
    const Pose start = element.GetStartOfStraight(straight);
    if (start.tangent.IsNull()) return {};
    return Within(element.GetSpan(straight), (xy - start.xy).Dot(start.tangent));
}

/// A corner is a circle without radius: the foot of the wedge between its two outer normals.
std::optional<double> FootOnCorner(const CLineSplit& element, CDPoint xy) {
    const CDPoint entry = element.GetEntryTangent();
    const CDPoint exit = element.GetExitTangent();
    if (entry.IsNull() || exit.IsNull()) return {};
    const CDPoint away = xy - element.m_xyIp;
    if (away.Dot(entry) >= -kEndTolerance && away.Dot(exit) <= kEndTolerance) return 0.0;
    return {};
}

std::optional<double> FootOnCircle(const CLineSplit& element, CDPoint xy) {
    if (element.m_dR == 0.0) return FootOnCorner(element, xy);
    if (!(element.m_dR > 0.0) || element.IsTypeComplexLine_Split()) return {};
    const Span span = element.GetSpan(Piece::kCircle);
    const CDPoint fromBc =
        (element.m_xyBc - element.m_xyCenter).BetweenAngle(xy - element.m_xyCenter);
    const double angle = std::atan2(element.m_nDir * fromBc.y, fromBc.x);
    if (const auto foot = Within(span, angle * element.m_dR)) return foot;
    // From beyond the centre the perpendicular passes through it.
    return Within(span, (angle + kPi) * element.m_dR);
}

/// The foot at which the distance from xy has a minimum: xy is ahead of the normals before it and
/// behind those after it.
std::optional<double> FootOnTransition(const CLineSplit& element, Span span, CDPoint xy) {
    if (!(span.begin < span.end)) return {};
    const auto aheadOf = [&](const Pose& pose) { return (xy - pose.xy).Dot(pose.tangent); };
    const auto ahead = [&](double length) { return aheadOf(element.GetPose(length)); };
    const Pose first = element.GetPose(span.begin);
    Sample low{span.begin, aheadOf(first)};
    const Sample high{span.end, ahead(span.end)};
    if (low.value >= 0.0 && high.value < 0.0) return internal::FindRoot(ahead, low, high);
    if (std::fabs(low.value) <= kEndTolerance) return low.at;
    if (std::fabs(high.value) <= kEndTolerance) return high.at;

    // Only from as far as the centres of curvature can there be two feet, a minimum and a maximum,
    // which the ends don't show.
    const double sharpest =
        element.IsTypeComplexLine_Split() ? std::min(element.m_dR, element.m_dR2) : element.m_dR;
    if ((xy - first.xy).GetLength() + (span.end - span.begin) < sharpest) return {};
    for (int step = 0; step < kFootHalvings; ++step) {
        const double middle = (low.at + high.at) / 2.0;
        const Sample next{middle, ahead(middle)};
        if (low.value >= 0.0 && next.value < 0.0) return internal::FindRoot(ahead, low, next);
        if (next.value >= 0.0 && high.value < 0.0) return internal::FindRoot(ahead, next, high);
        low = next;
    }
    return {};
}

/// Offers the alignment length of each crossing of a line with a transition's parallel.
void OfferCrossings(const CLineSplit& element, Span span, CDPoint xy, CDPoint direction,
                    double offset, internal::NearestCandidate& nearest) {
    internal::ForEachCrossing([&](double length) { return element.GetPose(length); }, span.begin,
                              span.end, offset, xy, direction,
                              [&](double length) {
                                  nearest.Offer(element.m_dLenStt + length,
                                                element.GetXyLine(length));
                              });
}

}  // namespace

std::optional<double> CLineSplit::FindFoot(Piece piece, CDPoint xy) const {
    switch (piece) {
        case Piece::kEntryStraight:
            return m_pPrev == nullptr ? FootOnStraight(*this, piece, xy) : std::nullopt;
        case Piece::kExitStraight:
            return FootOnStraight(*this, piece, xy);
        case Piece::kCircle:
            return FootOnCircle(*this, xy);
        default:
            return FootOnTransition(*this, GetSpan(piece), xy);
    }
}

int CLineSplit::GetAngleMatchVerticalByXyInClothoid(CDPoint xy, int bFirst,
                                                    CDPoint& vNormal) const {
    const bool egg = IsTypeComplexLine_Split();
    Span span = GetSpan(bFirst || egg ? Piece::kEntryTransition : Piece::kExitTransition);
    if (bFirst && !egg) span.end += kReachIntoCircle;
    const auto foot = FootOnTransition(*this, span, xy);
    vNormal = GetPose(foot.value_or(span.end)).tangent.Rotate90();
    return foot ? 1 : 0;
}

int CLineSplit::GetStationByXyAndAngleLine(CDPoint xy, CDPoint vDir, int bFirst, double& dLen,
                                           double dOffset) const {
    const Piece straight = bFirst ? Piece::kEntryStraight : Piece::kExitStraight;
    const Pose start = GetStartOfStraight(straight);
    const CDPoint origin = start.Offset(dOffset);
    CDPoint crossing;
    if (!GetXyMatchLineAndLine(origin, start.tangent, xy, vDir, crossing)) return 0;
    const Span span = bFirst ? Span{0.0, m_dLenPrevToBtc} : GetSpan(straight);
    const auto length = Within(span, (crossing - origin).Dot(start.tangent));
    if (!length) return 0;
    dLen = bFirst ? *length : m_dLenStt + *length;
    return 1;
}

int CLineSplit::GetStationByXyAndAngleClothoid(CDPoint xy, CDPoint vDir, int bFirst, double& dLen,
                                               double dOffset) const {
    const Span span = GetSpan(bFirst ? Piece::kEntryTransition : Piece::kExitTransition);
    internal::NearestCandidate nearest(xy);
    OfferCrossings(*this, span, xy, vDir, dOffset, nearest);
    dLen = nearest.Best().value_or(m_dLenStt + (span.begin + span.end) / 2.0);
    return 1;
}

long CLineSplit::GetXyMatchLineAndArcDist(CDPoint xy, CDPoint vDir, double dOffset, CDPoint xyCen,
                                          double dR, double dAngStt, double dAngEnd, CDPoint& xy1,
                                          CDPoint& xy2) const {
    const double radius = dR + GetTurn() * dOffset;
    return GetXyMatchLineAndArc(xy, vDir, xyCen, radius, dAngStt, dAngEnd, xy1, xy2);
}

int CLineSplit::GetStationByXyAndAngleCircle(CDPoint xy, CDPoint vDir, double& dLen,
                                             double dOffset) const {
    if (m_dR <= 0.0 || m_dR + GetTurn() * dOffset <= 0.0) return 0;
    CDPoint from = m_xyBc - m_xyCenter;
    CDPoint to = m_xyEc - m_xyCenter;
    if (from.Cross(to) < 0.0) std::swap(from, to);

    CDPoint crossing;
    CDPoint other;
    const long count =
        GetXyMatchLineAndArcDist(xy, vDir, dOffset, m_xyCenter, m_dR, from.GetAngleRadian(),
                                 to.GetAngleRadian(), crossing, other);
    if (count == 0) {
        dLen = kNoStation;
        return 0;
    }
    if (count == 2 && (xy - other).GetLength() <= (xy - crossing).GetLength()) crossing = other;
    dLen = m_dLenStt + m_dL1 + std::fabs(GetAngleBy3Point(m_xyBc, m_xyCenter, crossing)) * m_dR;
    return 1;
}

int CLineSplit::GetStationMatchXyAndAngle(CDPoint xy, CDPoint vDir, double& dLen,
                                          double dOffset) const {
    internal::NearestCandidate nearest(xy);
    double length = 0.0;
    if (m_pPrev == nullptr && GetStationByXyAndAngleLine(xy, vDir, TRUE, length, dOffset)) {
        // The ordinary element judges its entry straight by the crossing itself.
        const Pose pose = GetStartOfStraight(Piece::kEntryStraight).Ahead(length);
        nearest.Offer(length, GetType() == LINESPLIT_NORMAL ? pose.Offset(dOffset) : pose.xy);
    }
    OfferCrossings(*this, GetSpan(Piece::kEntryTransition), xy, vDir, dOffset, nearest);
    if (!IsTypeComplexLine_Split() && GetStationByXyAndAngleCircle(xy, vDir, length, dOffset)) {
        nearest.Offer(length, GetXyLine(length - m_dLenStt));
    }
    OfferCrossings(*this, GetSpan(Piece::kExitTransition), xy, vDir, dOffset, nearest);
    if (GetStationByXyAndAngleLine(xy, vDir, FALSE, length, dOffset)) {
        nearest.Offer(length, GetXyLine(length - m_dLenStt));
    }
    return nearest.Answer(dLen);
}

}  // namespace kavrel
