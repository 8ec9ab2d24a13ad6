#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "kavrel/alignment/element/line_split.h"
#include "kavrel/alignment/element/pose.h"
#include "kavrel/alignment/internal/bounds_tree.h"
#include "kavrel/utility/point.h"

namespace kavrel::internal {

/// A point this many mm from a figure lies on it: well above the rounding of a crossing at map
/// coordinates, and well below what is staked out.
inline constexpr double kOnFigure = 0.001;

inline bool Coincide(CDPoint a, CDPoint b) {
    return (a - b).GetLength() <= kOnFigure;
}

/// The elements of an alignment's search range; without IP, its one straight.
IndexRange SearchedElements(const CLineInfo& line);

/// The parallel of one piece of an element that has an owner. A place on it is an element length.
/// Its poses are points of the parallel with the tangent of the centre line.
class OffsetPiece {
public:
    /// A smooth figure, told by its pose nearest to any point.
    using Figure = std::function<Pose(CDPoint)>;

    OffsetPiece(const CLineSplit& element, CLineSplit::Piece piece, double offset);
    /// The pieces of an alignment's search range that are not empty, in the order of the stations.
    static std::vector<OffsetPiece> AllOf(const CLineInfo& line, double offset);

    /// True without length, for a circle whose centre the offset reaches, and for a transition
    /// whose offset or size exceeds 1000 km or that may turn by more than four whole turns: such
    /// a piece crosses nothing.
    bool IsEmpty() const;
    bool IsStraight() const;
    bool IsCircle() const { return m_piece == CLineSplit::Piece::kCircle; }
    const CLineSplit& Element() const { return *m_element; }
    CLineSplit::Piece Kind() const { return m_piece; }
    CDPoint Centre() const { return m_element->m_xyCenter; }
    double Radius() const { return m_element->m_dR + m_element->GetTurn() * m_offset; }
    long Turn() const { return m_element->GetTurn(); }

    double Begin() const { return m_span.begin; }
    double End() const { return m_span.end; }
    double StationAt(double length) const;
    /// The pose of the centre line, whose offset the piece is.
    Pose CentrePoseAt(double length) const;
    Pose PoseAt(double length) const;

    /// The place nearest to xy, which may be an end.
    double Nearest(CDPoint xy) const;
    Pose NearestPose(CDPoint xy) const { return PoseAt(Nearest(xy)); }
    /// The place of a point that lies on the piece.
    std::optional<double> Locate(CDPoint xy) const;

    /// False only when the two pieces are certain to stay apart.
    bool MayMeet(const OffsetPiece& other) const;
    /// False only when the piece is certain to stay apart from the segment.
    bool MayMeet(CDPoint from, CDPoint to) const;
    /// True for parallels at two offsets of one transition, or of two alike, that lie nearer to it
    /// than half its sharpest radius, where it turns by less than half a turn: the normals of such
    /// a curve meet no nearer to it than its radii of curvature, so the two never meet. Their
    /// search would halve them down to the shortest stretches, which all lie near the other.
    bool RunsBeside(const OffsetPiece& other) const;
    /// A disc that holds what a piece may meet.
    struct Disc {
        CDPoint centre;
        double radius;
    };
    /// The first place at which the piece meets a figure in a point that is accepted. Where all
    /// that is accepted lies in a disc, only the stretches that reach into it are searched.
    std::optional<double> FirstCrossing(const Figure& figure,
                                        const std::function<bool(CDPoint)>& accepts = {},
                                        const std::optional<Disc>& within = {}) const;
    /// The same between two places of the piece.
    std::optional<double> FirstCrossingWithin(double begin, double end, const Figure& figure) const;

private:
    /// A part of the piece, with a disc that holds it.
    struct Stretch {
        double begin;
        double end;
        CDPoint centre;
        double radius;
    };
    Stretch Between(double begin, double end) const;
    /// A bound of the turn of a transition, by its sharpest radius.
    double MostTurn() const;
    /// Offers the places that may lie nearest to xy where the parallel runs back, beyond the
    /// centres of curvature, and the feet before its cusp.
    void OfferFeetBeyondCentres(CDPoint xy, const std::function<void(double)>& offer) const;
    std::optional<double> Search(const Stretch& stretch, int halvings, const Figure& figure,
                                 const std::function<bool(CDPoint)>& accepts,
                                 const std::optional<Disc>& within) const;

    const CLineSplit* m_element;
    CLineSplit::Piece m_piece;
    double m_offset;
    CLineSplit::Span m_span;
    Stretch m_whole;
};

/// The stations at which the arc of a circle from the direction toStart about its centre to toEnd
/// crosses a piece, the preferred one first. A transition gives one.
std::vector<double> StationsOnArc(const OffsetPiece& piece, CDPoint centre, double radius,
                                  CDPoint toStart, CDPoint toEnd);

}  // namespace kavrel::internal
