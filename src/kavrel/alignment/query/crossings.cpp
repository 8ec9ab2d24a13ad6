#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "kavrel/alignment/internal/crossing.h"
#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/internal/offset_piece.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/orientation.h"

namespace kavrel {
namespace {

using internal::OffsetPiece;
using internal::Sample;
using Piece = CLineSplit::Piece;
using Span = CLineSplit::Span;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool IsOnSegment(CDPoint xy, CDPoint from, CDPoint to) {
    const CDPoint direction = (to - from).Unit();
    const double along = std::clamp((xy - from).Dot(direction), 0.0, (to - from).GetLength());
    return internal::Coincide(xy, from + along * direction);
}

bool IsStraight(Piece piece) {
    return piece == Piece::kEntryStraight || piece == Piece::kExitStraight;
}

/// The radius of the sharpest curvature of an element's curve.
double SharpestRadius(const CLineSplit& element) {
    return element.IsTypeComplexLine_Split() ? std::min(element.m_dR, element.m_dR2) : element.m_dR;
}

/// A curve is searched in stretches that turn by less than this, in radians: less than half a
/// turn, so that a stretch holds at most one nearest and one farthest point from anywhere, and at
/// most one cusp of a parallel. A curve that turns by more is searched in this many stretches.
constexpr double kStretchTurning = 2.0;
constexpr double kMostStretches = 16.0;

/// Calls visit(stretch, turnsFar) for such stretches of a span of an element's curve, in their
/// order or backwards; turnsFar tells that the stretches may turn by more.
template <class Visitor>
void ForEachStretch(const CLineSplit& element, Span span, bool backwards, const Visitor& visit) {
    const double most = kStretchTurning * SharpestRadius(element);
    const double length = span.end - span.begin;
    const double parts = length > most ? std::min(std::ceil(length / most), kMostStretches) : 1.0;
    for (double i = 0.0; i < parts; ++i) {
        const double k = backwards ? parts - 1.0 - i : i;
        visit(Span{k == 0.0 ? span.begin : span.begin + length * k / parts,
                   k + 1.0 == parts ? span.end : span.begin + length * (k + 1.0) / parts},
              parts > 1.0 && length / parts > most);
    }
}

/// A transition's ends are left to the pieces beside it by this many mm: at PC and CP a railway
/// curve's point is already the circle's, which lies beside the parabola's end.
constexpr double kStepWidth = 1e-4;

/// A span of curve without those ends.
Span CurveOnly(Span span) {
    if (!(span.end - span.begin > 2.0 * kStepWidth)) return {span.begin, span.begin};
    return {span.begin + kStepWidth, span.end - kStepWidth};
}

/// A part of a piece of a parallel on which the parallel runs one way: a straight, a circle, or a
/// transition or a part of it between its cusps. Beside a cusp the two branches of a parallel lie
/// close together, and the nearest point of the whole parallel leaps from one to the other, so a
/// crossing is sought on each branch alone.
class Branch {
public:
    Branch(const OffsetPiece& piece, const CLineSplit* element, Span span)
        : m_piece(&piece), m_element(element), m_span(span) {}

    /// The branches of a piece, in the order of the stations.
    static std::vector<Branch> Of(const OffsetPiece& piece, const CLineSplit& element,
                                  double offset) {
        if (piece.IsStraight() || piece.IsCircle()) {
            return {Branch(piece, nullptr, {piece.Begin(), piece.End()})};
        }
        // A transition's own ends: a railway curve's circle begins with a step.
        const Span span = CurveOnly({piece.Begin(), piece.End()});
        std::vector<Branch> branches;
        double begin = span.begin;
        const auto pose = [&](double length) { return piece.CentrePoseAt(length); };
        ForEachStretch(element, span, false, [&](Span stretch, bool) {
            if (const auto cusp = internal::FindCusp(pose, stretch.begin, stretch.end, offset)) {
                branches.emplace_back(piece, &element, Span{begin, *cusp});
                begin = *cusp;
            }
        });
        branches.emplace_back(piece, &element, Span{begin, span.end});
        return branches;
    }

