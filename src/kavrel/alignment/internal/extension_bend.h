#pragma once

#include <optional>

#include "kavrel/alignment/internal/three_point_arc.h"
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

/// An extension line at one element, whatever the neighbouring elements do to it.
struct ExtensionBend {
    enum class Kind {
        kArc,          ///< one arc stands for the whole curve, its transitions included
        kOuterCorner,  ///< there is no curve, and the offset lines run on until they meet
        kCollapsed,    ///< the offset reaches the radius, and they are cut off where they cross
    };

    /// An element without curve takes up this many mm of station, so that it has two sides.
    static constexpr double kCornerLength = 0.001;

    ExtensionBend(const CLineSplit& element, double bpStation, const OffsetLaw& law);

    bool IsArc() const { return kind == Kind::kArc; }
    bool IsOuterCorner() const { return kind == Kind::kOuterCorner; }
    /// The station of the curve that is nearest to a point.
    double FootOf(CDPoint xy) const;

    const CLineSplit& element;
    double btc;  ///< station
    double etc;  ///< station
    Kind kind = Kind::kArc;
    Pose entry;  ///< the offset line of the entry tangent, at the BTC
    Pose exit;   ///< the offset line of the exit tangent, at the ETC
    ThreePointArc arc;
    std::optional<CDPoint> corner;  ///< where the two offset lines cross, unless they are parallel
};

}  // namespace kavrel::internal
