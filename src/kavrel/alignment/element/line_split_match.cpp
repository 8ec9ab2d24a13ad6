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

/// What the bounds below leave for rounding: mm, and radians by which a computed tangent may
/// stray.
constexpr double kBoundSlack = 0.001;
constexpr double kTangentSlack = 1e-9;

/// A bound on distances also covers the step between the element's point at a length and the
/// alignment's point at the station, in mm.
constexpr double kStationSlack = 1.0;

/// A joint is seen from this many mm on either side, where each side's own piece holds.
constexpr double kPastJoint = 2e-5;

/// A key length where the poses may jump: where a railway curve's parabolas end a little beside
/// PC and CP and out of their direction, or where the transitions of a curve that doesn't fit its
/// corner overlap. From kPastJoint before it to kPastJoint after it the points move by at most
/// `gap`, and the tangents lie between those three or turn by at most `turn` beyond them.
struct Joint {
    double at = 0.0;
    std::array<CDPoint, 3> tangents{};
    int tangentCount = 0;
    double gap = 0.0;
    double turn = 0.0;
};

/// A part of a transition whose curvature only grows or only shrinks, but for its joints, with the
/// poses at its ends.
struct Stretch {
    Span span;
    Pose first;
    Pose last;
    std::array<Joint, 2> joints{};
    int jointCount = 0;
};

/// The joint at a key length, with the sides of it that lie within a span.
Joint JointAt(const CLineSplit& element, double at, Span span) {
    const Pose pose = element.GetPose(at);
    Joint joint{at, {pose.tangent}, 1};
    for (const double side : {-1.0, 1.0}) {
        if (!(side < 0.0 ? span.begin < at : at < span.end)) continue;
        const Pose past = element.GetPose(at + side * kPastJoint);
        joint.tangents[joint.tangentCount++] = past.tangent;
        joint.gap += (past.xy - pose.xy).GetLength() + kPastJoint;
        joint.turn += 2.0 * kPastJoint / std::fabs(SharpestRadius(element));
    }
    return joint;
}

/// Only railway curves, and curves whose transitions overlap, have joints. An egg is one clothoid.
Stretch MakeStretch(const CLineSplit& element, Span span, const Pose& first, const Pose& last) {
    Stretch stretch{span, first, last};
    const bool railway = element.GetType() == CLineSplit::LINESPLIT_PARABOLA;
    if (!railway && (element.IsTypeComplexLine_Split() || element.m_dLc >= 0.0)) return stretch;
    for (const double at : {element.m_dL1, element.m_dL1 + element.m_dLc}) {
        if (span.begin <= at && at <= span.end) {
            stretch.joints[stretch.jointCount++] = JointAt(element, at, span);
        }
    }
    return stretch;
}

/// The joints between two lengths of a stretch: how much longer than the length between them the
/// curve may be, and how far its tangents may turn beyond the joints' own.
struct JointsBetween {
    double gap = 0.0;
    double turn = 0.0;
};

JointsBetween Between(const Stretch& stretch, double a, double b) {
    JointsBetween between;
    for (int i = 0; i < stretch.jointCount; ++i) {
        const Joint& joint = stretch.joints[i];
        if (a <= joint.at && joint.at <= b) {
            between.gap += joint.gap;
            between.turn += joint.turn;
        }
    }
    return between;
}

/// No point of a stretch lies nearer to xy than this. No curve is shorter than the distance
/// between its ends, so the stretch lies in the ellipse with foci at its ends whose major axis is
/// its length and its joints' gaps. No point of that ellipse is further from the chord than its
/// semi-minor axis: chord and sag bound it.
double LeastDistance(const Stretch& stretch, CDPoint xy) {
    const double length =
        stretch.span.end - stretch.span.begin + Between(stretch, -HUGE_VAL, HUGE_VAL).gap;
    const CDPoint chord = stretch.last.xy - stretch.first.xy;
    const double squared = chord.Dot(chord);
    const double along =
        squared > 0.0 ? std::clamp((xy - stretch.first.xy).Dot(chord) / squared, 0.0, 1.0) : 0.0;
    const double sag = std::sqrt(std::max(length * length - squared, 0.0)) / 2.0;
    const double least = (xy - (stretch.first.xy + along * chord)).GetLength() - sag;
    return std::isnan(least) ? -HUGE_VAL : least - kBoundSlack - kStationSlack;
}