    const OffsetPiece& Piece() const { return *m_piece; }

    /// The place nearest to xy, which may be an end: at a foot of the perpendicular from xy on
    /// the centre line, where the distance to the centre line has a minimum or a maximum.
    double Nearest(CDPoint xy) const {
        if (m_element == nullptr) return m_piece->Nearest(xy);
        internal::NearestCandidate nearest(xy);
        const auto offer = [&](double length) {
            nearest.Offer(length, m_piece->PoseAt(length).xy);
        };
        offer(m_span.begin);
        offer(m_span.end);
        for (const bool maxima : {false, true}) {
            for (const double foot : m_element->FindFeet(m_span, xy, maxima)) offer(foot);
        }
        if (const auto best = nearest.Best()) return *best;
        return m_span.begin;
    }
    Pose NearestPose(CDPoint xy) const { return m_piece->PoseAt(Nearest(xy)); }

private:
    const OffsetPiece* m_piece;
    const CLineSplit* m_element;  ///< null for a straight or a circle, which find their own
    Span m_span;
};

/// Where a piece of the target meets the parallel: the station, and where it is known the
/// target's element length.
struct Meeting {
    double station;
    std::optional<double> targetLength;
};

/// An alignment's parallel, for the pieces of another one to cross.
class CrossedParallel {
public:
    CrossedParallel(const CLineInfo& line, double offset)
        : m_line(line), m_offset(offset), m_pieces(OffsetPiece::AllOf(line, offset)) {
        // The branches point into m_pieces, whose order is that of AllOf without the empty ones.
        const auto [first, end] = internal::SearchedElements(line);
        auto piece = m_pieces.begin();
        for (long i = first; i < end; ++i) {
            const CLineSplit& element = *line.GetLineSplitByIp(i);
            for (const CLineSplit::Piece kind : CLineSplit::kPieces) {
                if (OffsetPiece(element, kind, offset).IsEmpty()) continue;
                for (const Branch& branch : Branch::Of(*piece, element, offset)) {
                    m_branches.push_back(branch);
                }
                ++piece;
            }
        }
    }

    CrossedParallel(const CrossedParallel&) = delete;
    CrossedParallel& operator=(const CrossedParallel&) = delete;

    /// The station of the crossing whose centre-line point is nearest to the segment's start.
    std::optional<double> CrossSegment(CDPoint from, CDPoint to) const {
        internal::NearestCandidate nearest(from);
        for (const OffsetPiece& piece : m_pieces) {
            if (!piece.MayMeet(from, to)) continue;
            const auto poseAt = [&](double length) { return piece.CentrePoseAt(length); };
            const auto offer = [&](double length) {
                const double station = piece.StationAt(length);
                const Pose pose = m_line.GetPose(station);
                if (IsOnSegment(pose.Offset(m_offset), from, to)) nearest.Offer(station, pose.xy);
            };
            internal::ForEachCrossing(poseAt, piece.Begin(), piece.End(), m_offset, from, to - from,
                                      offer);
        }
        return nearest.Best();
    }

    /// Where a piece of the other alignment crosses.
    std::optional<Meeting> Cross(const OffsetPiece& other) const {
        const auto mayMeet = [&](const OffsetPiece& piece) { return piece.MayMeet(other); };
        if (std::none_of(m_pieces.begin(), m_pieces.end(), mayMeet)) return {};
        if (!other.IsStraight() && !other.IsCircle()) return CrossTransition(other);
        const auto station = other.IsCircle() ? CrossCircle(other)
                                              : CrossSegment(other.PoseAt(other.Begin()).xy,
                                                             other.PoseAt(other.End()).xy);
        if (!station) return {};
        return Meeting{*station, {}};
    }

private:
    std::optional<double> CrossCircle(const OffsetPiece& circle) const {
        CDPoint start = circle.PoseAt(circle.Begin()).xy - circle.Centre();
        CDPoint end = circle.PoseAt(circle.End()).xy - circle.Centre();
        if (circle.Turn() < 0) std::swap(start, end);
        // As GetStationMatchArc, on the pieces at hand: the first that the arc crosses, of which
        // only the first element has its entry straight. A transition whose disc misses the
        // circle's is not searched.
        const bool fromFirst = internal::SearchedElements(m_line).first == 0;
        for (const OffsetPiece& piece : m_pieces) {
            if (piece.Kind() == CLineSplit::Piece::kEntryStraight &&
                !(fromFirst && &piece.Element() == m_line.GetLineSplitStt())) {
                continue;
            }
            if (!piece.IsStraight() && !piece.IsCircle() && !piece.MayMeet(circle)) continue;
            const std::vector<double> stations =
                internal::StationsOnArc(piece, circle.Centre(), circle.Radius(), start, end);
            if (!stations.empty()) return stations.front();
        }
        return {};
    }

