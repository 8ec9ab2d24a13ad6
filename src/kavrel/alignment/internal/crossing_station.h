#pragma once

#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/intersections.h"
#include "kavrel/utility/point.h"

namespace kavrel::internal {

/// The station that GetStationMatchByXyAndAngle finds, or kNoStation. The one straight of an
/// alignment without IP goes on beyond its ends.
inline double CrossingStation(const CLineInfo& line, CDPoint xy, CDPoint direction, double offset) {
    double station = kNoStation;
    if (line.GetStationMatchByXyAndAngle(xy, direction, station, offset)) return station;

    const Pose bp = line.GetPose(line.m_dStaBp);
    CDPoint crossing;
    if (line.GetQtyIp() != 0 || bp.tangent.IsNull() ||
        !GetXyMatchLineAndLine(bp.Offset(offset), bp.tangent, xy, direction, crossing)) {
        return kNoStation;
    }
    return line.m_dStaBp + (crossing - bp.xy).Dot(bp.tangent);
}

}  // namespace kavrel::internal
