#include <array>
#include <vector>

#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/internal/offset_piece.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/intersections.h"
#include "kavrel/utility/plane/orientation.h"

namespace kavrel {
namespace {

using internal::Coincide;
using internal::OffsetPiece;
using Piece = CLineSplit::Piece;

struct Arc {
    CDPoint centre;
    double radius;
    double start;
    double end;

    Arc(CDPoint centre, double radius, CDPoint toStart, CDPoint toEnd)
        : centre(centre), radius(radius), start(AngleOf(toStart)), end(AngleOf(toEnd)) {}

    static double AngleOf(CDPoint direction) {
        return internal::SteadyDirection(direction).value_or(direction).GetAngleRadian();
    }

    CDPoint PointAt(double angle) const { return centre + radius * GetAngVecByRadian(angle); }

    /// For a point of its circle.
    bool Holds(CDPoint xy) const {
        return IsAngleBetween((xy - centre).GetAngleRadian(), start, end) ||
               Coincide(xy, PointAt(start)) || Coincide(xy, PointAt(end));
    }

    /// A disc that holds the arc and the points that Holds takes for its ends: about the middle of
    /// its chord, as wide as half its length, or the circle's own beyond half a turn.
    OffsetPiece::Disc Bound() const {
        constexpr double kMargin = 1.0;
        const double sweep =
            GetAngVecByRadian(start).BetweenAngle(GetAngVecByRadian(end)).GetAngleRadian();
        if (!(sweep < kPi)) return {centre, radius + kMargin};
        return {(PointAt(start) + PointAt(end)) / 2.0, radius * sweep / 2.0 + kMargin};
    }

    /// On the whole circle.
    Pose NearestPose(CDPoint xy) const {
        const CDPoint outward = xy == centre ? CDPoint(1.0, 0.0) : (xy - centre).Unit();
        return {centre + radius * outward, outward.Rotate90()};
    }
};

/// Whether the searches can take an arc and an offset: a centre, a radius and an offset within
/// reach, and angle vectors that are numbers.
bool IsNumber(CDPoint centre, double radius, CDPoint toStart, CDPoint toEnd, double offset = 0.0) {
    return internal::IsWithinReach(centre) && internal::IsWithinReach(radius) &&
           internal::SteadyDirection(toStart) && internal::SteadyDirection(toEnd) &&
           internal::IsWithinReach(offset);
}

/// The stations at which an arc crosses a piece, the preferred one first. A transition gives one.
std::vector<double> StationsOn(const OffsetPiece& piece, const Arc& arc) {
    std::vector<double> stations;
    if (piece.IsEmpty() || arc.radius < 0.0) return stations;

    std::array<CDPoint, 2> points;
    int count = 0;
    if (piece.IsStraight()) {
        const Pose start = piece.PoseAt(piece.Begin());
        count = GetXyMatchLineAndCircle(start.xy, start.tangent, arc.centre, arc.radius, points[0],
                                        points[1]);
    } else if (piece.IsCircle()) {
        count = GetXyMatchCircleAndCircle(piece.Centre(), piece.Radius(), arc.centre, arc.radius,
                                          points[0], points[1]);
    } else if (const auto length =
                   piece.FirstCrossing([&](CDPoint xy) { return arc.NearestPose(xy); },
                                       [&](CDPoint xy) { return arc.Holds(xy); }, arc.Bound())) {
        stations.push_back(piece.StationAt(*length));
    }
    for (int i = 0; i < count; ++i) {
        const auto length = piece.Locate(points[i]);
        if (length && arc.Holds(points[i])) stations.push_back(piece.StationAt(*length));
    }
    return stations;
}

}  // namespace

namespace internal {

std::vector<double> StationsOnArc(const OffsetPiece& piece, CDPoint centre, double radius,
                                  CDPoint toStart, CDPoint toEnd) {
    return StationsOn(piece, {centre, radius, toStart, toEnd});
}

}  // namespace internal

int CLineSplit::GetStationMatchArc_Split(CDPoint xyCen, double dR, CDPoint vAngStt, CDPoint vAngEnd,
                                         double& dSta, double dOffset) const {
    if (m_pLineInfo == nullptr || !IsNumber(xyCen, dR, vAngStt, vAngEnd, dOffset)) return 0;
    const Arc arc(xyCen, dR, vAngStt, vAngEnd);
    for (const Piece piece : kPieces) {
        if (piece == Piece::kEntryStraight) continue;
        const std::vector<double> stations = StationsOn({*this, piece, dOffset}, arc);
        if (stations.empty()) continue;
        dSta = stations.front();
        return 1;
    }
    return 0;
}

int CLineInfo::GetStationMatchArc(CDPoint xyCen, double dR, CDPoint vAngStt, CDPoint vAngEnd,
                                  double& dSta, double dOffset) const {
    double second = 0.0;
    return GetStationMatchArcFull(xyCen, dR, vAngStt, vAngEnd, dSta, second, dOffset) > 0;
}

long CLineInfo::GetStationMatchArcFull(CDPoint xyCen, double dR, CDPoint vAngStt, CDPoint vAngEnd,
                                       double& dSta1, double& dSta2, double dOffset) const {
    if (!IsNumber(xyCen, dR, vAngStt, vAngEnd, dOffset)) return 0;
    const auto [first, end] = internal::SearchedElements(*this);
    if (first == 0 && end > 0) {
        const std::vector<double> stations = StationsOn(
            {*GetLineSplitStt(), Piece::kEntryStraight, dOffset}, {xyCen, dR, vAngStt, vAngEnd});
        if (stations.size() == 2) dSta2 = stations[1];
        if (!stations.empty()) {
            dSta1 = stations[0];
            return std::ssize(stations);
        }
    }
    for (long i = first; i < end; ++i) {
        const CLineSplit& element = *m_arrLineSplit[i];
        if (element.GetStationMatchArc_Split(xyCen, dR, vAngStt, vAngEnd, dSta1, dOffset)) return 1;
    }
    return 0;
}

long CLineInfo::GetXyMatchArcAndArc(CDPoint xyCen1, double dR1, CDPoint vAngStt1, CDPoint vAngEnd1,
                                    CDPoint xyCen2, double dR2, CDPoint vAngStt2, CDPoint vAngEnd2,
                                    CDPoint& xy1, CDPoint& xy2) const {
    if (!IsNumber(xyCen1, dR1, vAngStt1, vAngEnd1) || !IsNumber(xyCen2, dR2, vAngStt2, vAngEnd2)) {
        return 0;
    }
    if (GetXyMatchCircleAndCircle(xyCen1, dR1, xyCen2, dR2, xy1, xy2) == 0) return 0;
    const Arc first(xyCen1, dR1, vAngStt1, vAngEnd1);
    const Arc second(xyCen2, dR2, vAngStt2, vAngEnd2);
    long count = 0;
    for (CDPoint* point : {&xy1, &xy2}) {
        if (first.Holds(*point) && second.Holds(*point)) {
            ++count;
        } else {
            *point = CDPoint();
        }
    }
    return count;
}

}  // namespace kavrel
