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

constexpr long StraightBefore(long element) {
    return 2 * element;
}

constexpr long BendOf(long element) {
    return 2 * element + 1;
}

/// How far a point lies ahead of a pose.
double Ahead(const Pose& pose, CDPoint xy) {
    return (xy - pose.xy).Dot(pose.tangent);
}

bool IsNearer(CDPoint a, CDPoint b, CDPoint target) {
    return (a - target).GetLength() < (b - target).GetLength();
}

/// Of the stations at which a line crosses a parallel, the one whose point lies nearest.
std::optional<double> Nearest(const TaperedParallel& parallel, const std::vector<double>& stations,
                              CDPoint target) {
    std::optional<double> nearest;
    for (const double station : stations) {
        if (!nearest || IsNearer(parallel.At(station), parallel.At(*nearest), target)) {
            nearest = station;
        }
    }
    return nearest;
}

void KeepNearer(std::optional<Mark>& best, const Mark& mark, CDPoint target) {
    if (IsFinite(mark.xy) && (!best || IsNearer(mark.xy, best->xy, target))) best = mark;
}

/// A part of a parallel is told by its stations, which are cheaper than its length.
void AddUnlessEmpty(const Piece& piece, std::vector<Piece>& pieces) {
    const double length =
        piece.curve ? piece.curve->To() - piece.curve->From() : (piece.to - piece.from).GetLength();
    if (length > kEndTolerance && std::isfinite(length)) pieces.push_back(piece);
}

/// A station that stands for the corner point of a bend without arc.
double CornerStation(const ExtensionBend& bend) {
    return bend.btc + (bend.IsOuterCorner() ? ExtensionBend::kCornerLength / 2.0 : 0.0);
}

}  // namespace

bool IsSquare(CDPoint skew) {
    return Compare(skew, kSquareSkew, "=", kSquareTolerance);
}

Pose SkewLine(const CLineInfo& line, double station, CDPoint skew) {
    const Pose pose = line.GetPose(station);
    return {pose.xy, pose.tangent.Rotate(skew).Unit()};
}

double ExtensionLine::Piece::Length() const {
    return curve ? curve->Length() : (to - from).GetLength();
}

ExtensionLine::ExtensionLine(const CLineInfo& line, const OffsetLaw& law)
    : m_line(line), m_law(law) {
    m_bends.resize(line.GetQtyIp());
    m_corners.resize(m_bends.size());
}

const ExtensionBend* ExtensionLine::Bend(long index) const {
    if (index < 0 || index >= std::ssize(m_bends)) return nullptr;
    std::optional<ExtensionBend>& bend = m_bends[index];
    if (!bend) bend.emplace(*m_line.GetLineSplitByIp(index), m_line.m_dStaBp, m_law);
    return &*bend;
}

/// A bend without arc keeps its last station, even when the next element begins there.
long ExtensionLine::ElementAt(double station) const {
    const long index = m_line.GetNumberIp(station);
    const ExtensionBend* previous = Bend(index - 1);
    return previous && !previous->IsArc() && station <= previous->etc ? index - 1 : index;
}

const ExtensionLine::Corner& ExtensionLine::CornerAt(long index) const {
    std::optional<Corner>& corner = m_corners[index];
    if (!corner) corner = SearchCorner(index);
    return *corner;
}