    /// Of several crossings, the first along the transition.
    std::optional<Meeting> CrossTransition(const OffsetPiece& transition) const {
        std::optional<Meeting> first;
        const Span inner = CurveOnly({transition.Begin(), transition.End()});
        for (const Branch& branch : m_branches) {
            if (!branch.Piece().MayMeet(transition) || branch.Piece().RunsBeside(transition)) {
                continue;
            }
            const auto length = transition.FirstCrossingWithin(
                inner.begin, inner.end, [&](CDPoint xy) { return branch.NearestPose(xy); });
            if (!length || (first && *first->targetLength <= *length)) continue;
            const double at = branch.Nearest(transition.PoseAt(*length).xy);
            first = Meeting{branch.Piece().StationAt(at), length};
        }
        return first;
    }

    const CLineInfo& m_line;
    double m_offset;
    std::vector<OffsetPiece> m_pieces;
    std::vector<Branch> m_branches;
};

struct Crossing {
    double station;
    CDPoint targetTangent;
};

std::optional<Crossing> CrossTarget(const CLineInfo& line, double offset, const CLineInfo* target,
                                    double targetOffset) {
    if (target == nullptr) return {};
    const CrossedParallel parallel(line, offset);
    for (const OffsetPiece& piece : OffsetPiece::AllOf(*target, targetOffset)) {
        const auto meeting = parallel.Cross(piece);
        if (!meeting) continue;
        const auto length = meeting->targetLength
                                ? meeting->targetLength
                                : piece.Locate(line.GetXyLineDis(meeting->station, offset));
        if (length) return Crossing{meeting->station, piece.PoseAt(*length).tangent};
    }
    return {};
}

/// What the search of the target's last straight leaves in its station.
double StationOfMiss(const CLineInfo& line, double offset, const CLineInfo* target,
                     double targetOffset) {
    double station = kNoStation;
    if (target == nullptr) return station;
    const std::vector<OffsetPiece> pieces = OffsetPiece::AllOf(*target, targetOffset);
    if (pieces.empty() || !pieces.back().IsStraight()) return station;
    const OffsetPiece& last = pieces.back();
    line.GetStationMatchSegment(last.PoseAt(last.Begin()).xy, last.PoseAt(last.End()).xy, station,
                                offset);
    return station;
}

/// Where the skewed line from a pose meets the target's parallel.
std::optional<CDPoint> SkewToTarget(const Pose& pose, CDPoint skew, const CLineInfo* target,
                                    double offset, double fromStation, double toStation) {
    double station = 0.0;
    if (target == nullptr || pose.tangent.IsNull() ||
        !target->GetStationMatchByXyAndAngle(pose.xy, pose.tangent.Rotate(skew), station, offset,
                                             fromStation, toStation)) {
        return {};
    }
    return target->GetXyLineDis(station, offset);
}

/// A chord is settled to this many mm, well inside what its callers are promised.
constexpr double kChordReach = 1e-5;

/// A stretch is passed over when its chords are certain to stay this many mm short of the length.
constexpr double kChordMargin = 1.0;

/// The pieces of the alignment's parallel, one at a time, in the walk's order, for the first place
/// at which the chord from a fixed point of the parallel reaches a length.
///
/// The chord c(s) = |P(s) - P0| to the parallel's point at the element length s changes as
/// c·c' = (1 + turn·κ·d)·(C(s) - P0)·T(s), with C and T the centre line's point and tangent: it has
/// its extremes where the parallel turns back at a cusp, and at the feet of the perpendiculars from
/// P0 on the centre line. Between them it only grows or only shrinks.
class ChordWalk {
public:
    ChordWalk(CDPoint from, double length, double offset)
        : m_from(from), m_length(std::fabs(length)), m_offset(offset), m_forward(length > 0.0) {}

