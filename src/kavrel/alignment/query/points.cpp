/*
 * Turns a station into a place on the alignment, and from there into a position, direction, line
 * type or curvature. IndexOf finds the element by bisection, Locate adds the length within it, and
 * the other queries read the result directly or through GetPose. On the first straight that length
 * counts from the BP, elsewhere from the element's BTC. An unbuilt line counts as first straight
 * with a null element, so onFirstStraight or the pointer must be tested before the element is
 * used.
 */
#include <cmath>
#include <cstddef>
#include <span>

#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/line_info.h"

namespace kavrel {
namespace {

/// A station this many mm short of a BTC is that BTC after rounding.
constexpr double kBtcTolerance = 1e-7;

/// The last start that `length` has reached, or 0. The bisection has no branch to mispredict.
long IndexOf(std::span<const double> starts, double length) {
    if (length < 0.0) return 0;
    const double reach = length + kBtcTolerance;
    std::size_t index = 0;
    // The starts must ascend. With 200, 500 and 900 and a length of 600, the middle is first 500,
    // which is reached, then 900, which is not, so the index is 1.
    for (std::size_t count = starts.size(); count > 1; count -= count / 2) {
        const std::size_t middle = index + count / 2;
        index = starts[middle] <= reach ? middle : index;
    }
    return static_cast<long>(index);
}

}  // namespace

long CLineInfo::GetNumberIp(double dSta) const {
    return IsBuilt() ? IndexOf(m_startLengths, dSta - m_dStaBp) : 0;
}

inline CLineInfo::Place CLineInfo::Locate(double station) const {
    const double fromBp = station - m_dStaBp;
    if (!IsBuilt()) return {nullptr, fromBp, true};
    const long index = IndexOf(m_startLengths, fromBp);
    const CLineSplit* element = m_arrLineSplit[index];
    if (station < m_dStaBp + element->m_dLenStt || m_nQtyIp == 0) {
        // Past index 0, a station can lie before its element's BTC only by the tolerance of
        // IndexOf; the length is then set to 0.0 so that it does not become negative.
        return index == 0 ? Place{element, fromBp, true} : Place{element, 0.0, false};
    }
    return {element, element->GetLengthByStation(station, m_dStaBp), false};
}

double CLineInfo::GetLengthFrBtcToSta(double dSta) const {
    return Locate(dSta).length;
}

BOOL CLineInfo::IsBpLineSplit(double dSta) const {
    return Locate(dSta).onFirstStraight;
}

Pose CLineInfo::GetPose(double dSta) const {
    const auto [element, length, onFirstStraight] = Locate(dSta);
    if (!onFirstStraight) return element->GetPose(length);
    if (element == nullptr) return {};
    return Pose{element->m_xyPrev, element->GetEntryTangent()}.Ahead(length);
}

CDPoint CLineInfo::GetXyLineDis(double dSta, double dDis) const {
    return GetPose(dSta).Offset(dDis);
}

CDPoint CLineInfo::GetXyLineByLengthAndAngle(double dSta, double dLen, CDPoint vAng) const {
    const Pose pose = GetPose(dSta);
    return pose.xy - dLen * pose.tangent.Rotate(vAng);
}

CDPoint CLineInfo::GetAngleByOffset(double dSta1, double dSta2, CDPoint vAng) const {
    const auto skew = internal::SteadyDirection(vAng);
    if (!skew || !internal::IsWithinReach(dSta1) || !internal::IsWithinReach(dSta2)) return {};
    return GetAngleAzimuth(dSta2).BetweenAngle(GetAngleAzimuth(dSta1)).Rotate(skew->Unit());
}

CVector CLineInfo::GetXyzLineByPyungubae(double dSta, double dDis) const {
    const CDPoint xy = GetXyLineDis(dSta, dDis);
    // The rate applies to the distance from the line on either side: elevation 50, offset -10 and
    // rate -0.02 give 49.8.
    return {xy.x, xy.y, GetElevationPlanEl(dSta) + std::fabs(dDis) * GetPyungubae(dSta, dDis)};
}

long CLineInfo::GetTypeLine(double dSta) const {
    const Place place = Locate(dSta);
    return place.onFirstStraight ? kTypeStraight : place.element->GetTypeLine(place.length);
}

double CLineInfo::GetCurveRate(double dSta) const {
    const Place place = Locate(dSta);
    return place.onFirstStraight ? 0.0 : place.element->GetCurveRate(place.length);
}

double CLineInfo::GetRadius_LineInfo(double dSta) const {
    // NaN fails the comparisons in IndexOf and would select element 0, so it is caught first. On
    // the first straight the radius is that of the element ahead, while GetCurveRate gives 0.0
    // there.
    const CLineSplit* element = std::isnan(dSta) ? nullptr : Locate(dSta).element;
    return element != nullptr ? element->m_dR : 0.0;
}

long CLineInfo::GetDirectionRotate(double dSta) const {
    const CLineSplit* element = std::isnan(dSta) ? nullptr : Locate(dSta).element;
    return element != nullptr ? element->GetTurn() : 0;
}

}  // namespace kavrel
