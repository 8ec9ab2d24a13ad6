#pragma once

#include <functional>
#include <optional>
#include <queue>
#include <tuple>
#include <vector>

#include "kavrel/platform/core/linked.h"
#include "kavrel/utility/point.h"

namespace kavrel {
class CDrawObject;
}

namespace kavrel::internal {

struct Ends {
    CDPoint start;
    CDPoint end;
    /// How far both ends may lie from where they were drawn, beyond what every end may: an arc's
    /// angles hold no more decimals than a file gives them.
    double slack = 0.0;
    /// Too short to be a piece of a chain: a line whose ends touch, an arc no longer than 0.001.
    bool isShort = false;

    /// Whether the end nearer to point is the start; at equal distances it is.
    bool IsStartNearer(const CDPoint& point) const;
    /// The end at which a walk leaves that has entered at `entry`: the farther one.
    CDPoint Opposite(const CDPoint& entry) const;
};

/// The ends of a line or an arc. Nothing for any other kind, and for one whose ends are not finite
/// or whose sweep is more than a full turn.
std::optional<Ends> EndsOf(const CDrawObject* object);

/// Whether two points are within 0.001 drawing units and slack of each other in both x and y.
bool Touches(const CDPoint& a, const CDPoint& b, double slack = 0.0);

/// What orders objects: the x, then the y of the lower-left end. (0, 0) without ends.
std::pair<double, double> LowerLeft(const std::optional<Ends>& ends);

/// Which objects of a list touch end to end, while they are taken out one by one. A link is a pair
/// of touching ends of two objects, which may be as far apart as the slack of both adds to the
/// touch. An object drawn again, a line or an arc with exactly the same ends either way round (and
/// an arc with the same centre, radius and side of its chord), is one object: no link leads to its
/// copies, which are never taken by themselves and leave with it. Asked about itself, as the
/// dialog's single steps ask, a copy is any object: it has the links of its ends, among them two to
/// its original while that is not taken. A short object is passed over: it has no links, and is
/// never taken. Each call costs as much as the links it looks at, however long the list is. The
/// list and its objects must not change while this is in use.
class ObjectLinks {
public:
    /// objects holds CDrawObject pointers.
    explicit ObjectLinks(const CPtrList& objects);

    /// The number of links from object, which need not be listed, to the objects not yet taken.
    /// `link` becomes its end at the last of them in list order, and stays as it is without any.
    long CountLinks(const CDrawObject* object, CDPoint& link) const;

    /// The first object in list order that touches object; `link` becomes the end of object that
    /// it touches. Null when there is none.
    CDrawObject* FindLinked(const CDrawObject* object, CDPoint& link) const;
    CDrawObject* TakeLinked(const CDrawObject* object, CDPoint& link);

    /// The lower-left-most of the objects without a link; among equals the first in the list.
    CDrawObject* TakeIsolated();
    /// The same among the objects with one link; `link` becomes its linked end.
    CDrawObject* TakeChainEnd(CDPoint& link);

    /// Brings the list that this was made from up to date.
    void RemoveTakenFrom(CPtrList& objects) const;

private:
    struct Entry {
        CDrawObject* object;
        POSITION position;
        std::optional<Ends> ends;
        long links = 0;
        bool isTaken = false;
        bool isPassedOver = false;  ///< a copy, or short
        std::vector<int> copies;    ///< later entries drawn on top of this one
    };

    struct Link {
        int entry;
        int rank;  ///< orders the links between the same two objects
        CDPoint ownEnd;

        bool operator<(const Link& other) const {
            return std::tie(entry, rank) < std::tie(other.entry, other.rank);
        }
    };

    struct Cell {
        long column;
        long row;

        bool operator==(const Cell&) const = default;
    };

    /// An end in the hashed grid.
    struct Slot {
        CDPoint point;
        double slack;
        int entry;
        bool isStart;
        int next;  ///< in the same bucket
    };

    /// Entries by their lower-left end, then by their place in the list. One that has been taken
    /// or has lost a link since is dropped when it comes to the top.
    using Candidate = std::pair<std::pair<double, double>, int>;
    using Candidates = std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>>;

    static Cell CellOf(const CDPoint& point);
    std::size_t BucketOf(const Cell& cell) const;
    void AddSlot(const CDPoint& point, double slack, int entry, bool isStart);
    void VisitSlotsTouching(const CDPoint& point, double slack, auto visit) const;
    void VisitLinks(const CDrawObject* object, const std::optional<Ends>& ends, auto visit) const;
    /// An earlier entry that the object is drawn on top of.
    std::optional<int> OriginalOf(const CDrawObject* object, const Ends& ends) const;
    std::optional<Link> FirstLink(const CDrawObject* object) const;

    void Enqueue(int entry);
    CDrawObject* Take(int entry);
    CDrawObject* TakeFirst(Candidates& candidates, long links);

    std::vector<Entry> m_entries;  ///< in list order
    std::vector<Slot> m_slots;
    std::vector<int> m_buckets;    ///< the first slot of each
    double m_mostGridSlack = 0.0;  ///< of the slots that the grid finds
    std::vector<int> m_wideSlots;  ///< the others
    Candidates m_isolated;
    Candidates m_chainEnds;
};

}  // namespace kavrel::internal
