/*
 * Builds a line beside an alignment at a linearly changing offset, and cuts it to the part between
 * two skewed ends. The constructor makes one bend per IP; straights and bends are then numbered
 * alternately as stretches, and a mark is a point on one stretch, with its station where that is
 * known. Cut has SkewedEnd find a mark for each end, then Trace walks the stretches between the
 * two and collects pieces. Bends without arc reduce to one corner point, which may also cut into
 * the arcs beside it; CornerAt works it out on first use and keeps it, so both neighbours join at
 * the same point.
 */
#include "kavrel/alignment/internal/extension_line.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "kavrel/alignment/internal/crossing.h"
#include "kavrel/utility/plane/intersections.h"
#include "kavrel/utility/rounding.h"

namespace kavrel::internal {
namespace {

using Mark = ExtensionLine::Mark;
using Piece = ExtensionLine::Piece;

/// How far each coordinate of a square skew may be from (0, 1).
constexpr double kSquareTolerance = 0.00001;

// Straights take the even numbers and bends the odd ones, in order along the line: element 2 has
// its straight at 4 and its bend at 5, and 6 is the straight after it. Halving a number gives a
// bend's own element, but for a straight the element that follows. With n elements the last
// straight is 2n, which has no bend after it.
constexpr long StraightBefore(long element) {
    return 2 * element;
}

constexpr long BendOf(long element) {
    return 2 * element + 1;
}

/// How far a point lies ahead of a pose.
double Ahead(const Pose& pose, CDPoint xy) {
    // Signed along the tangent: negative behind the pose, and blind to any sideways distance.
    return (xy - pose.xy).Dot(pose.tangent);
}

bool IsNearer(CDPoint a, CDPoint b, CDPoint target) {
    return (a - target).GetLength() < (b - target).GetLength();
}

/// Of the stations at which a line crosses a parallel, the one whose point lies nearest.
std::optional<double> Nearest(const TaperedParallel& parallel, const std::vector<double>& stations,
                              CDPoint target) {
    // Stays empty when there are no crossings; of two equally near stations the earlier in the
    // list wins.
    std::optional<double> nearest;
    for (const double station : stations) {
        if (!nearest || IsNearer(parallel.At(station), parallel.At(*nearest), target)) {
            nearest = station;
        }
    }
    return nearest;
}

void KeepNearer(std::optional<Mark>& best, const Mark& mark, CDPoint target) {
    // A point that is not finite must be dropped here, since as the first candidate it would be
    // kept and every later comparison with it would fail.
    if (IsFinite(mark.xy) && (!best || IsNearer(mark.xy, best->xy, target))) best = mark;
}

/// A part of a parallel is told by its stations, which are cheaper than its length.
void AddUnlessEmpty(const Piece& piece, std::vector<Piece>& pieces) {
    const double length =
        piece.curve ? piece.curve->To() - piece.curve->From() : (piece.to - piece.from).GetLength();
    // The finite test also drops an infinite length, which would pass the first comparison.
    if (length > kEndTolerance && std::isfinite(length)) pieces.push_back(piece);
}

/// A station that stands for the corner point of a bend without arc.
double CornerStation(const ExtensionBend& bend) {
    // With the BTC at 1000, an outer corner gets 1000.0005, halfway through its nominal length,
    // while a collapsed bend gets 1000.
    return bend.btc + (bend.IsOuterCorner() ? ExtensionBend::kCornerLength / 2.0 : 0.0);
}

}  // namespace

// The skew is compared as given, without scaling: (0, 2) does not count as square, although
// SkewLine turns it into the same direction.
bool IsSquare(CDPoint skew) {
    return Compare(skew, kSquareSkew, "=", kSquareTolerance);
}

Pose SkewLine(const CLineInfo& line, double station, CDPoint skew) {
    const Pose pose = line.GetPose(station);
    return {pose.xy, pose.tangent.Rotate(skew).Unit()};
}

bool HasOffsetPoint(const CLineInfo& line, const OffsetLaw& law, double station) {
    // A corner cuts into the straights and curves beside it, no further.
    const long index = line.GetNumberIp(station);
    // The bounds keep to existing elements: at index 0 of 5 this looks at 0 and 1. Without any IP
    // the loop does not run and the answer is true.
    for (long i = std::max(index - 1, 0L); i <= std::min(index + 1, line.GetQtyIp() - 1); ++i) {
        const CLineSplit& element = *line.GetLineSplitByIp(i);
        const double btc = line.m_dStaBp + element.m_dLenStt;
        if (ExtensionBend::KindOf(element, btc, law) == ExtensionBend::Kind::kCollapsed) {
            return false;
        }
    }
    return true;
}

double ExtensionLine::Piece::Length() const {
    return curve ? curve->Length() : (to - from).GetLength();
}

ExtensionLine::ExtensionLine(const CLineInfo& line, const OffsetLaw& law)
    : m_line(line), m_law(law) {
    m_bends.reserve(line.GetQtyIp());
    for (long i = 0; i < line.GetQtyIp(); ++i) {
        m_bends.emplace_back(*line.GetLineSplitByIp(i), line.m_dStaBp, law);
    }
    // One empty slot per bend, which CornerAt fills on demand.
    m_corners.resize(m_bends.size());
}

// Null past either end lets callers ask for the neighbours of the first and last element without
// checking the index first.
const ExtensionBend* ExtensionLine::Bend(long index) const {
    return index >= 0 && index < std::ssize(m_bends) ? &m_bends[index] : nullptr;
}

/// A bend without arc keeps its last station, even when the next element begins there.
long ExtensionLine::ElementAt(double station) const {
    const long index = m_line.GetNumberIp(station);
    const ExtensionBend* previous = Bend(index - 1);
    return previous && !previous->IsArc() && station <= previous->etc ? index - 1 : index;
}

ExtensionLine::Corner ExtensionLine::CornerAt(long index) const {
    std::optional<Corner>& corner = m_corners[index];
    if (!corner) corner = FindCorner(index);
    return *corner;
}

// Tries the plain corner first, then an arc on one side, then both arcs against each other. The
// result carries a station for each arc it cuts, which BendEnd and BendStart use to shorten that
// arc.
ExtensionLine::Corner ExtensionLine::FindCorner(long index) const {
    const ExtensionBend& bend = m_bends[index];
    // Parallel offset lines have no crossing, so the offset point at the BTC serves instead.
    const CDPoint corner = bend.corner.value_or(bend.entry.xy);
    const auto arcAt = [&](long i) { return Bend(i) && Bend(i)->IsArc() ? Bend(i) : nullptr; };
    const ExtensionBend* previous = arcAt(index - 1);
    const ExtensionBend* next = arcAt(index + 1);

    // Where the corner uses up the straight to a neighbouring arc, that arc takes its place.
    const auto passesPrevious = [&](CDPoint xy) {
        return previous != nullptr && Ahead(previous->exit, xy) < 0.0;
    };
    const auto passesNext = [&](CDPoint xy) {
        return next != nullptr && Ahead(next->entry, xy) > 0.0;
    };
    if (!passesPrevious(corner) && !passesNext(corner)) return {corner};
    if (passesPrevious(corner)) {
        const TaperedParallel& parallel = previous->parallel;
        // The straight up to the corner is gone, so the previous arc runs directly into the exit
        // line. The crossing nearest the arc's end is taken because the line can meet the parallel
        // more than once.
        const auto station = Nearest(parallel, parallel.Crossings(bend.exit), previous->exit.xy);
        if (station && !passesNext(parallel.At(*station))) return {parallel.At(*station), station};
    }
    if (passesNext(corner)) {
        const TaperedParallel& parallel = next->parallel;
        const auto station = Nearest(parallel, parallel.Crossings(bend.entry), next->entry.xy);
        if (station && !passesPrevious(parallel.At(*station))) {
            return {parallel.At(*station), {}, station};
        }
    }
    // Neither single arc gave a point that respects the other side, so both straights are used up
    // and the two arcs have to meet each other.
    if (previous != nullptr && next != nullptr) {
        std::optional<TaperedParallel::Meeting> nearest;
        for (const auto& meeting : previous->parallel.Crossings(next->parallel)) {
            if (!nearest || IsNearer(previous->parallel.At(meeting.station),
                                     previous->parallel.At(nearest->station), corner)) {
                nearest = meeting;
            }
        }
        if (nearest) {
            return {previous->parallel.At(nearest->station), nearest->station,
                    nearest->otherStation};
        }
    }
    // Without any usable crossing the plain corner stays, with no station, so neither arc is
    // shortened.
    return {corner};
}

// The corner before an arc shortens it only if the trace includes that corner; a trace starting
// later keeps the full arc. The range test also guards the index: for element 0 the previous bend
// would be -1, below any first stretch.
Mark ExtensionLine::BendStart(long index, long firstStretch) const {
    const ExtensionBend& bend = m_bends[index];
    if (!bend.IsArc()) return {BendOf(index), CornerAt(index).xy};
    if (BendOf(index - 1) >= firstStretch && !m_bends[index - 1].IsArc()) {
        const Corner corner = CornerAt(index - 1);
        if (corner.onNext) return {BendOf(index), corner.xy, corner.onNext};
    }
    return {BendOf(index), bend.entry.xy, bend.btc};
}

Mark ExtensionLine::BendEnd(long index, long lastStretch) const {
    const ExtensionBend& bend = m_bends[index];
    if (!bend.IsArc()) return {BendOf(index), CornerAt(index).xy};
    // The last stretch is at most 2n, so this test also fails for the bend after the last element
    // and keeps the index in range.
    if (BendOf(index + 1) <= lastStretch && !m_bends[index + 1].IsArc()) {
        const Corner corner = CornerAt(index + 1);
        if (corner.onPrevious) return {BendOf(index), corner.xy, corner.onPrevious};
    }
    return {BendOf(index), bend.exit.xy, bend.etc};
}

Mark ExtensionLine::OnStretch(long stretch, double station) const {
    return {stretch, m_line.GetXyLineDis(station, m_law.At(station)), station};
}

// Before the BTC the mark is on the straight before the bend, after the bend on the next one. In a
// bend without arc the offset point is replaced by the corner: with the BTC at 1000, station
// 1000.0005 gives the corner.
Mark ExtensionLine::AtStation(double station) const {
    const long index = ElementAt(station);
    const ExtensionBend* bend = Bend(index);
    if (bend == nullptr || station < bend->btc) return OnStretch(StraightBefore(index), station);
    if (station > bend->etc && station >= bend->btc + ExtensionBend::kCornerLength) {
        return OnStretch(StraightBefore(index + 1), station);
    }
    if (bend->IsArc()) return OnStretch(BendOf(index), station);
    return {BendOf(index), CornerAt(index).xy};
}

/// The legs of an outer corner, beyond the offset points of its IP, are pieces of their own.
void ExtensionLine::AddStraight(long stretch, CDPoint from, CDPoint to,
                                std::vector<Piece>& pieces) const {
    const long next = stretch / 2;
    // A straight is credited to the element before it, except the first, which has none and goes
    // to element 0: stretch 4 belongs to element 1.
    long element = std::max(next - 1, 0L);
    const ExtensionBend* before = Bend(next - 1);
    const ExtensionBend* after = Bend(next);
    const bool followsCorner = before && before->IsOuterCorner();
    const auto lineTo = [&](CDPoint xy) {
        // Must be worked out before the exchange below moves the start on to the new point.
        const bool isLeg =
            followsCorner && before->corner == from && Ahead(before->exit, xy) <= 0.0;
        AddUnlessEmpty({stretch, element, std::exchange(from, xy), xy, std::nullopt, isLeg},
                       pieces);
    };
    const auto isOnTheWay = [&](const Pose& pose) {
        // A start that lies on the pose itself passes as well. The piece up to it is then empty
        // and dropped, but the rest is still credited to the right element.
        return Ahead(pose, from) < kEndTolerance && Ahead(pose, to) > 0.0;
    };
    if (followsCorner && isOnTheWay(before->exit)) lineTo(before->exit.xy);
    if (after && after->IsOuterCorner() && isOnTheWay(after->entry)) {
        lineTo(after->entry.xy);
        element = next;
    }
    lineTo(to);
}

/// A mark in a curve has its station; the search is only a safeguard.
double ExtensionLine::StationOf(const Mark& mark) const {
    if (mark.station) return *mark.station;
    double station = m_bends[mark.stretch / 2].btc;
    m_line.GetStationMatchVerticalByXy(mark.xy, station);
    return station;
}

/// A part of a curve is the part of its parallel between the stations of its ends.
void ExtensionLine::AddArc(const Mark& from, const Mark& to, std::vector<Piece>& pieces) const {
    const long element = from.stretch / 2;
    const TaperedParallel& parallel = m_bends[element].parallel;
    const double a = StationOf(from);
    const double b = StationOf(to);
    // Corners cutting in from both sides can leave the ends in reverse order. The piece is then
    // turned round, points and stations together, so that its parallel runs with rising stations.
    if (a <= b) {
        AddUnlessEmpty({from.stretch, element, from.xy, to.xy, parallel.Between(a, b)}, pieces);
    } else {
        AddUnlessEmpty({from.stretch, element, to.xy, from.xy, parallel.Between(b, a)}, pieces);
    }
}

// Each stretch begins where the one before it ended, so the pieces join up. A bend without arc
// adds no piece but still moves the start to its corner.
std::vector<Piece> ExtensionLine::Trace(Mark start, Mark end) const {
    // Only the stretches are compared; two marks on the same straight keep the order they were
    // given in.
    if (start.stretch > end.stretch) std::swap(start, end);
    std::vector<Piece> pieces;
    Mark from = start;
    for (long stretch = start.stretch; stretch <= end.stretch; ++stretch) {
        const long index = stretch / 2;
        const bool isStraight = stretch == StraightBefore(index);
        Mark to = end;
        if (stretch < end.stretch) {
            // Reached only before the last stretch, so a straight here has a bend after it to end
            // at.
            to = isStraight ? BendStart(index, start.stretch) : BendEnd(index, end.stretch);
        }
        if (isStraight) {
            AddStraight(stretch, from.xy, to.xy, pieces);
        } else if (m_bends[index].IsArc()) {
            AddArc(from, to, pieces);
        }
        from = to;
    }
    return pieces;
}

double ExtensionLine::StartStationOf(const Piece& piece) const {
    const ExtensionBend& bend = m_bends[piece.element];
    if (piece.stretch == StraightBefore(piece.element)) return bend.btc;
    if (!bend.IsArc()) return CornerStation(bend);
    const bool isCut = !BendStart(piece.element, 0).station;
    return isCut ? CornerStation(m_bends[piece.element - 1]) : bend.btc;
}

std::vector<Mark> ExtensionLine::Crossings(const Piece& piece, const Pose& line) const {
    std::vector<Mark> marks;
    if (piece.curve) {
        for (const double station : piece.curve->Crossings(line)) {
            // Marks on a curve carry their station, which spares StationOf a search; the mark on a
            // straight below has none.
            marks.push_back({piece.stretch, piece.curve->At(station), station});
        }
    } else if (CDPoint xy; GetXyMatchSegAndLine(piece.from, piece.to, line.xy, line.tangent, xy)) {
        marks.push_back({piece.stretch, xy});
    }
    return marks;
}

// Traces the whole line and takes the crossing nearest the pose's point, from elements in the
// half-open range only. Corners are kept between calls, but the pieces are built anew.
std::optional<Mark> ExtensionLine::Crossing(const Pose& line, IndexRange elements) const {
    std::optional<Mark> best;
    for (const Piece& piece : Trace(Bp(), Ep())) {
        if (piece.element < elements.first || piece.element >= elements.end) continue;
        for (const Mark& mark : Crossings(piece, line)) KeepNearer(best, mark, line.xy);
    }
    return best;
}

std::optional<Mark> ExtensionLine::SkewedEnd(double station, CDPoint skew) const {
    const long index = ElementAt(station);
    if (IsSquare(skew) && HasOffsetPoint(m_line, m_law, station)) {
        const ExtensionBend* bend = Bend(index);
        // Exactly at the BTC of an outer corner the end is the offset point where the leg starts,
        // not the corner that AtStation would give.
        const bool beginsLeg = bend != nullptr && bend->IsOuterCorner() && station == bend->btc;
        return beginsLeg ? OnStretch(StraightBefore(index), station) : AtStation(station);
    }

    const Pose line = SkewLine(m_line, station, skew);
    // The search range is widened so that it includes the station's own element; the end is
    // exclusive, hence index + 1.
    std::optional<Mark> best = Crossing(line, {std::min(m_line.GetSearchIpStt(), index),
                                               std::max(m_line.GetSearchIpEnd(), index + 1)});
    // Offers the point where the skew line meets the extension of an end, provided it lies outward
    // from that end. It replaces a crossing on the line itself only if it is nearer.
    const auto offerBeyond = [&](const Mark& end, CDPoint outward) {
        CDPoint xy;
        if (GetXyMatchLineAndLine(end.xy, outward, line.xy, line.tangent, xy) &&
            Ahead({end.xy, outward}, xy) >= 0.0) {
            KeepNearer(best, {end.stretch, xy}, line.xy);
        }
    };
    const CLineSplit& element = *m_line.GetLineSplitByIp(index);
    const CDPoint entry = element.GetEntryTangent();
    const CDPoint exit = m_bends.empty() ? entry : element.GetExitTangent();
    // Only the first and last elements may reach past the BP and the EP, and a lone element may do
    // both.
    if (element.m_pPrev == nullptr) offerBeyond(Bp(), -m_law.Beside(entry));
    if (element.m_pNext == nullptr) offerBeyond(Ep(), m_law.Beside(exit));
    return best;
}

std::vector<Piece> ExtensionLine::Cut(CDPoint startSkew, CDPoint endSkew) const {
    const auto start = SkewedEnd(m_law.from, startSkew);
    const auto end = SkewedEnd(m_law.to, endSkew);
    // If either skew line misses the extension line, the result is empty rather than a line with
    // one end uncut.
    return start && end ? Trace(*start, *end) : std::vector<Piece>();
}

}  // namespace kavrel::internal