    /// The first element length in a span of a piece at which the chord reaches the length.
    std::optional<double> OnPiece(const CLineSplit& element, Piece piece, Span span) const {
        if (!(span.begin < span.end)) return {};
        const double start = m_forward ? span.begin : span.end;
        // Where the parallel leaps, at a corner or at a step, the chord may reach it at once.
        if (Excess(CentrePose(element, piece, start)) >= 0.0) return start;
        if (IsStraight(piece)) return OnStraight(element, piece, start, span.end - span.begin);
        std::optional<double> found;
        ForEachStretch(element, span, !m_forward, [&](Span stretch, bool turnsFar) {
            if (!found) found = OnStretch(element, stretch, turnsFar);
        });
        return found;
    }

private:
    /// A straight's own pose also at its first point, where a corner's pose is that before it.
    static Pose CentrePose(const CLineSplit& element, Piece piece, double length) {
        if (!IsStraight(piece)) return element.GetPose(length);
        return element.GetStartOfStraight(piece).Ahead(length - element.GetSpan(piece).begin);
    }

    /// How far the chord to the parallel's point at a pose of the centre line reaches past the
    /// length.
    double Excess(const Pose& pose) const {
        return (pose.Offset(m_offset) - m_from).GetLength() - m_length;
    }

    /// On a straight the square of the chord is a quadratic in the distance u walked: the chord
    /// reaches the length where u² + 2 p u + a² = l², with p the start's chord along the walk.
    std::optional<double> OnStraight(const CLineSplit& element, Piece piece, double start,
                                     double room) const {
        const Pose pose = CentrePose(element, piece, start);
        if (pose.tangent.IsNull()) return {};
        const CDPoint chord = pose.Offset(m_offset) - m_from;
        const double p = chord.Dot(m_forward ? pose.tangent : -pose.tangent);
        const double a = chord.GetLength();
        // r² = l² - a² > 0, and u = h - p with h² = p² + r², without overflow or cancellation.
        const double r = std::sqrt(m_length - a) * std::sqrt(m_length + a);
        const double h = std::hypot(p, r);
        const double walked = p > 0.0 ? r * (r / (p + h)) : h - p;
        if (!(walked <= room)) return {};
        return m_forward ? start + walked : start - walked;
    }

    /// On a stretch of curve: the parts between the extremes of the chord, in the walk's order.
    std::optional<double> OnStretch(const CLineSplit& element, Span stretch, bool turnsFar) const {
        const auto excess = [&](double length) { return Excess(element.GetPose(length)); };
        const Pose first = element.GetPose(stretch.begin);
        const Pose last = element.GetPose(stretch.end);
        Sample low{m_forward ? stretch.begin : stretch.end, Excess(m_forward ? first : last)};
        if (low.value >= 0.0) return low.at;
        const double end = m_forward ? stretch.end : stretch.begin;
        const double endValue = Excess(m_forward ? last : first);

        // No chord is longer than the one to an end plus the way along the parallel from there,
        // which is at most the curve's length and the offset times the angle turned.
        const double length = stretch.end - stretch.begin;
        double turned = std::fabs(
            std::atan2(first.tangent.Cross(last.tangent), first.tangent.Dot(last.tangent)));
        if (turnsFar) turned = std::max(turned, length / SharpestRadius(element));
        const double most =
            (low.value + endValue + length + std::fabs(m_offset) * turned) / 2.0 + kChordMargin;
        if (endValue < 0.0 && most < 0.0) return {};
        if (turnsFar) return OnWindingStretch(excess, low, {end, endValue});

        std::vector<double> extremes = element.FindFeet(stretch, m_from, false);
        for (const double foot : element.FindFeet(stretch, m_from, true)) extremes.push_back(foot);
        const auto pose = [&](double length) { return element.GetPose(length); };
        if (const auto cusp = internal::FindCusp(pose, stretch.begin, stretch.end, m_offset)) {
            extremes.push_back(*cusp);
        }
        std::erase_if(extremes,
                      [&](double at) { return !(stretch.begin < at && at < stretch.end); });
        std::sort(extremes.begin(), extremes.end());
        if (!m_forward) std::reverse(extremes.begin(), extremes.end());
        extremes.push_back(end);
        for (const double at : extremes) {
            const Sample high{at, at == end ? endValue : excess(at)};
            if (high.value >= 0.0) return Reach(excess, low, high);
            low = high;
        }
        return {};
    }

