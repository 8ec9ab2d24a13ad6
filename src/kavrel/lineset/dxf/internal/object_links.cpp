#include "kavrel/lineset/dxf/internal/object_links.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "kavrel/drawiface/entity/curves.h"
#include "kavrel/utility/rounding.h"

namespace kavrel::internal {
namespace {

/// In drawing units: the gap that rounding to three decimals leaves between two ends.
constexpr double kTouchTolerance = 0.001;

/// How far around an end the grid is searched. Twice the tolerance is safe from any rounding.
constexpr double kSearchReach = 2.0 * kTouchTolerance;

/// Wide enough for most searches to stay in one cell, and too narrow to hold several joints.
constexpr double kCellSize = 1.0 / 16.0;

/// The most slack of an end that the grid finds; ends with more are looked at one by one.
constexpr double kGridSlack = kCellSize;

/// Keeps the number of a cell, and its successor, within a long.
constexpr double kOutermostCell = 1e18;

/// In degrees. No arc is made with a wider sweep, so one that has it is damaged.
constexpr double kFullTurn = 360.0;

constexpr int kNoSlot = -1;

/// Angles with more decimals than this, or that no such number of them gives, are as good as
/// exact.
constexpr int kMostAngleDecimals = 9;
/// In degrees: what a few steps of arithmetic add to an angle below a whole turn.
constexpr double kAngleNoise = 1e-10;

/// The fewest decimals that give the angle; more than kMostAngleDecimals when none do.
int DecimalsOf(double degrees) {
    int decimals = 0;
    for (double scale = 1.0; decimals <= kMostAngleDecimals; ++decimals, scale *= 10.0) {
        const double scaled = degrees * scale;
        if (std::fabs(scaled - std::round(scaled)) <= kAngleNoise * scale) break;
    }
    return decimals;
}

/// In degrees: half a unit of the last decimal of the angles of an arc, as a file writes them. A
/// writer gives both angles the same decimals, so the angle with more tells them. An arc in whole
/// degrees has exact angles.
double AngleRounding(const CObArc& arc) {
    const int decimals =
        std::max(DecimalsOf(arc.m_dAngStt), DecimalsOf(arc.m_dAngStt + arc.m_dAngSweep));
    if (decimals == 0 || decimals > kMostAngleDecimals) return 0.0;
    return 0.5 * std::pow(10.0, -decimals);
}

double Chebyshev(const CDPoint& a, const CDPoint& b) {
    return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

/// Whether an object with these ends is drawn on top of another. The two halves of a circle share
/// their centre, radius and ends, but lie on opposite sides of their chord.
bool IsDrawnAgain(const CDrawObject* object, const Ends& ends, const CDrawObject* other,
                  const Ends& otherEnds) {
    if (object->GetEttKind() != other->GetEttKind()) return false;
    const bool isSameWay = ends.start == otherEnds.start && ends.end == otherEnds.end;
    if (!isSameWay && !(ends.start == otherEnds.end && ends.end == otherEnds.start)) return false;
    if (object->GetEttKind() != ETT_ARC) return true;

    const auto& arc = static_cast<const CObArc&>(*object);
    const auto& otherArc = static_cast<const CObArc&>(*other);
    const auto middle = [](const CObArc& of) {
        return GetAngVecByRadian(ToRadian(of.m_dAngStt + of.m_dAngSweep / 2.0));
    };
    return CDPoint(arc.m_xyzCenter) == CDPoint(otherArc.m_xyzCenter) &&
           arc.m_dRadius == otherArc.m_dRadius && middle(arc).Dot(middle(otherArc)) > 0.0;
}

}  // namespace

bool Ends::IsStartNearer(const CDPoint& point) const {
    return Chebyshev(point, start) <= Chebyshev(point, end);
}

CDPoint Ends::Opposite(const CDPoint& entry) const {
    return IsStartNearer(entry) ? end : start;
}

std::optional<Ends> EndsOf(const CDrawObject* object) {
    if (object == nullptr) return std::nullopt;
    std::optional<Ends> ends;
    if (object->GetEttKind() == ETT_LINE) {
        const auto& line = static_cast<const CObLine&>(*object);
        ends = Ends{line.m_xyzStt, line.m_xyzEnd};
        ends->isShort = Touches(ends->start, ends->end);
    } else if (object->GetEttKind() == ETT_ARC) {
        const auto& arc = static_cast<const CObArc&>(*object);
        if (std::fabs(arc.m_dAngSweep) > kFullTurn) return std::nullopt;
        ends = Ends{arc.GetXyStt(), arc.GetXyEnd(), arc.m_dRadius * ToRadian(AngleRounding(arc))};
        const double length = arc.m_dRadius * ToRadian(std::fabs(arc.m_dAngSweep));
        ends->isShort = !(length > kTouchTolerance);
    }
    const bool isFinite =
        ends && IsFinite(ends->start) && IsFinite(ends->end) && std::isfinite(ends->slack);
    return isFinite ? ends : std::nullopt;
}

bool Touches(const CDPoint& a, const CDPoint& b, double slack) {
    return Chebyshev(a, b) <= kTouchTolerance + slack;
}

std::pair<double, double> LowerLeft(const std::optional<Ends>& ends) {
    if (!ends) return {0.0, 0.0};
    return std::min(std::pair(ends->start.x, ends->start.y), std::pair(ends->end.x, ends->end.y));
}

ObjectLinks::Cell ObjectLinks::CellOf(const CDPoint& point) {
    // Round coordinates are the usual ones, so they lie in the middle of a cell.
    const auto number = [](double d) {
        const double cell = std::floor(d / kCellSize + 0.5);
        return Truncate<long>(std::clamp(cell, -kOutermostCell, kOutermostCell));
    };
    return {number(point.x), number(point.y)};
}

std::size_t ObjectLinks::BucketOf(const Cell& cell) const {
    // Multiplicative hashing by 2^64 / golden ratio; the upper half has the well-mixed bits.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
    const std::uint64_t mixed = std::rotl(cell.column * kMultiplier, 32) ^ cell.row;
    return (mixed * kMultiplier >> 32) & (m_buckets.size() - 1);
}

void ObjectLinks::AddSlot(const CDPoint& point, double slack, int entry, bool isStart) {
    int& first = m_buckets[BucketOf(CellOf(point))];
    m_slots.push_back({point, slack, entry, isStart, first});
    first = static_cast<int>(m_slots.size()) - 1;
    if (slack > kGridSlack) {
        m_wideSlots.push_back(first);
    } else {
        m_mostGridSlack = std::max(m_mostGridSlack, slack);
    }
}

void ObjectLinks::VisitSlotsTouching(const CDPoint& point, double slack, auto visit) const {
    const double reach = kSearchReach + slack + m_mostGridSlack;
    const Cell low = CellOf(point - CDPoint(reach, reach));
    const Cell high = CellOf(point + CDPoint(reach, reach));
    const auto isTouching = [&](const Slot& slot) {
        return Touches(slot.point, point, slot.slack + slack);
    };
    // Where the slack of an arc makes the search wider than the list, each end is looked at once.
    const double columns = static_cast<double>(high.column - low.column) + 1.0;
    const double rows = static_cast<double>(high.row - low.row) + 1.0;
    if (columns * rows > static_cast<double>(m_slots.size())) {
        for (const Slot& slot : m_slots) {
            if (isTouching(slot)) visit(slot);
        }
        return;
    }
    for (Cell cell = low; cell.column <= high.column; ++cell.column) {
        for (cell.row = low.row; cell.row <= high.row; ++cell.row) {
            for (int i = m_buckets[BucketOf(cell)]; i != kNoSlot; i = m_slots[i].next) {
                // Two of these cells may share a bucket, and no end may count twice.
                const Slot& slot = m_slots[i];
                if (slot.slack <= kGridSlack && isTouching(slot) && CellOf(slot.point) == cell) {
                    visit(slot);
                }
            }
        }
    }
    for (const int i : m_wideSlots) {
        if (isTouching(m_slots[i])) visit(m_slots[i]);
    }
}

void ObjectLinks::VisitLinks(const CDrawObject* object, const std::optional<Ends>& ends,
                             auto visit) const {
    if (!ends) return;
    if (ends->isShort) return;
    for (const bool isStart : {true, false}) {
        const CDPoint ownEnd = isStart ? ends->start : ends->end;
        VisitSlotsTouching(ownEnd, ends->slack, [&](const Slot& slot) {
            const Entry& other = m_entries[slot.entry];
            // Copies have no slots, so no link leads to one.
            if (other.isTaken || other.object == object) return;
            // Like ends come before unlike ones, and the own start before the own end.
            const int rank = (slot.isStart == isStart ? 0 : 2) + (isStart ? 0 : 1);
            visit(Link{slot.entry, rank, ownEnd});
        });
    }
}

ObjectLinks::ObjectLinks(const CPtrList& objects) {
    const std::size_t count = objects.GetCount();
    m_entries.reserve(count);
    m_slots.reserve(2 * count);
    m_buckets.assign(std::bit_ceil(2 * count), kNoSlot);
    for (POSITION next = objects.GetHeadPosition(); next != nullptr;) {
        const POSITION position = next;
        auto* object = static_cast<CDrawObject*>(objects.GetNext(next));
        const std::optional<Ends> ends = EndsOf(object);
        const int entry = static_cast<int>(m_entries.size());
        m_entries.push_back({object, position, ends, /*links=*/0, /*isTaken=*/false,
                             /*isPassedOver=*/false, /*copies=*/{}});
        if (!ends) continue;
        if (ends->isShort) {
            m_entries[entry].isPassedOver = true;
        } else if (const std::optional<int> original = OriginalOf(object, *ends)) {
            m_entries[*original].copies.push_back(entry);
            m_entries[entry].isPassedOver = true;
        } else {
            AddSlot(ends->start, ends->slack, entry, /*isStart=*/true);
            AddSlot(ends->end, ends->slack, entry, /*isStart=*/false);
        }
    }
    for (int i = 0; i < objects.GetCount(); ++i) {
        Entry& entry = m_entries[i];
        if (entry.isPassedOver) continue;
        VisitLinks(entry.object, entry.ends, [&](const Link&) { ++entry.links; });
        Enqueue(i);
    }
}

std::optional<int> ObjectLinks::OriginalOf(const CDrawObject* object, const Ends& ends) const {
    std::optional<int> original;
    VisitSlotsTouching(ends.start, 0.0, [&](const Slot& slot) {
        const Entry& other = m_entries[slot.entry];
        if (!original && IsDrawnAgain(object, ends, other.object, *other.ends)) {
            original = slot.entry;
        }
    });
    return original;
}

long ObjectLinks::CountLinks(const CDrawObject* object, CDPoint& link) const {
    long count = 0;
    std::optional<Link> last;
    VisitLinks(object, EndsOf(object), [&](const Link& found) {
        ++count;
        if (!last || *last < found) last = found;
    });
    if (last) link = last->ownEnd;
    return count;
}

std::optional<ObjectLinks::Link> ObjectLinks::FirstLink(const CDrawObject* object) const {
    std::optional<Link> first;
    VisitLinks(object, EndsOf(object), [&](const Link& found) {
        if (!first || found < *first) first = found;
    });
    return first;
}

CDrawObject* ObjectLinks::FindLinked(const CDrawObject* object, CDPoint& link) const {
    const std::optional<Link> first = FirstLink(object);
    if (!first) return nullptr;
    link = first->ownEnd;
    return m_entries[first->entry].object;
}

CDrawObject* ObjectLinks::TakeLinked(const CDrawObject* object, CDPoint& link) {
    const std::optional<Link> first = FirstLink(object);
    if (!first) return nullptr;
    link = first->ownEnd;
    return Take(first->entry);
}

CDrawObject* ObjectLinks::TakeIsolated() {
    return TakeFirst(m_isolated, 0);
}

CDrawObject* ObjectLinks::TakeChainEnd(CDPoint& link) {
    CDrawObject* object = TakeFirst(m_chainEnds, 1);
    CountLinks(object, link);
    return object;
}

void ObjectLinks::RemoveTakenFrom(CPtrList& objects) const {
    for (const Entry& entry : m_entries) {
        if (entry.isTaken) objects.RemoveAt(entry.position);
    }
}

void ObjectLinks::Enqueue(int entry) {
    const long links = m_entries[entry].links;
    if (links > 1) return;
    (links == 0 ? m_isolated : m_chainEnds).emplace(LowerLeft(m_entries[entry].ends), entry);
}

CDrawObject* ObjectLinks::Take(int entry) {
    Entry& taken = m_entries[entry];
    taken.isTaken = true;
    for (const int copy : taken.copies) m_entries[copy].isTaken = true;
    VisitLinks(taken.object, taken.ends, [this](const Link& link) {
        --m_entries[link.entry].links;
        Enqueue(link.entry);
    });
    return taken.object;
}

CDrawObject* ObjectLinks::TakeFirst(Candidates& candidates, long links) {
    while (!candidates.empty()) {
        const int entry = candidates.top().second;
        candidates.pop();
        if (!m_entries[entry].isTaken && m_entries[entry].links == links) return Take(entry);
    }
    return nullptr;
}

}  // namespace kavrel::internal