ExtensionLine::Corner ExtensionLine::SearchCorner(long index) const {
    const ExtensionBend& bend = *Bend(index);
    const CDPoint corner = bend.corner.value_or(bend.entry.xy);
    const auto arcAt = [&](long i) { return Bend(i) && Bend(i)->IsArc() ? Bend(i) : nullptr; };
    const ExtensionBend* previous = arcAt(index - 1);
    const ExtensionBend* next = arcAt(index + 1);
    const long before = StraightBefore(index);
    const long after = StraightBefore(index + 1);

    // Where the corner uses up the straight to a neighbouring arc, that arc takes its place.
    const auto passesPrevious = [&](CDPoint xy) {
        return previous != nullptr && Ahead(previous->exit, xy) < 0.0;
    };
    const auto passesNext = [&](CDPoint xy) {
        return next != nullptr && Ahead(next->entry, xy) > 0.0;
    };
    // A corner that passes the whole straight to a neighbouring corner cuts that corner off too.
    const auto cornerAt = [&](long i) -> std::optional<Pose> {
        const ExtensionBend* other = Bend(i);
        if (other == nullptr || other->IsArc() || !other->corner) return {};
        return Pose{*other->corner, i < index ? other->entry.tangent : other->exit.tangent};
    };
    if (bend.corner) {
        const auto previousCorner = cornerAt(index - 1);
        if (previousCorner && Ahead({previousCorner->xy, bend.entry.tangent}, corner) < 0.0) {
            if (const auto xy =
                    OnStraightBeside(bend.exit, *previousCorner, Bend(index - 2), true)) {
                return {*xy, {}, {}, StraightBefore(index - 1), after};
            }
        }
        const auto nextCorner = cornerAt(index + 1);
        if (nextCorner && Ahead({nextCorner->xy, bend.exit.tangent}, corner) > 0.0) {
            if (const auto xy = OnStraightBeside(bend.entry, *nextCorner, Bend(index + 2), false)) {
                return {*xy, {}, {}, before, StraightBefore(index + 2)};
            }
        }
    }
    if (!passesPrevious(corner) && !passesNext(corner)) return {corner, {}, {}, before, after};
    if (passesPrevious(corner)) {
        const TaperedParallel& parallel = previous->parallel;
        const auto station = Nearest(parallel, parallel.Crossings(bend.exit), previous->exit.xy);
        if (station && !passesNext(parallel.At(*station))) {
            return {parallel.At(*station), station, {}, BendOf(index - 1), after};
        }
    }
    if (passesNext(corner)) {
        const TaperedParallel& parallel = next->parallel;
        const auto station = Nearest(parallel, parallel.Crossings(bend.entry), next->entry.xy);
        if (station && !passesPrevious(parallel.At(*station))) {
            return {parallel.At(*station), {}, station, before, BendOf(index + 1)};
        }
    }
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
                    nearest->otherStation, BendOf(index - 1), BendOf(index + 1)};
        }
    }
    // A corner that passes a whole arc beside it meets the straight beyond that arc.
    if (passesPrevious(corner) && !passesNext(corner)) {
        if (const auto xy = OnStraightBeside(bend.exit, previous->entry, Bend(index - 2), true)) {
            return {*xy, {}, {}, StraightBefore(index - 1), after};
        }
    }
    if (passesNext(corner) && !passesPrevious(corner)) {
        if (const auto xy = OnStraightBeside(bend.entry, next->exit, Bend(index + 2), false)) {
            return {*xy, {}, {}, before, StraightBefore(index + 2)};
        }
    }
    return {corner, {}, {}, before, after};
}

/// Where one offset line meets the straight that begins (ends) at a pose, before (after) the pose
/// and after (before) the bend beyond it.
std::optional<CDPoint> ExtensionLine::OnStraightBeside(const Pose& own, const Pose& other,
                                                       const ExtensionBend* beyond,
                                                       bool isBefore) const {
    CDPoint xy;
    if (!GetXyMatchLineAndLine(own.xy, own.tangent, other.xy, other.tangent, xy)) return {};
    const double side = isBefore ? -1.0 : 1.0;
    if (side * Ahead(other, xy) < 0.0) return {};
    if (beyond != nullptr && side * Ahead(isBefore ? beyond->exit : beyond->entry, xy) > 0.0) {
        return {};
    }
    return xy;
}

std::optional<Mark> ExtensionLine::SkippingCorner(long stretch) const {
    const long index = stretch / 2;
    for (long k = index - 2; k <= index + 2; ++k) {
        const ExtensionBend* bend = Bend(k);
        if (bend == nullptr || bend->IsArc()) continue;
        const Corner& corner = CornerAt(k);
        if ((corner.before < stretch && stretch < BendOf(k)) ||
            (BendOf(k) < stretch && stretch < corner.after)) {
            return Mark{BendOf(k), corner.xy};
        }
    }
    return {};
}

Mark ExtensionLine::StraightStart(long next) const {
    const ExtensionBend* skipping = Bend(next - 2);
    if (skipping && !skipping->IsArc() && CornerAt(next - 2).after == StraightBefore(next)) {
        return {StraightBefore(next), CornerAt(next - 2).xy};
    }
    return BendEnd(next - 1, LastStretch());
}

Mark ExtensionLine::StraightEnd(long next) const {
    const ExtensionBend* skipping = Bend(next + 1);
    if (skipping && !skipping->IsArc() && CornerAt(next + 1).before == StraightBefore(next)) {
        return {StraightBefore(next), CornerAt(next + 1).xy};
    }
    return BendStart(next, 0);
}