    /// A stretch that winds by many turns, which only an absurd curve has, holds too many extremes
    /// to seek: the chord is sampled on parts of it instead, and the first sample that reaches the
    /// length brackets a place where the chord has it, if not always the first.
    template <class Function>
    static std::optional<double> OnWindingStretch(const Function& excess, Sample low, Sample high) {
        constexpr int kParts = 64;
        for (int i = 1; i <= kParts; ++i) {
            const double at = i == kParts ? high.at : low.at + (high.at - low.at) * i / kParts;
            const Sample next{at, i == kParts ? high.value : excess(at)};
            if (next.value >= 0.0) return Reach(excess, low, next);
            low = next;
        }
        return {};
    }

    /// Where the chord, which only grows from `low` to `high`, reaches the length: secant steps,
    /// then halvings, until the chord is within kChordReach or no number lies between.
    template <class Function>
    static double Reach(const Function& excess, Sample low, Sample high) {
        constexpr int kSecantSteps = 8;
        constexpr int kHalvings = 128;
        Sample older = low;
        Sample newer = high;
        for (int step = 0; step < kSecantSteps + kHalvings; ++step) {
            if (high.value <= kChordReach) return high.at;
            if (-low.value <= kChordReach) return low.at;
            double at =
                newer.at - newer.value * (newer.at - older.at) / (newer.value - older.value);
            if (step >= kSecantSteps || !((at - low.at) * (at - high.at) < 0.0)) {
                at = low.at + (high.at - low.at) / 2.0;
            }
            if (at == low.at || at == high.at) break;
            older = newer;
            newer = {at, excess(at)};
            (newer.value < 0.0 ? low : high) = newer;
        }
        return high.at;
    }

