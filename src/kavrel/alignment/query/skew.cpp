#include <cmath>
#include <optional>

#include "kavrel/alignment/internal/crossing_station.h"
#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/intersections.h"
#include "kavrel/utility/plane/orientation.h"

namespace kavrel {
namespace {

using internal::CrossingStation;
using internal::SteadyDirection;

/// A skew whose cosine is smaller than this is square.
constexpr double kSquareCosine = 1e-7;

/// The iteration has arrived when the parallel's point is this many mm from the skewed line. Each
/// step cuts the miss to about offset / radius of it, so a few steps are the rule.
constexpr double kSkewTolerance = 0.0001;
constexpr int kMaxSkewSteps = 1000;

/// A shifted cross line is searched from the point this many mm along it.
constexpr double kCrossLineReach = 10000.0;

/// Curves that are no more than this many mm apart have no straight between them.
constexpr double kShortestStraight = 1.0;

double StationOnStraight(double station, double offset, CDPoint skew) {
    return station - offset * skew.x / skew.y;
}

/// Where a line meets the parallel of an element's whole circle, nearest to xy. Of two equally near
/// points it is the one further along the direction.
std::optional<CDPoint> CrossCircle(const CLineSplit* element, double offset, CDPoint xy,
                                   CDPoint direction) {
    if (element == nullptr || !(element->m_dR > 0.0) || element->IsTypeComplexLine_Split()) {
        return {};
    }
    const double radius = element->m_dR + element->GetTurn() * offset;
    CDPoint ahead;
    CDPoint behind;
    const int count =
        GetXyMatchLineAndCircle(xy, direction, element->m_xyCenter, radius, ahead, behind);
    if (count == 0) return {};
    return count == 2 && (behind - xy).GetLength() < (ahead - xy).GetLength() ? behind : ahead;
}

}  // namespace

double CLineInfo::GetStationByScLine(double dSta, double dDis, CDPoint vAng) const {
    if (vAng.y == 0.0) return 0.0;
    double station = StationOnStraight(dSta, dDis, vAng);
    if (GetTypeLine(station) != kTypeCircle) return station;

    const Pose start = GetPose(dSta);
    const auto crossing =
        CrossCircle(GetLineSplitByStation(station), dDis, start.xy, start.tangent.Rotate(vAng));
    return crossing && GetStationMatchVerticalByXy(*crossing, station) ? station : kNoStation;
}

double CLineInfo::GetStationByScCircle(double dSta, double dDis, CDPoint vAng,
                                       double dDisBase) const {
    const CLineSplit* element = GetLineSplitByStation(dSta);
    const Pose pose = GetPose(dSta);
    const CDPoint start = pose.Offset(dDisBase);
    // The line is reversed, so that a tie goes to the point behind.
    const auto crossing = CrossCircle(element, dDis + dDisBase, start, -pose.tangent.Rotate(vAng));
    if (!crossing) return kNoStation;
    const double angle = GetAngleBy3Point(start, element->m_xyCenter, *crossing);
    return dSta + element->GetTurn() * angle * element->m_dR;
}

double CLineInfo::GetStationByScClothoid(double dSta, double dDis, CDPoint vAng,
                                         double dDisBase) const {
    const double offset = dDis + dDisBase;
    const double epStation = GetStationEpLine();
    Pose pose = GetPose(dSta);
    const CDPoint start = pose.Offset(dDisBase);
    const CDPoint direction = pose.tangent.Rotate(vAng.Unit());

    // Where the steps run off the alignment or overshoot for good (where the offset is as large
    // as the radius), a crossing may still lie on it.
    const auto crossing = [&](double otherwise) {
        const double station = CrossingStation(*this, start, direction, offset);
        return station != kNoStation ? station : otherwise;
    };
    double station = dSta;
    for (int step = 0; step < kMaxSkewSteps; ++step) {
        // Follow the parallel's tangent to the skewed line.
        const double miss = (start - pose.Offset(offset)).Cross(direction);
        const double previous = station;
        station += miss / pose.tangent.Cross(direction);
        if (!std::isfinite(station)) return kNoStation;
        if (std::fabs(miss) < kSkewTolerance) return station;
        // A step too small to move the station moves it no more.
        if (station == previous) return crossing(station);
        if (station < m_dStaBp || station > epStation) return crossing(station);
        pose = GetPose(station);
    }
    return crossing(kNoStation);
}

double CLineInfo::GetStationByScParabola(double dSta, double dDis, CDPoint vAng,
                                         double dDisBase) const {
    return vAng.y == 0.0 ? 0.0 : GetStationByScClothoid(dSta, dDis, vAng, dDisBase);
}

double CLineInfo::GetStationByScInLine(double dSta, double dDis, CDPoint vAng,
                                       double dDisBase) const {
    const auto skew = SteadyDirection(vAng, {dSta, dDis, dDisBase});
    if (!skew) return kNoStation;
    vAng = *skew;
    // A nearly square line lands on dSta only where the skew moves it less than the iteration's
    // tolerance: by dDis / tan a on a straight, 0.1 mm at 1 km for the smallest cosine.
    if (dDis == 0.0 || (std::fabs(vAng.x) < kSquareCosine &&
                        std::fabs(dDis * vAng.x) <= kSkewTolerance * std::fabs(vAng.y))) {
        return dSta;
    }
    const long type = GetTypeLine(dSta);
    if (type == kTypeEntryTransition || type == kTypeExitTransition) {
        return IsPabolaType(GetNumberIp(dSta)) ? GetStationByScParabola(dSta, dDis, vAng, dDisBase)
                                               : GetStationByScClothoid(dSta, dDis, vAng, dDisBase);
    }
    const Pose pose = GetPose(dSta);
    return CrossingStation(*this, pose.Offset(dDisBase), pose.tangent.Rotate(vAng),
                           dDisBase + dDis);
}

CDPoint CLineInfo::GetXyLineDisByAng(double dSta, double dDis, CDPoint vAng,
                                     double dDisBase) const {
    if (!SteadyDirection(vAng, {dSta, dDis, dDisBase})) return {};
    const double station = GetStationByScInLine(dSta, dDis, vAng, dDisBase);
    return station == kNoStation && dSta != kNoStation ? CDPoint() : GetXyLineDis(station, dDis);
}

double CLineInfo::GetStationByScInLineOffsetLen(double dSta, double dDis, CDPoint vAng,
                                                double dLen) const {
    const auto skew = SteadyDirection(vAng, {dSta, dDis, dLen});
    if (!skew) return kNoStation;
    return GetStationByScInLine(dSta + dLen, dDis, GetAngleByOffset(dSta, dSta + dLen, *skew), 0.0);
}

double CLineInfo::GetStationByOffsetWidth(double dSta, double dDis, CDPoint vAng) const {
    const auto skew = SteadyDirection(vAng, {dSta, dDis});
    if (!skew) return kNoStation;
    vAng = *skew;
    const Pose pose = GetPose(dSta);
    const Pose crossLine{pose.xy, pose.tangent.Rotate(vAng.Unit())};
    const CDPoint shifted = crossLine.Ahead(kCrossLineReach * vAng.GetLength()).Offset(dDis);
    return CrossingStation(*this, shifted, crossLine.tangent, 0.0);
}

CDPoint CLineInfo::GetAngleByOffsetWidth(double dSta, double dDis, CDPoint vAng) const {
    if (!SteadyDirection(vAng, {dSta, dDis})) return {};
    return GetAngleByOffset(dSta, GetStationByOffsetWidth(dSta, dDis, vAng), vAng);
}

CDoubleArray CLineInfo::GetStationArrAtChgCurve(double dStaStt, double dStaEnd) const {
    const bool whole = dStaStt == 0.0 && dStaEnd == 0.0;
    const double from = whole ? m_dStaBp : dStaStt;
    const double to = whole ? GetStationEpLine() : dStaEnd;

    CDoubleArray stations;
    for (long i = GetNumberIp(from), last = GetNumberIp(to); i < last; ++i) {
        const double begin = GetStationLinePointByIp(i, LINE_ETC);
        const double end = GetStationLinePointByIp(i + 1, LINE_BTC);
        const double middle = (begin + end) / 2.0;
        if (std::fabs(end - begin) > kShortestStraight && from < middle && middle < to) {
            stations.Add(middle);
        }
    }
    return stations;
}

}  // namespace kavrel