Mark ExtensionLine::BendStart(long index, long firstStretch) const {
    const ExtensionBend& bend = *Bend(index);
    if (!bend.IsArc()) return {BendOf(index), CornerAt(index).xy};
    if (BendOf(index - 1) >= firstStretch && !Bend(index - 1)->IsArc()) {
        const Corner corner = CornerAt(index - 1);
        if (corner.onNext) return {BendOf(index), corner.xy, corner.onNext};
    }
    return {BendOf(index), bend.entry.xy, bend.btc};
}

Mark ExtensionLine::BendEnd(long index, long lastStretch) const {
    const ExtensionBend& bend = *Bend(index);
    if (!bend.IsArc()) return {BendOf(index), CornerAt(index).xy};
    if (BendOf(index + 1) <= lastStretch && !Bend(index + 1)->IsArc()) {
        const Corner corner = CornerAt(index + 1);
        if (corner.onPrevious) return {BendOf(index), corner.xy, corner.onPrevious};
    }
    return {BendOf(index), bend.exit.xy, bend.etc};
}

Mark ExtensionLine::OnStretch(long stretch, double station) const {
    return {stretch, m_line.GetXyLineDis(station, m_law.At(station)), station};
}

/// A point of a straight between two bends lies on the line unless a corner cuts it off: the
/// straight runs from where the bend before it ends to where the bend after it begins.
Mark ExtensionLine::OnStraight(long next, double station) const {
    const Mark mark = OnStretch(StraightBefore(next), station);
    if (const auto skipping = SkippingCorner(mark.stretch)) return *skipping;
    const ExtensionBend* before = Bend(next - 1);
    const ExtensionBend* after = Bend(next);
    const CDPoint tangent =
        after ? after->element.GetEntryTangent() : before->element.GetExitTangent();
    const CDPoint along = m_law.Beside(tangent);
    if (before) {
        const Mark start = StraightStart(next);
        if (Ahead({start.xy, along}, mark.xy) < 0.0) return start;
    }
    if (after) {
        const Mark end = StraightEnd(next);
        if (Ahead({end.xy, along}, mark.xy) > 0.0) return end;
    }
    return mark;
}

Mark ExtensionLine::AtStation(double station) const {
    const long index = ElementAt(station);
    const ExtensionBend* bend = Bend(index);
    if (bend == nullptr) return OnStretch(StraightBefore(index), station);
    // The offset point at the IP station of an outer corner is the end of its first leg.
    if (station < bend->btc || (bend->IsOuterCorner() && station == bend->btc)) {
        return OnStraight(index, station);
    }
    if (station > bend->etc && station >= bend->btc + ExtensionBend::kCornerLength) {
        return OnStraight(index + 1, station);
    }
    if (const auto skipping = SkippingCorner(BendOf(index))) return *skipping;
    if (!bend->IsArc()) return {BendOf(index), CornerAt(index).xy};
    // Where a corner beside the curve cuts into its parallel, the arc begins or ends there.
    const Mark start = BendStart(index, 0);
    if (start.station && station < *start.station) return start;
    const Mark end = BendEnd(index, LastStretch());
    if (end.station && station > *end.station) return end;
    return OnStretch(BendOf(index), station);
}

