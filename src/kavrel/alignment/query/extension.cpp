/*
 * Works with a line whose offset from the alignment is dDisStt at one station and dDisEnd at
 * another: points on it, its crossing with a skewed line, its corner at an IP and its length.
 * Stations and offsets go into an OffsetLaw, and ExtensionLine or ExtensionBend does the geometry.
 * On the CLineInfo side the law is first bound to the alignment with On, whereas the CLineSplit
 * methods only test it with IsValid. What a failure leaves in the output differs between the
 * methods.
 */
#include <cmath>

#include "kavrel/alignment/internal/extension_line.h"
#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/intersections.h"

namespace kavrel {
namespace {

using internal::AreWithinReach;
using internal::ExtensionBend;
using internal::ExtensionLine;
using internal::OffsetLaw;
using internal::SteadyDirection;

}  // namespace

int CLineSplit::GetXyLineSplitExtend(double dStaStt, double dStaEnd, double dDisStt, double dDisEnd,
                                     CDPoint xyBase, CDPoint vDir, CDPoint& xyOut) const {
    // Written ahead of the checks, so each failure below leaves this marker in xyOut.
    xyOut = kNoElementExtensionPoint;
    const OffsetLaw law{dStaStt, dStaEnd, dDisStt, dDisEnd};
    const auto direction =
        SteadyDirection(vDir, {dStaStt, dStaEnd, dDisStt, dDisEnd, xyBase.x, xyBase.y});
    if (m_pLineInfo == nullptr || !m_pLineInfo->IsBuilt() || !law.IsValid() || !direction) return 0;
    // The end of the range is excluded, so only this element is searched.
    const auto crossing =
        ExtensionLine(*m_pLineInfo, law).Crossing({xyBase, direction->Unit()}, {m_nIp, m_nIp + 1});
    if (!crossing) return 0;
    xyOut = crossing->xy;
    return 1;
}

int CLineSplit::GetXyLineSplitExtendByIp(double dStaStt, double dStaEnd, double dDisStt,
                                         double dDisEnd, CDPoint& xyOut) const {
    const OffsetLaw law{dStaStt, dStaEnd, dDisStt, dDisEnd};
    if (m_pLineInfo == nullptr || m_pLineInfo->GetQtyIp() == 0 || !law.IsValid() ||
        !AreWithinReach({dStaStt, dStaEnd, dDisStt, dDisEnd})) {
        return 0;
    }
    const auto corner = ExtensionBend(*this, m_pLineInfo->m_dStaBp, law).corner;
    if (!corner) return 0;
    xyOut = *corner;
    return 1;
}

int CLineInfo::GetXyLineExtend(double dStaStt, double dStaEnd, double dDisStt, double dDisEnd,
                               double dSta, CDPoint& xyOut, CDPoint vAngle) const {
    const auto usable = SteadyDirection(vAngle, {dStaStt, dStaEnd, dDisStt, dDisEnd, dSta});
    if (!usable) {
        // Without IPs xyOut keeps its old value here, so callers must go by the return value.
        if (m_nQtyIp != 0) xyOut = kNoExtensionPoint;
        return 0;
    }
    vAngle = *usable;
    const auto law = OffsetLaw{dStaStt, dStaEnd, dDisStt, dDisEnd}.On(*this);
    if (!law) return 0;
    const auto pointAt = [&](double station) { return GetXyLineDis(station, law->At(station)); };
    if (internal::IsSquare(vAngle)) {
        // A square line leaves the alignment at dSta itself, so its point needs no search for a
        // crossing.
        xyOut = ExtensionLine(*this, *law).AtStation(dSta).xy;
        return 1;
    }

    const Pose skew = internal::SkewLine(*this, dSta, vAngle);
    if (m_nQtyIp == 0) {
        return GetXyMatchSegAndLine(pointAt(m_dStaBp), pointAt(GetStationEpLine()), skew.xy,
                                    skew.tangent, xyOut);
    }
    // Only elements in the current search range are asked, so a range set too narrow by
    // SetSearchIpBySta hides a crossing.
    const auto crossing =
        ExtensionLine(*this, *law).Crossing(skew, {GetSearchIpStt(), GetSearchIpEnd()});
    xyOut = crossing ? crossing->xy : kNoExtensionPoint;
    return crossing ? 1 : 0;
}

int CLineInfo::GetXyLineExtendByIp(double dStaStt, double dStaEnd, double dDisStt, double dDisEnd,
                                   long nIp, CDPoint& xyOut) const {
    const auto law = OffsetLaw{dStaStt, dStaEnd, dDisStt, dDisEnd}.On(*this);
    const CLineSplit* element = GetLineSplitByIp(nIp);
    if (!law || element == nullptr || !AreWithinReach({dStaStt, dStaEnd, dDisStt, dDisEnd})) {
        return 0;
    }
    // The bound law is handed down in place of the arguments, since the element's method does not
    // call On itself.
    return element->GetXyLineSplitExtendByIp(law->from, law->to, law->fromOffset, law->toOffset,
                                             xyOut);
}

int CLineInfo::GetStationMatchByExtend(double dStaStt, double dStaEnd, double dDisStt,
                                       double dDisEnd, double dSta, double& dStaOut,
                                       CDPoint vAngle) const {
    if (!SteadyDirection(vAngle, {dStaStt, dStaEnd, dDisStt, dDisEnd, dSta})) return 0;
    if (vAngle == internal::kSquareSkew && dStaStt != dStaEnd && IsBuilt()) {
        // The point on a square line has its foot at dSta, so neither the point nor the foot is
        // worked out.
        dStaOut = dSta;
        return 1;
    }
    CDPoint xy;
    // The foot is sought only once a point is found; otherwise dStaOut is not written.
    return GetXyLineExtend(dStaStt, dStaEnd, dDisStt, dDisEnd, dSta, xy, vAngle) &&
           GetStationMatchVerticalByXy(xy, dStaOut);
}

double CLineInfo::GetLengthByDisExtend(double dStaStt, double dStaEnd, double dDisStt,
                                       double dDisEnd) const {
    if (!AreWithinReach({dStaStt, dStaEnd, dDisStt, dDisEnd})) return 0.0;
    // Without offsets the length is the difference of the stations as given, not cut off at the
    // ends: 350 and 100 give 250 even when the EP is at 300.
    if (dDisStt == 0.0 && dDisEnd == 0.0) return std::fabs(dStaEnd - dStaStt);
    const auto law = OffsetLaw{dStaStt, dStaEnd, dDisStt, dDisEnd}.On(*this);
    if (!law) return 0.0;

    return ExtensionLine(*this, *law).Length(law->from, law->to);
}

double CLineInfo::GetLengthByDisExtendMid(double dStaStt, double dStaEnd, double dDisStt,
                                          double dDisEnd, double dStaMidStt,
                                          double dStaMidEnd) const {
    if (!AreWithinReach({dStaStt, dStaEnd, dDisStt, dDisEnd, dStaMidStt, dStaMidEnd})) return 0.0;
    if (dDisStt == 0.0 && dDisEnd == 0.0) return std::fabs(dStaMidEnd - dStaMidStt);
    const auto law = OffsetLaw{dStaStt, dStaEnd, dDisStt, dDisEnd}.On(*this);
    if (!law) return 0.0;
    // The middle stations are put in order and cut off like a range, on the line of the whole.
    const auto mid = OffsetLaw{dStaMidStt, dStaMidEnd, law->At(dStaMidStt), law->At(dStaMidEnd)};
    const auto part = mid.On(*this);
    // The part supplies only the two stations; the offsets between them come from the law of the
    // whole.
    return part ? ExtensionLine(*this, *law).Length(part->from, part->to) : 0.0;
}

}  // namespace kavrel