/// Whether `sign` times AheadOf(xy) stays positive all between the lengths at and bt of a stretch
/// that turns by less than half a turn, with poses a and b. With M the middle of the chord between
/// a and b and w = sign (xy - M), sign AheadOf(xy, P) = w·T - sign (P - M)·T, and P lies within
/// half the length from a to b of M (see LeastDistance). Where T turns one way by less than half
/// a turn, w·T is a cosine: positive at both ends, it is at least the lesser of the two between.
bool StaysAhead(const Stretch& stretch, const Pose& a, double at, const Pose& b, double bt,
                CDPoint xy, double sign) {
    const JointsBetween joints = Between(stretch, at, bt);
    const CDPoint w = sign * (xy - (a.xy + b.xy) / 2.0);
    double least = std::min(w.Dot(a.tangent), w.Dot(b.tangent));
    for (int i = 0; i < stretch.jointCount; ++i) {
        const Joint& joint = stretch.joints[i];
        if (!(at <= joint.at && joint.at <= bt)) continue;
        for (int j = 0; j < joint.tangentCount; ++j) {
            least = std::min(least, w.Dot(joint.tangents[j]));
        }
    }
    const double slack = kBoundSlack + (kTangentSlack + joints.turn) * w.GetLength();
    return least - (bt - at + joints.gap) / 2.0 > slack;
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
std::optional<double> MinimumOnStretch(const CLineSplit& element, const Stretch& stretch,
                                       Sample low, Sample high, CDPoint xy, double sense) {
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
    const Pose& first = stretch.first;
    const Pose& last = stretch.last;
    const double reach = (xy - (first.xy + last.xy) / 2.0).GetLength();
    if (reach + (high.at - low.at) / 2.0 < SharpestRadius(element)) return {};

    // xy is ahead of both end normals that count (side 1) or behind both (side -1): seek a normal
    // clearly on its other side, at the turn of q, by golden sections. The search is over as soon
    // as xy stays on its side of every normal between the ends of the section left, which a
    // bound shows where the stretch turns by less than 1.5 times kMostTurning, under half a turn.
    const bool bounded = high.at - low.at < kMostTurning * 1.5 * SharpestRadius(element);
    const auto noneBetween = [&](const Pose& a, double at, const Pose& b, double bt) {
        return bounded && StaysAhead(stretch, a, at, b, bt, xy, side * sense);
    };
    if (noneBetween(first, low.at, last, high.at)) return {};
    const CDPoint mean = (first.tangent + last.tangent).Unit();
    struct Golden {
        Sample at;
        double sweep;
        Pose pose;
    };
    const auto sample = [&](double length) {
        const Pose pose = element.GetPose(length);
        const double value = sense * AheadOf(xy, pose);
        return Golden{Sample{length, value}, side * value / pose.tangent.Dot(mean), pose};
    };
    constexpr double kGolden = 0.6180339887498949;
    double a = low.at;
    double b = high.at;
    Pose poseA = first;
    Pose poseB = last;
    Golden inner = sample(b - kGolden * (b - a));
    Golden outer = sample(a + kGolden * (b - a));
    for (int step = 0;; ++step) {
        for (const Golden& golden : {inner, outer}) {
            if (!(side * golden.at.value < -kEndTolerance)) continue;
            return side > 0.0 ? internal::FindRoot(ahead, low, golden.at)
                              : internal::FindRoot(ahead, golden.at, high);
        }
        // The sections end after so many steps, and where they shrink no more.
        if (step == kSweepSteps || b - a <= internal::kRootTolerance ||
            !(a < inner.at.at && inner.at.at < outer.at.at && outer.at.at < b)) {
            return {};
        }
        if (inner.sweep < outer.sweep) {
            b = outer.at.at;
            poseB = outer.pose;
            outer = inner;
            if (noneBetween(poseA, a, poseB, b)) return {};
            inner = sample(b - kGolden * (b - a));
        } else {
            a = inner.at.at;
            poseA = inner.pose;
            inner = outer;
            if (noneBetween(poseA, a, poseB, b)) return {};
            outer = sample(a + kGolden * (b - a));
        }
    }
}

/// The nearest foot on a stretch: the minimum (or with `sense` -1 the maximum) inside, or an end
/// on whose normal xy lies (which rounding may show on either side of it); of two equally near
/// the earlier.
std::optional<double> FootOnStretch(const CLineSplit& element, const Stretch& stretch, CDPoint xy,
                                    double sense = 1.0) {
    const Sample low{stretch.span.begin, sense * AheadOf(xy, stretch.first)};
    const Sample high{stretch.span.end, sense * AheadOf(xy, stretch.last)};
    const auto inside = MinimumOnStretch(element, stretch, low, high, xy, sense);
    const bool atBegin = std::fabs(low.value) <= kEndTolerance;
    const bool atEnd = std::fabs(high.value) <= kEndTolerance;
    if (!atBegin && !atEnd) return inside;
    internal::NearestCandidate nearest(xy);
    if (atBegin) nearest.Offer(low.at, stretch.first.xy);
    if (inside) nearest.Offer(*inside, element.GetXyLine(*inside));
    if (atEnd) nearest.Offer(high.at, stretch.last.xy);
    return nearest.Best();
}

/// The stretches of a span of transition, in their order: the span itself, or parts of it that
/// turn by less than half a turn. Neighbours share the pose between them.
std::vector<Stretch> StretchesOf(const CLineSplit& element, Span span) {
    std::vector<Stretch> stretches;
    if (!(span.begin < span.end)) return stretches;
    const double most = kMostTurning * SharpestRadius(element);
    const double length = span.end - span.begin;
    const double parts = length > most ? std::min(std::ceil(length / most), kMostStretches) : 1.0;
    Pose first = element.GetPose(span.begin);
    for (double i = 0.0; i < parts; ++i) {
        const Span part = parts == 1.0 ? span
                                       : Span{span.begin + length * i / parts,
                                              span.begin + length * (i + 1.0) / parts};
        const Pose last = element.GetPose(part.end);
        stretches.push_back(MakeStretch(element, part, first, last));
        first = last;
    }
    return stretches;
}

/// The nearest foot of the perpendicular from xy on a span of transition, where the distance has
/// a minimum; of two equally near the earlier. Feet further from xy than `within` may be passed
/// over. The stretches go nearest first, and the search ends at one that cannot hold a foot as
/// near as the best so far.
std::optional<double> FootOnTransition(const CLineSplit& element, Span span, CDPoint xy,
                                       double within = HUGE_VAL) {
    const std::vector<Stretch> stretches = StretchesOf(element, span);
    std::vector<std::pair<double, long>> order;
    for (long i = 0; i < std::ssize(stretches); ++i) {
        order.emplace_back(LeastDistance(stretches[i], xy), i);
    }
    std::sort(order.begin(), order.end());
    internal::NearestCandidate nearest(xy);
    for (const auto& [least, i] : order) {
        if (least > within || least > nearest.Distance()) break;
        if (const auto foot = FootOnStretch(element, stretches[i], xy)) {
            nearest.Offer(*foot, element.GetXyLine(*foot), i);
        }
    }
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

std::optional<double> CLineSplit::FindFoot(Piece piece, CDPoint xy, double dWithin) const {
    switch (piece) {
        case Piece::kEntryStraight:
            return m_pPrev == nullptr ? FootOnStraight(*this, piece, xy) : std::nullopt;
        case Piece::kExitStraight:
            return FootOnStraight(*this, piece, xy);
        case Piece::kCircle:
            return FootOnCircle(*this, xy);
        default:
            return FootOnTransition(*this, GetSpan(piece), xy, dWithin);
    }
}

std::vector<double> CLineSplit::FindFeet(Span span, CDPoint xy, bool bMaxima) const {
    std::vector<double> feet;
    for (const Stretch& stretch : StretchesOf(*this, span)) {
        if (const auto foot = FootOnStretch(*this, stretch, xy, bMaxima ? -1.0 : 1.0)) {
            feet.push_back(*foot);
        }
    }
    return feet;
}

int CLineSplit::GetAngleMatchVerticalByXyInClothoid(CDPoint xy, int bFirst,
                                                    CDPoint& vNormal) const {
    const bool egg = IsTypeComplexLine_Split();
    Span span = GetSpan(bFirst || egg ? Piece::kEntryTransition : Piece::kExitTransition);
    if (bFirst && !egg) span.end += kReachIntoCircle;
    const auto foot =
        internal::IsWithinReach(xy) ? FootOnTransition(*this, span, xy) : std::nullopt;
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
    const std::optional<CDPoint> direction = internal::SteadyDirection(vDir);
    if (!direction || !internal::IsWithinReach(xy) || !internal::IsWithinReach(dOffset)) {
        return nearest.Answer(dLen);
    }
    vDir = *direction;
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
