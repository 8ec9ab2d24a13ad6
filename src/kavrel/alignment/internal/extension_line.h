#pragma once

#include <optional>
#include <vector>

#include "kavrel/alignment/internal/bounds_tree.h"
#include "kavrel/alignment/internal/extension_bend.h"
#include "kavrel/alignment/line_info.h"

namespace kavrel::internal {

inline constexpr CDPoint kSquareSkew{0.0, 1.0};

/// Whether a skew counts as square to the alignment.
bool IsSquare(CDPoint skew);
/// The line through the centre-line point of a station, turned by a skew from the tangent.
Pose SkewLine(const CLineInfo& line, double station, CDPoint skew);
/// Whether the offset point of a station lies on the extension line of a law: no curve that the
/// offset swallows is near enough to cut it off.
bool HasOffsetPoint(const CLineInfo& line, const OffsetLaw& law, double station);

/// An extension line along a whole built alignment: the one geometry that is searched, measured
/// and drawn. It is a row of stretches, numbered from the BP. Stretch 2i is the straight before
/// element i and stretch 2i + 1 is its bend, an arc or a single corner point.
class ExtensionLine {
public:
    /// A place on the line.
    struct Mark {
        long stretch;
        CDPoint xy;
        std::optional<double> station = {};  ///< of its foot, where that is known without a search
    };

    /// A straight line, or a part of the parallel of a curve, which then runs from its lower
    /// station to its higher.
    struct Piece {
        long stretch;
        long element;  ///< the one that it belongs to
        CDPoint from;
        CDPoint to;
        std::optional<TaperedParallel> curve = {};
        bool leavesCorner = false;  ///< it is the second leg of an outer corner, from its tip

        double Length() const;
    };

    ExtensionLine(const CLineInfo& line, const OffsetLaw& law);

    /// The offset point of a station. At a corner and in a collapsed curve it is the corner point.
    Mark AtStation(double station) const;
    /// Of the crossings of a line with the pieces of some elements, the nearest to its point.
    std::optional<Mark> Crossing(const Pose& line, IndexRange elements) const;

    /// The connected pieces from the earlier mark to the later one. A mark in a part that a corner
    /// between the two cuts off is joined to that corner.
    std::vector<Piece> Trace(Mark start, Mark end) const;
    /// The pieces between the skewed lines of the law's two stations, which may meet the line
    /// beyond the BP and the EP. None when one of them misses it.
    std::vector<Piece> Cut(CDPoint startSkew, CDPoint endSkew) const;
    /// The station whose square end is the start of an element's first piece.
    double StartStationOf(const Piece& piece) const;

private:
    /// The point in which a bend without arc turns, and the stations at which neighbouring arcs
    /// end in it.
    struct Corner {
        CDPoint xy;
        std::optional<double> onPrevious = {};
        std::optional<double> onNext = {};
    };

    /// Null for an index that names no element.
    const ExtensionBend* Bend(long index) const;
    long ElementAt(double station) const;
    /// Each corner is found once: the search of two neighbouring parallels for their meeting is
    /// the costliest step of a trace, and a trace asks for most corners more than once.
    Corner CornerAt(long index) const;
    Corner FindCorner(long index) const;
    /// Where a bend begins and ends in a trace that has these first and last stretches.
    Mark BendStart(long index, long firstStretch) const;
    Mark BendEnd(long index, long lastStretch) const;

    void AddStraight(long stretch, CDPoint from, CDPoint to, std::vector<Piece>& pieces) const;
    void AddArc(const Mark& from, const Mark& to, std::vector<Piece>& pieces) const;
    std::vector<Mark> Crossings(const Piece& piece, const Pose& line) const;
    double StationOf(const Mark& mark) const;
    std::optional<Mark> SkewedEnd(double station, CDPoint skew) const;
    Mark OnStretch(long stretch, double station) const;
    Mark Bp() const { return OnStretch(0, m_line.m_dStaBp); }
    Mark Ep() const { return OnStretch(2 * m_line.GetQtyIp(), m_line.GetStationEpLine()); }

    const CLineInfo& m_line;
    OffsetLaw m_law;
    std::vector<ExtensionBend> m_bends;                    ///< empty without IP
    mutable std::vector<std::optional<Corner>> m_corners;  ///< by element, once found
};

}  // namespace kavrel::internal
