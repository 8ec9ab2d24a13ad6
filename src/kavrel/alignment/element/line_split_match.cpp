#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

/// A transition is searched for feet in parts that turn by less than this, in radians: less than
/// half a turn, so that seen from any point its normals sweep one way.
constexpr double kMostTurning = 2.0;

/// A transition that turns by more, if there is one, is searched in this many parts at most.
constexpr double kMostStretches = 16.0;

/// Bounds the search for the turn of the normals' sweep that the ends of a transition don't show.
constexpr int kSweepSteps = 100;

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

/// The radius of the sharpest curvature of the element's transitions.
double SharpestRadius(const CLineSplit& element) {
    return element.IsTypeComplexLine_Split() ? std::min(element.m_dR, element.m_dR2) : element.m_dR;
}

/// How far xy lies ahead of the normal at a pose.
double AheadOf(CDPoint xy, const Pose& pose) {
    return (xy - pose.xy).Dot(pose.tangent);
}

/// Of a stretch of transition whose curvature only grows or only shrinks, and that turns by less
/// than half a turn, the foot inside at which the distance from xy has a minimum: xy is ahead of
/// the normals before it and behind those after it. `low` and `high` are `sense` times AheadOf at
/// its ends; with `sense` -1 the foot is that of a maximum instead.
///
/// With f(s) = AheadOf(xy, pose at s), the distance from xy to the normal at s, a foot is a zero
/// of f and a minimum where f falls through 0. Such a stretch holds at most two feet, a minimum
/// and a maximum. Take the line through xy along the mean tangent M of the stretch: the normal at
/// s meets it at q(s) = f(s) / T(s)·M, and since the normals are the tangents of the curve of the
/// centres of curvature, which has no inflection, q runs one way and at most once back. So q,
/// which has the sign of f, is 0 at most once on either side of its turn, and a pair of feet that
/// the ends don't show lies on both sides of it.
std::optional<double> MinimumOnStretch(const CLineSplit& element, const Pose& first,
                                       const Pose& last, Sample low, Sample high, CDPoint xy,
                                       double sense) {
    const auto ahead = [&](double length) { return sense * AheadOf(xy, element.GetPose(length)); };
    // An end on whose normal xy lies is one of the two feet; its sign is that of rounding.
    const bool atBegin = std::fabs(low.value) <= kEndTolerance;
    const bool atEnd = std::fabs(high.value) <= kEndTolerance;
    if (atBegin && atEnd) return {};
    if (!atBegin && !atEnd) {
        if (low.value >= 0.0 && high.value < 0.0) return internal::FindRoot(ahead, low, high);
        // One foot between the ends, a maximum; or three, which the stretch cannot hold.
        if (low.value < 0.0 && high.value >= 0.0) return {};
    }
    // Beside an end foot, one more foot that is not shown by the other end's side is a maximum.
    if ((atBegin && high.value >= 0.0) || (atEnd && low.value < 0.0)) return {};
    const double side = atBegin || (!atEnd && low.value < 0.0) ? -1.0 : 1.0;

    // Only from as far as the centres of curvature can there be two feet. No point of a curve is
    // further from the middle of its chord than half its length.
    const double reach = (xy - (first.xy + last.xy) / 2.0).GetLength();
    if (reach + (high.at - low.at) / 2.0 < SharpestRadius(element)) return {};

    // xy is ahead of both end normals that count (side 1) or behind both (side -1): seek a normal
    // clearly on its other side, at the turn of q, by golden sections.
    const CDPoint mean = (first.tangent + last.tangent).Unit();
    const auto sample = [&](double length) {
        const Pose pose = element.GetPose(length);
        const double value = sense * AheadOf(xy, pose);
        return std::pair{Sample{length, value}, side * value / pose.tangent.Dot(mean)};
    };
    constexpr double kGolden = 0.6180339887498949;
    double a = low.at;
    double b = high.at;
    auto inner = sample(b - kGolden * (b - a));
    auto outer = sample(a + kGolden * (b - a));
    for (int step = 0;; ++step) {
        for (const auto& [at, sweep] : {inner, outer}) {
            if (!(side * at.value < -kEndTolerance)) continue;
            return side > 0.0 ? internal::FindRoot(ahead, low, at)
                              : internal::FindRoot(ahead, at, high);
        }
        if (step == kSweepSteps || b - a <= internal::kRootTolerance) return {};
        if (inner.second < outer.second) {
            b = outer.first.at;
            outer = inner;
            inner = sample(b - kGolden * (b - a));
        } else {
            a = inner.first.at;
            inner = outer;
            outer = sample(a + kGolden * (b - a));
        }
    }
}

/// The nearest foot on such a stretch: the minimum (or with `sense` -1 the maximum) inside, or an
/// end on whose normal xy lies (which rounding may show on either side of it); of two equally near
/// the earlier.
std::optional<double> FootOnStretch(const CLineSplit& element, Span span, CDPoint xy,
                                    double sense = 1.0) {
    const Pose first = element.GetPose(span.begin);
    const Pose last = element.GetPose(span.end);
    const Sample low{span.begin, sense * AheadOf(xy, first)};
    const Sample high{span.end, sense * AheadOf(xy, last)};
    const auto inside = MinimumOnStretch(element, first, last, low, high, xy, sense);
    const bool atBegin = std::fabs(low.value) <= kEndTolerance;
    const bool atEnd = std::fabs(high.value) <= kEndTolerance;
    if (!atBegin && !atEnd) return inside;
    internal::NearestCandidate nearest(xy);
    if (atBegin) nearest.Offer(low.at, first.xy);
    if (inside) nearest.Offer(*inside, element.GetXyLine(*inside));
    if (atEnd) nearest.Offer(high.at, last.xy);
    return nearest.Best();
}

/// Calls visit(stretch) for the stretches of a span of transition, in their order: the span
/// itself, or parts of it that turn by less than half a turn.
template <class Visitor>
void ForEachStretch(const CLineSplit& element, Span span, const Visitor& visit) {
    if (!(span.begin < span.end)) return;
    const double most = kMostTurning * SharpestRadius(element);
    const double length = span.end - span.begin;
    if (!(length > most)) {
        visit(span);
        return;
    }
    const double parts = std::min(std::ceil(length / most), kMostStretches);
    for (double i = 0.0; i < parts; ++i) {
        visit(Span{span.begin + length * i / parts, span.begin + length * (i + 1.0) / parts});
    }
}

/// The nearest foot of the perpendicular from xy on a span of transition, where the distance has
/// a minimum; of two equally near the earlier.
std::optional<double> FootOnTransition(const CLineSplit& element, Span span, CDPoint xy) {
    internal::NearestCandidate nearest(xy);
    ForEachStretch(element, span, [&](Span stretch) {
        if (const auto foot = FootOnStretch(element, stretch, xy)) {
            nearest.Offer(*foot, element.GetXyLine(*foot));
        }
    });
    return nearest.Best();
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

std::vector<double> CLineSplit::FindFeet(Span span, CDPoint xy, bool bMaxima) const {
    std::vector<double> feet;
    ForEachStretch(*this, span, [&](Span stretch) {
        if (const auto foot = FootOnStretch(*this, stretch, xy, bMaxima ? -1.0 : 1.0)) {
            feet.push_back(*foot);
        }
    });
    return feet;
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
