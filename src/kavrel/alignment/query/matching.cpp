#include <algorithm>
#include <iterator>
#include <optional>

#include "kavrel/alignment/internal/bounds_tree.h"
#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/intersections.h"

namespace kavrel {
namespace {

using internal::IndexRange;
using internal::NearestCandidate;

bool AreGiven(double fromStation, double toStation) {
    return fromStation != 0.0 || toStation != 0.0;
}

/// The elements that a pair of stations selects, with `beyond` more when stations are given.
IndexRange Select(const CLineInfo& line, double fromStation, double toStation, long beyond) {
    IndexRange range{line.GetSearchIpStt(), line.GetSearchIpEnd()};
    if (AreGiven(fromStation, toStation)) {
        range = {line.GetNumberIp(fromStation), line.GetNumberIp(toStation) + 1 + beyond};
    }
    return {std::min(range.first, line.GetQtyIp()), std::min(range.end, line.GetQtyIp())};
}

/// Whether a search is to be made on the straight from the BP alone.
bool IsFirstStraightOnly(const CLineInfo& line, IndexRange range, double fromStation,
                         double toStation) {
    if (line.GetQtyIp() == 0) return true;
    return AreGiven(fromStation, toStation) && range.first == 0 && range.end == 1 &&
           toStation <= line.GetStationLinePointByIp(0, LINE_BTC);
}

/// Writes a station also for a crossing beyond the straight's ends, below the BP station for one
/// before the BP.
int CrossFirstStraight(const CLineInfo& line, CDPoint xy, CDPoint direction, double offset,
                       double& station) {
    const CLineSplit& element = *line.GetLineSplitStt();
    const Pose bp{element.m_xyPrev, element.GetEntryTangent()};
    const Pose end{line.GetQtyIp() == 0 ? element.m_xyIp : element.m_xyBtc, bp.tangent};
    const CDPoint origin = bp.Offset(offset);
    CDPoint crossing;  // stays (0, 0) when the lines are parallel
    const int found = GetXyMatchSegAndLine(origin, end.Offset(offset), xy, direction, crossing);
    const CDPoint along = crossing - origin;
    const bool before = crossing != CDPoint() && along.Dot(bp.tangent) < 0.0;
    station = line.m_dStaBp + (before ? -along.GetLength() : along.GetLength());
    return found;
}

/// Offers the foot on piece n of element i, at item 5 i + n of the pieces, which ranks it in the
/// order of the stations. A foot further than the nearest so far may be passed over.
void OfferFoot(const CLineInfo& line, long item, CDPoint xy, NearestCandidate& nearest) {
    const long count = std::ssize(CLineSplit::kPieces);
    const CLineSplit& element = *line.m_arrLineSplit[item / count];
    if (const auto length =
            element.FindFoot(CLineSplit::kPieces[item % count], xy, nearest.Distance())) {
        const double station = line.m_dStaBp + element.m_dLenStt + *length;
        nearest.Offer(station, line.GetXyLine(station), item);
    }
}

}  // namespace

void CLineInfo::SetSearchIpBySta(double dStaStt, double dStaEnd, BOOL bExtend) {
    const long extra = bExtend ? 1 : 0;
    m_nSearchIpStt = std::max(GetNumberIp(dStaStt) - extra, 0L);
    m_nSearchIpEnd = std::min(GetNumberIp(dStaEnd) + 1 + extra, GetQtyIp());
}

int CLineInfo::GetStationMatchVerticalByXy(CDPoint xy, double& dSta, double dStaStt,
                                           double dStaEnd) const {
    NearestCandidate nearest(xy);
    if (!IsBuilt() || !internal::IsWithinReach(xy)) return nearest.Answer(dSta);
    const IndexRange range = Select(*this, dStaStt, dStaEnd, 1);
    if (IsFirstStraightOnly(*this, range, dStaStt, dStaEnd)) {
        const CDPoint normal = GetLineSplitStt()->GetEntryTangent().Rotate90();
        return CrossFirstStraight(*this, xy, normal, 0.0, dSta);
    }
    const long count = std::ssize(CLineSplit::kPieces);
    internal::AskNearItems(m_pieceBounds, {range.first * count, range.end * count}, nearest,
                           [&](long i) { OfferFoot(*this, i, xy, nearest); });
    return nearest.Answer(dSta);
}

double CLineInfo::GetDisMatchVerticalByXy(CDPoint xy, double dStaStt, double dStaEnd) const {
    if (!internal::IsWithinReach(xy)) return 0.0;
    double station = 0.0;
    GetStationMatchVerticalByXy(xy, station, dStaStt, dStaEnd);
    const Pose foot = GetPose(station);
    return (xy - foot.xy).Cross(foot.tangent);
}

int CLineInfo::GetStationMatchByXyAndAngle(CDPoint xy, CDPoint vDir, double& dSta, double dOffset,
                                           double dStaStt, double dStaEnd) const {
    NearestCandidate nearest(xy);
    const std::optional<CDPoint> direction = internal::SteadyDirection(vDir);
    if (!IsBuilt() || !internal::IsWithinReach(xy) || !direction ||
        !internal::IsWithinReach(dOffset)) {
        return nearest.Answer(dSta);
    }
    vDir = *direction;
    const IndexRange range = Select(*this, dStaStt, dStaEnd, 0);
    if (IsFirstStraightOnly(*this, range, dStaStt, dStaEnd)) {
        return CrossFirstStraight(*this, xy, vDir, dOffset, dSta);
    }
    internal::AskNearItems(m_bounds, range, nearest, [&](long i) {
        double length = 0.0;
        if (m_arrLineSplit[i]->GetStationMatchXyAndAngle(xy, vDir, length, dOffset)) {
            nearest.Offer(m_dStaBp + length, GetXyLine(m_dStaBp + length), i);
        }
    });
    return nearest.Answer(dSta);
}

}  // namespace kavrel
