#pragma once

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "kavrel/alignment/element/pose.h"
#include "kavrel/alignment/line_info.h"

namespace kavrel::internal {

/// The offset of an extension line: linear in the station, also beyond its two stations.
struct OffsetLaw {
    double from;
    double to;
    double fromOffset;
    double toOffset;

    double Slope() const { return (toOffset - fromOffset) / (to - from); }
    double At(double station) const {
        return (toOffset - fromOffset) * (station - from) / (to - from) + fromOffset;
    }
    /// The direction of the offset line beside a straight.
    CDPoint Beside(CDPoint tangent) const { return tangent.Rotate({1.0, -Slope()}).Unit(); }
    /// False for a range without length, and for numbers that are not finite.
    bool IsValid() const;

    /// The same law in the order of the stations, cut off at the BP and the EP. Nothing when no
    /// valid range is left or the alignment is not built.
    std::optional<OffsetLaw> On(const CLineInfo& line) const;
};

/// The parallel of a curve at the offset of a law, between two of its stations. Its points are
/// those of GetXyLineDis, and its stations run the same way as the curve's.
class TaperedParallel {
public:
    /// Where two parallels cross, by the station on each.
    struct Meeting {
        double station;
        double otherStation;
    };

    /// `curvature` bounds the curve's 1 / radius between the two stations.
    TaperedParallel(const CLineInfo& line, const OffsetLaw& law, double from, double to,
                    double curvature);

    double From() const { return m_from; }
    double To() const { return m_to; }
    const OffsetLaw& Law() const { return m_law; }
    CDPoint At(double station) const;
    /// The part between two of its stations.
    TaperedParallel Between(double from, double to) const;
    double Length() const;

    /// The stations at which the line through a pose crosses it, on either side of the pose; none
    /// where the line runs along it, meeting it more than a few dozen times.
    std::vector<double> Crossings(const Pose& line) const;
    std::vector<Meeting> Crossings(const TaperedParallel& other) const;

private:
    /// A part of it, with a disc that holds it.
    struct Stretch {
        double from;
        double to;
        CDPoint fromXy;
        CDPoint toXy;
        CDPoint centre;
        double radius;
    };
    Stretch Of(double from, double to) const { return Of(from, to, At(from), At(to)); }
    Stretch Of(double from, double to, CDPoint fromXy, CDPoint toXy) const;
    /// The two halves of a stretch, which share the point of the middle.
    std::pair<Stretch, Stretch> Halves(const Stretch& stretch, double middle) const;
    /// Bounds the length of the parallel per mm of station between two of its stations.
    double SpeedOver(double from, double to) const;
    /// Where a stretch is halved; nothing for one that is searched whole.
    std::optional<double> MiddleOf(const Stretch& stretch) const;
    /// A parallel whose offset reaches beyond a million km, or of a curve whose curvature could
    /// turn it by more than kMostTurn, is not searched, and crosses nothing: no alignment has one.
    /// The rounding of the first's points nears the closeness that tells where two parallels meet,
    /// and the second crosses its own windings ever more often.
    bool IsSearched() const;
    void Search(const Stretch& stretch, const Pose& line, std::vector<double>& stations) const;
    /// Looks at no more pairs of stretches than the budget, which it lowers.
    void Search(const Stretch& stretch, const TaperedParallel& other, const Stretch& otherStretch,
                std::vector<Meeting>& meetings, long& budget) const;

    const CLineInfo* m_line;
    OffsetLaw m_law;
    double m_from;
    double m_to;
    double m_curvature;  ///< bounds the curve's 1 / radius
    double m_leaf;       ///< the longest stretch, in mm of its length, that a search does not halve
};

/// An extension line at one element, whatever the neighbouring elements do to it.
struct ExtensionBend {
    enum class Kind {
        kArc,          ///< the parallel runs along the whole curve, its transitions included
        kOuterCorner,  ///< there is no curve, and the offset lines run on until they meet
        kCollapsed,    ///< the offset reaches the radius, and they are cut off where they cross
    };

    /// An element without curve takes up this many mm of station, so that it has two sides.
    static constexpr double kCornerLength = 0.001;

    ExtensionBend(const CLineSplit& element, double bpStation, const OffsetLaw& law);
    /// What the line becomes at an element whose BTC is at a station.
    static Kind KindOf(const CLineSplit& element, double btc, const OffsetLaw& law);

    bool IsArc() const { return kind == Kind::kArc; }
    bool IsOuterCorner() const { return kind == Kind::kOuterCorner; }

    const CLineSplit& element;
    double btc;  ///< station
    double etc;  ///< station
    Kind kind = Kind::kArc;
    Pose entry;                     ///< the offset line of the entry tangent, at the BTC
    Pose exit;                      ///< the offset line of the exit tangent, at the ETC
    TaperedParallel parallel;       ///< along the curve, from the BTC to the ETC
    std::optional<CDPoint> corner;  ///< where the two offset lines cross, unless they are parallel
};

}  // namespace kavrel::internal