    CDPoint m_from;
    double m_length;
    double m_offset;
    bool m_forward;
};

/// The station at which the chord from dSta's point of the parallel first reaches abs(length),
/// walking up the stations for a positive length. The first and the last straight go on without
/// end, so that every walk reaches it.
double ChordEnd(const CLineInfo& line, double station, double length, double offset) {
    const ChordWalk walk(line.GetXyLineDis(station, offset), length, offset);
    const bool forward = length > 0.0;
    const long count = line.m_arrLineSplit.GetSize();
    const long step = forward ? 1 : -1;
    for (long i = line.GetNumberIp(station); 0 <= i && i < count; i += step) {
        const CLineSplit& element = *line.m_arrLineSplit[i];
        const double btc = line.m_dStaBp + element.m_dLenStt;
        const double from = station - btc;
        for (std::size_t k = 0; k < CLineSplit::kPieces.size(); ++k) {
            const Piece piece =
                CLineSplit::kPieces[forward ? k : CLineSplit::kPieces.size() - 1 - k];
            Span span = element.GetSpan(piece);
            if (piece == Piece::kEntryStraight && element.m_pPrev == nullptr) {
                span.begin = -kInfinity;
            } else if (piece == Piece::kExitStraight && element.m_pNext == nullptr) {
                span.end = kInfinity;
            } else if (!IsStraight(piece)) {
                span = CurveOnly(span);
            }
            (forward ? span.begin : span.end) =
                forward ? std::max(span.begin, from) : std::min(span.end, from);
            if (const auto at = walk.OnPiece(element, piece, span)) return btc + *at;
        }
    }
    return kNoStation;
}

}  // namespace

int CLineInfo::GetStationMatchSegment(CDPoint p1, CDPoint p2, double& dSta, double dDis) const {
    if (!internal::IsWithinReach(p1) || !internal::IsWithinReach(p2) ||
        !internal::IsWithinReach(dDis)) {
        dSta = kNoStation;
        return 0;
    }
    if (p1 == p2 || !GetStationMatchByXyAndAngle(p1, (p2 - p1).Unit(), dSta, dDis)) return 0;
    if (IsOnSegment(GetXyLineDis(dSta, dDis), p1, p2)) return 1;
    // The line's nearest crossing may lie behind p1, and another one on the segment.
    const auto station = CrossedParallel(*this, dDis).CrossSegment(p1, p2);
    dSta = station.value_or(dSta);
    return station ? 1 : 0;
}

int CLineInfo::GetStationMatchLine(double dDis, const CLineInfo* pTarget, double dDisTarget,
                                   double& dSta) const {
    if (!internal::IsWithinReach(dDis) || !internal::IsWithinReach(dDisTarget)) {
        dSta = kNoStation;
        return 0;
    }
    const auto crossing = CrossTarget(*this, dDis, pTarget, dDisTarget);
    dSta = crossing ? crossing->station : StationOfMiss(*this, dDis, pTarget, dDisTarget);
    return crossing ? 1 : 0;
}

int CLineInfo::GetAngleMatchLine(double dDis, const CLineInfo* pTarget, double dDisTarget,
                                 CDPoint& vAngle) const {
    if (!internal::IsWithinReach(dDis) || !internal::IsWithinReach(dDisTarget)) return 0;
    const auto crossing = CrossTarget(*this, dDis, pTarget, dDisTarget);
    if (!crossing) return 0;
    vAngle = GetAngleAzimuth(crossing->station).BetweenAngle(crossing->targetTangent).Unit();
    return 1;
}

CDPoint CLineInfo::GetXyMatchLineDis(double dSta, CDPoint vAngle, const CLineInfo* pTarget,
                                     double dDis) const {
    const auto skew = internal::SteadyDirection(vAngle);
    if (!skew || !internal::IsWithinReach(dSta) || !internal::IsWithinReach(dDis)) return {};
    return SkewToTarget(GetPose(dSta), *skew, pTarget, dDis, 0.0, 0.0).value_or(CDPoint());
}

double CLineInfo::GetDisMatchAngByTargetLine(const CLineInfo* pTarget, double dSta, CDPoint vAng,
                                             double dStaStt, double dStaEnd) const {
    const auto skew = internal::SteadyDirection(vAng);
    if (pTarget == this || !skew || !internal::IsWithinReach(dSta)) return 0.0;
    const Pose pose = GetPose(dSta);
    const auto point = SkewToTarget(pose, *skew, pTarget, 0.0, dStaStt, dStaEnd);
    if (!point) return 0.0;
    const double distance = (*point - pose.xy).GetLength();
    return IsRightSide(pose.xy, pose.tangent, *point) ? distance : -distance;
}

double CLineInfo::GetStationBySegment(double dSta, double dLen, double dOffset) const {
    if (!internal::IsWithinReach(dSta) || !internal::IsWithinReach(dLen) ||
        !internal::IsWithinReach(dOffset)) {
        return kNoStation;
    }
    if (dLen == 0.0) return dSta;
    // Without IP the parallel is one straight.
    const double station =
        m_nQtyIp == 0 || !IsBuilt() ? dSta + dLen : ChordEnd(*this, dSta, dLen, dOffset);
    return std::isfinite(station) ? station : kNoStation;
}

}  // namespace kavrel