/// The legs of an outer corner, beyond the offset points of its IP, are pieces of their own.
void ExtensionLine::AddStraight(long stretch, CDPoint from, CDPoint to,
                                std::vector<Piece>& pieces) const {
    const long next = stretch / 2;
    long element = std::max(next - 1, 0L);
    const ExtensionBend* before = Bend(next - 1);
    const ExtensionBend* after = Bend(next);
    const bool followsCorner = before && before->IsOuterCorner();
    const auto lineTo = [&](CDPoint xy) {
        const bool isLeg =
            followsCorner && before->corner == from && Ahead(before->exit, xy) <= 0.0;
        AddUnlessEmpty({stretch, element, std::exchange(from, xy), xy, std::nullopt, isLeg},
                       pieces);
    };
    const auto isOnTheWay = [&](const Pose& pose) {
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
    double station = Bend(mark.stretch / 2)->btc;
    m_line.GetStationMatchVerticalByXy(mark.xy, station);
    return station;
}

/// A part of a curve is the part of its parallel between the stations of its ends.
void ExtensionLine::AddArc(const Mark& from, const Mark& to, std::vector<Piece>& pieces) const {
    const long element = from.stretch / 2;
    const TaperedParallel& parallel = Bend(element)->parallel;
    const double a = StationOf(from);
    const double b = StationOf(to);
    if (a <= b) {
        AddUnlessEmpty({from.stretch, element, from.xy, to.xy, parallel.Between(a, b)}, pieces);
    } else {
        AddUnlessEmpty({from.stretch, element, to.xy, from.xy, parallel.Between(b, a)}, pieces);
    }
}

std::vector<Piece> ExtensionLine::Trace(Mark start, Mark end) const {
    if (start.stretch > end.stretch) std::swap(start, end);
    std::vector<Piece> pieces;
    Mark from = start;
    for (long stretch = start.stretch; stretch <= end.stretch;) {
        const long index = stretch / 2;
        const bool isStraight = stretch == StraightBefore(index);
        long next = stretch + 1;
        Mark to = end;
        if (stretch < end.stretch) {
            to = isStraight ? BendStart(index, start.stretch) : BendEnd(index, end.stretch);
            // A corner that cuts off the whole bend after this straight, and the straights
            // beside a corner that cuts off the whole bend after it.
            const ExtensionBend* skipping = Bend(index + 1);
            if (isStraight && skipping && !skipping->IsArc() && BendOf(index + 1) <= end.stretch &&
                CornerAt(index + 1).before == stretch) {
                to = {stretch, CornerAt(index + 1).xy};
                next = BendOf(index + 1);
            } else if (!isStraight && !Bend(index)->IsArc() &&
                       CornerAt(index).after > stretch + 2 &&
                       CornerAt(index).after <= end.stretch) {
                next = CornerAt(index).after;
            }
        }
        if (isStraight) {
            AddStraight(stretch, from.xy, to.xy, pieces);
        } else if (Bend(index)->IsArc()) {
            AddArc(from, to, pieces);
        }
        from = to;
        stretch = next;
    }
    return pieces;
}

double ExtensionLine::StartStationOf(const Piece& piece) const {
    const ExtensionBend& bend = *Bend(piece.element);
    if (piece.stretch == StraightBefore(piece.element)) return bend.btc;
    if (!bend.IsArc()) return CornerStation(bend);
    const bool isCut = !BendStart(piece.element, 0).station;
    return isCut ? CornerStation(*Bend(piece.element - 1)) : bend.btc;
}

std::vector<Mark> ExtensionLine::Crossings(const Piece& piece, const Pose& line) const {
    std::vector<Mark> marks;
    if (piece.curve) {
        for (const double station : piece.curve->Crossings(line)) {
            marks.push_back({piece.stretch, piece.curve->At(station), station});
        }
    } else if (CDPoint xy; GetXyMatchSegAndLine(piece.from, piece.to, line.xy, line.tangent, xy)) {
        marks.push_back({piece.stretch, xy});
    }
    return marks;
}

std::optional<Mark> ExtensionLine::Crossing(const Pose& line, IndexRange elements) const {
    std::optional<Mark> best;
    for (const Piece& piece : Trace(Bp(), Ep())) {
        if (piece.element < elements.first || piece.element >= elements.end) continue;
        for (const Mark& mark : Crossings(piece, line)) KeepNearer(best, mark, line.xy);
    }
    return best;
}

std::optional<Mark> ExtensionLine::SkewedEnd(double station, CDPoint skew) const {
    if (IsSquare(skew)) return AtStation(station);
    const long index = ElementAt(station);

    const Pose line = SkewLine(m_line, station, skew);
    std::optional<Mark> best = Crossing(line, {std::min(m_line.GetSearchIpStt(), index),
                                               std::max(m_line.GetSearchIpEnd(), index + 1)});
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
    if (element.m_pPrev == nullptr) offerBeyond(Bp(), -m_law.Beside(entry));
    if (element.m_pNext == nullptr) offerBeyond(Ep(), m_law.Beside(exit));
    return best;
}

std::vector<Piece> ExtensionLine::Cut(CDPoint startSkew, CDPoint endSkew) const {
    return Cut(m_law.from, m_law.to, startSkew, endSkew);
}

std::vector<Piece> ExtensionLine::Cut(double from, double to, CDPoint startSkew,
                                      CDPoint endSkew) const {
    const auto start = SkewedEnd(from, startSkew);
    const auto end = SkewedEnd(to, endSkew);
    return start && end ? Trace(*start, *end) : std::vector<Piece>();
}

double ExtensionLine::Length(double from, double to) const {
    double sum = 0.0;
    for (const Piece& piece : Trace(AtStation(from), AtStation(to))) sum += piece.Length();
    return sum;
}

}  // namespace kavrel::internal
