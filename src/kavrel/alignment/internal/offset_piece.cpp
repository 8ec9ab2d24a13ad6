#include "kavrel/alignment/internal/offset_piece.h"

#include <algorithm>
#include <cmath>

#include "kavrel/alignment/internal/crossing.h"
#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/line_info.h"

namespace kavrel::internal {
namespace {

using Piece = CLineSplit::Piece;

/// A stretch of this many mm runs parallel to a figure at most once, so it crosses it at most
/// twice. The halvings get there from 2 km; a longer piece keeps longer stretches.
constexpr double kShortStretch = 500.0;
constexpr int kMaxHalvings = 12;

/// Keeps a crossing at the very end of a stretch inside its disc, in mm.
constexpr double kDiscMargin = 1.0;

/// In mm. No disc would spare a search any stretch of a transition that is larger than this, nor of
/// parallels further out, which all lie as good as on one circle.
constexpr double kMapWidth = 1e9;

CLineSplit::Span SpanOf(const CLineSplit& element, Piece piece) {
    // An alignment without IP is one entry straight, which ends at what its element calls the IP.
    if (element.m_pLineInfo->GetQtyIp() != 0) return element.GetSpan(piece);
    const double length = (element.m_xyIp - element.m_xyPrev).GetLength();
    return {0.0, piece == Piece::kEntryStraight ? length : 0.0};
}

}  // namespace

IndexRange SearchedElements(const CLineInfo& line) {
    if (!line.IsBuilt()) return {0, 0};
    if (line.GetQtyIp() == 0) return {0, 1};
    return {line.GetSearchIpStt(), std::min(line.GetSearchIpEnd(), line.GetQtyIp())};
}

OffsetPiece::OffsetPiece(const CLineSplit& element, Piece piece, double offset)
    : m_element(&element),
      m_piece(piece),
      m_offset(offset),
      m_span(SpanOf(element, piece)),
      m_whole(Between(m_span.begin, m_span.end)) {}

std::vector<OffsetPiece> OffsetPiece::AllOf(const CLineInfo& line, double offset) {
    std::vector<OffsetPiece> pieces;
    const auto [first, end] = SearchedElements(line);
    for (long i = first; i < end; ++i) {
        for (const Piece kind : CLineSplit::kPieces) {
            const OffsetPiece piece(*line.GetLineSplitByIp(i), kind, offset);
            if (!piece.IsEmpty()) pieces.push_back(piece);
        }
    }
    return pieces;
}

bool OffsetPiece::IsEmpty() const {
    if (!(Begin() < End())) return true;
    if (IsCircle()) return !(Radius() > 0.0);
    return !IsStraight() && !(std::fabs(m_offset) <= kMapWidth &&
                              2.0 * m_whole.radius <= kMapWidth && MostTurn() <= kMostTurn);
}

double OffsetPiece::MostTurn() const {
    const CLineSplit& element = *m_element;
    const double sharpest =
        element.IsTypeComplexLine_Split() ? std::min(element.m_dR, element.m_dR2) : element.m_dR;
    // The curvature is at most 1 / sharpest, so the turn at most the length over it.
    return (End() - Begin()) / std::fabs(sharpest);
}

bool OffsetPiece::IsStraight() const {
    return m_piece == Piece::kEntryStraight || m_piece == Piece::kExitStraight;
}

double OffsetPiece::StationAt(double length) const {
    return m_element->m_pLineInfo->m_dStaBp + m_element->m_dLenStt + length;
}

Pose OffsetPiece::CentrePoseAt(double length) const {
    return IsStraight() ? m_element->GetStartOfStraight(m_piece).Ahead(length - Begin())
                        : m_element->GetPose(length);
}

Pose OffsetPiece::PoseAt(double length) const {
    const Pose pose = CentrePoseAt(length);
    return {pose.Offset(m_offset), pose.tangent};
}

double OffsetPiece::Nearest(CDPoint xy) const {
    NearestCandidate nearest(xy);
    const auto offer = [&](double length) { nearest.Offer(length, PoseAt(length).xy); };
    if (IsStraight()) {
        const Pose start = PoseAt(Begin());
        const double foot = Begin() + (xy - start.xy).Dot(start.tangent);
        if (Begin() < foot && foot < End()) offer(foot);
    } else if (const auto foot = m_element->FindFoot(m_piece, xy)) {
        offer(*foot);
    }
    OfferFeetBeyondCentres(xy, offer);
    offer(Begin());
    offer(End());
    return nearest.Best().value_or(Begin());
}

// Inside a transition and further from it than a radius of curvature, its parallel lies
// beyond the centres of curvature and runs back: a point there nearest to xy lies on the
// normal of a point of the centre line farthest from xy. Where the parallel turns back, at a
// cusp, it may lie nearest too, and before the cusp each foot of the centre line counts.
void OffsetPiece::OfferFeetBeyondCentres(CDPoint xy,
                                         const std::function<void(double)>& offer) const {
    if (IsStraight() || IsCircle() || !(Turn() * m_offset < 0.0)) return;
    const double step = std::min(kRunStep, (End() - Begin()) / 4.0);
    const auto runsBack = [&](double from) {
        const Pose a = PoseAt(from);
        const Pose b = PoseAt(from + step);
        return (b.xy - a.xy).Dot(a.tangent + b.tangent) < 0.0;
    };
    const bool backFirst = runsBack(Begin() + step);
    const bool backLast = runsBack(End() - 2.0 * step);
    if (backFirst || backLast) {
        CLineSplit::Span beyond{Begin(), End()};
        const auto centrePose = [&](double length) { return CentrePoseAt(length); };
        const auto cusp =
            backFirst == backLast ? std::nullopt : FindCusp(centrePose, Begin(), End(), m_offset);
        if (cusp) {
            offer(*cusp);
            (backFirst ? beyond.end : beyond.begin) = *cusp;
            const CLineSplit::Span before =
                backFirst ? CLineSplit::Span{*cusp, End()} : CLineSplit::Span{Begin(), *cusp};
            for (const double foot : m_element->FindFeet(before, xy, false)) offer(foot);
        }
        for (const double foot : m_element->FindFeet(beyond, xy, true)) offer(foot);
    }
}

std::optional<double> OffsetPiece::Locate(CDPoint xy) const {
    const double length = Nearest(xy);
    return Coincide(PoseAt(length).xy, xy) ? std::optional(length) : std::nullopt;
}

OffsetPiece::Stretch OffsetPiece::Between(double begin, double end) const {
    const Pose first = PoseAt(begin);
    const Pose last = PoseAt(end);
    // No point of a curve is further from the middle of its chord than half the curve's length.
    // The parallel is longer than the centre line by at most the offset times the angle turned.
    const double turned = kPi / 2.0 * (last.tangent - first.tangent).GetLength();
    const double length = end - begin + std::fabs(m_offset) * turned;
    const double chord = (last.xy - first.xy).GetLength();
    return {begin, end, (first.xy + last.xy) / 2.0, std::max(length, chord) / 2.0 + kDiscMargin};
}

bool OffsetPiece::MayMeet(const OffsetPiece& other) const {
    const double apart = (m_whole.centre - other.m_whole.centre).GetLength();
    return apart <= m_whole.radius + other.m_whole.radius;
}

bool OffsetPiece::MayMeet(CDPoint from, CDPoint to) const {
    const CDPoint along = to - from;
    const double squared = along.Dot(along);
    const double t =
        squared > 0.0 ? std::clamp((m_whole.centre - from).Dot(along) / squared, 0.0, 1.0) : 0.0;
    // No number fails no test, so that a piece or a segment of none is still searched.
    return !((m_whole.centre - (from + t * along)).GetLength() > m_whole.radius);
}

namespace {

/// Whether two elements have one curve.
bool AreAlike(const CLineSplit& a, const CLineSplit& b) {
    if (&a == &b) return true;
    return a.GetType() == b.GetType() && a.GetTurn() == b.GetTurn() && a.m_xyBtc == b.m_xyBtc &&
           a.m_xyBc == b.m_xyBc && a.m_xyEc == b.m_xyEc && a.m_xyEtc == b.m_xyEtc &&
           a.m_xyCenter == b.m_xyCenter && a.m_dR == b.m_dR && a.m_dR2 == b.m_dR2 &&
           a.m_dL1 == b.m_dL1 && a.m_dLc == b.m_dLc && a.m_dL2 == b.m_dL2 &&
           a.m_dACpx == b.m_dACpx && a.m_dParabolaFactor == b.m_dParabolaFactor &&
           a.GetCantHeightMax() == b.GetCantHeightMax();
}

}  // namespace

bool OffsetPiece::RunsBeside(const OffsetPiece& other) const {
    if (IsStraight() || IsCircle() || m_piece != other.m_piece || m_offset == other.m_offset ||
        !(Begin() == other.Begin() && End() == other.End()) ||
        !AreAlike(*m_element, *other.m_element)) {
        return false;
    }
    const CLineSplit& element = *m_element;
    const double sharpest =
        element.IsTypeComplexLine_Split() ? std::min(element.m_dR, element.m_dR2) : element.m_dR;
    const double nearest = std::max(std::fabs(m_offset), std::fabs(other.m_offset));
    return nearest < sharpest / 2.0 && MostTurn() < kPi;
}

std::optional<double> OffsetPiece::FirstCrossing(const Figure& figure,
                                                 const std::function<bool(CDPoint)>& accepts,
                                                 const std::optional<Disc>& within) const {
    return Search(m_whole, 0, figure, accepts, within);
}

std::optional<double> OffsetPiece::FirstCrossingWithin(double begin, double end,
                                                       const Figure& figure) const {
    if (!(begin < end)) return {};
    return Search(Between(begin, end), 0, figure, {}, {});
}

std::optional<double> OffsetPiece::Search(const Stretch& stretch, int halvings,
                                          const Figure& figure,
                                          const std::function<bool(CDPoint)>& accepts,
                                          const std::optional<Disc>& within) const {
    if (within && (stretch.centre - within->centre).GetLength() > stretch.radius + within->radius) {
        return {};
    }
    if (!((figure(stretch.centre).xy - stretch.centre).GetLength() <= stretch.radius)) return {};
    const double middle = stretch.begin + (stretch.end - stretch.begin) / 2.0;
    if (stretch.end - stretch.begin > kShortStretch && halvings < kMaxHalvings &&
        stretch.begin < middle && middle < stretch.end) {
        const auto found =
            Search(Between(stretch.begin, middle), halvings + 1, figure, accepts, within);
        return found ? found
                     : Search(Between(middle, stretch.end), halvings + 1, figure, accepts, within);
    }

    const auto relativePose = [&](double length) {
        const Pose pose = PoseAt(length);
        const Pose base = figure(pose.xy);
        return Pose{(pose.xy - base.xy).RotateInv(base.tangent),
                    pose.tangent.RotateInv(base.tangent)};
    };
    // Seen from its nearest pose the figure is the x axis. A crossing of that axis away from the
    // origin lies beyond the figure's end, or in a step of either curve. Where the parallel turns
    // back, the side of the axis on which it lies may turn too.
    std::optional<double> found;
    const auto search = [&](double begin, double end) {
        ForEachCrossing(relativePose, begin, end, 0.0, {}, {1.0, 0.0}, [&](double at) {
            if (!found && Coincide(relativePose(at).xy, {}) &&
                (!accepts || accepts(PoseAt(at).xy))) {
                found = at;
            }
        });
    };
    const auto centrePose = [&](double length) { return CentrePoseAt(length); };
    if (const auto cusp = FindCusp(centrePose, stretch.begin, stretch.end, m_offset)) {
        search(stretch.begin, *cusp);
        search(*cusp, stretch.end);
    } else {
        search(stretch.begin, stretch.end);
    }
    return found;
}

}  // namespace kavrel::internal
