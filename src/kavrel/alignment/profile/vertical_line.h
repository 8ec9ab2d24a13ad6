#pragma once

#include "kavrel/alignment/profile/rows.h"
#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/object.h"
#include "kavrel/utility/point.h"

namespace kavrel {

class CLineInfo;
class CSketra;

/// Rows of the VIP table.
inline constexpr long kMaxVips = 200;

/// The cross slope of a side without rows.
inline constexpr double kDefaultCrossSlope = -0.02;

/// The vertical part of an alignment: design profile, ground line and cross slopes. It exists only
/// as the base of a CLineInfo. The host writes the data directly, and nothing is derived from it.
/// Stations, elevations and lengths are in mm; grades and cross slopes are fractions.
///
/// The profile is a polygon through its vertical intersection points (VIP), each rounded by a
/// symmetric parabola from its BVC to its EVC. Segment i runs from VIP i - 1 to VIP i. Stations
/// should ascend and curves should not overlap; other data gives meaningless but harmless results.
class CVLine : public CObject {
public:
    /// The three arrays are in station order. A row added to one belongs to the alignment.
    GroundPoints m_VEarthLine;
    SlopeRows m_LSlop;
    SlopeRows m_RSlop;
    /// Rows of m_dVIPData in use, both ends of the profile included. With a count outside 0 to
    /// kMaxVips there is no profile: elevations and grades are 0.0.
    long m_nVIPsu = 0;
    /// Station, elevation and whole curve length of each VIP.
    double m_dVIPData[kMaxVips][3] = {};

    CVLine(const CVLine&) = delete;
    CVLine& operator=(const CVLine&) = delete;

    // The profile and the ground line: profile/vertical_line.cpp. Beyond the last VIP the last
    // grade continues. With fewer than two VIPs the profile is level, at the elevation of row 0.

    /// Empties the profile and deletes the cross-slope rows. The ground line stays.
    void SetJongDanDefault();

    /// The VIP that ends the segment which holds the station; a VIP's own station belongs to the
    /// segment before it. 1 at or before the first VIP, the count beyond the last.
    long GetJongDanVIP(double dSta) const;
    /// The last VIP whose BVC lies before the station, or 0.
    long GetNumberVipByStation(double dSta) const;
    /// Begin and end of the curve of VIP i; 0.0 for a row outside the table.
    double GetStationBvc(long i) const;
    double GetStationEvc(long i) const;
    /// 1 strictly inside a vertical curve, 0 on a grade. Always 0 with fewer than three VIPs.
    long GetTypeLineJong(double dSta) const;

    /// The design elevation. It is level before the first VIP.
    double GetElevationPlanEl(double dSta) const;
    /// The grade of the design profile over 0.1 mm; on a corner, the mean of both grades.
    double GetJongDanGiul(double dSta) const;
    /// The elevation of the polygon, curves ignored. Before the first VIP it is mirrored about it.
    double GetJongDanElevByVIP(double dSta) const;

    /// The highest or lowest VIP of those that span the range, the one before and after included.
    double GetMaxJongDanEL(double dSta1, double dSta2) const;
    double GetMinJongDanEL(double dSta1, double dSta2) const;
    /// The highest or lowest design elevation at the ends of the range and at the VIP stations in
    /// it. A crest or sag between those is not sought.
    double GetMaxSectionEL(double dSta1, double dSta2) const;
    double GetMinSectionEL(double dSta1, double dSta2) const;

    long GetVEarthLinesu() const { return m_VEarthLine.GetSize(); }
    /// 1 and the ground elevation, from the first ground point up to but not at the last.
    /// Elsewhere 0, and dEl stays.
    int GetElevationErathOnStation(double dSta, double& dEl) const;

    // Cross slopes: profile/cross_slope.cpp. They change linearly between a side's rows and stay
    // constant beyond them. A side without rows has kDefaultCrossSlope.

    long GetLSlopsu() const { return m_LSlop.GetSize(); }
    long GetRSlopsu() const { return m_RSlop.GetSize(); }

    /// The row at or before the station, row 0 before them all, and -1 without rows.
    long GetNumberSlopeByStation(double dSta, int bRight) const;
    /// That row's slope and its station. Without rows both give kDefaultCrossSlope.
    double GetSlopePrevIpByStation(double dSta, int bRight) const;
    double GetSlopeStationPrevIpByStation(double dSta, int bRight) const;

    double GetPyungubaeRight(double dSta, int bRight) const;
    /// On the side of the offset dDis; the centre line belongs to the right side.
    double GetPyungubae(double dSta, double dDis) const;
    double GetSlope(double dSta, double dDis) const { return GetPyungubae(dSta, dDis); }
    /// At the station and on the side of a plan point. One without a foot on the alignment is
    /// answered at station -0.1.
    double GetPyungubaeByXy(CDPoint xy) const;
    double GetSlopeByXy(CDPoint xy) const { return GetPyungubaeByXy(xy); }

    /// The steepest rising or falling slope of the rows that span the range, 0.0 when there is
    /// none. (0, 0) means all rows. nSide is 0 for both sides, 1 left, 2 right; others give 0.0.
    double GetSlopMax(double dSta1, double dSta2, int nSide) const;
    double GetSlopMin(double dSta1, double dSta2, int nSide) const;
    /// 1 when those rows differ in slope, 0 when they don't, -1 for a side without rows.
    int IsSlopVar(double dSta1, double dSta2, int bLeft) const;

protected:
    CVLine() = default;
    /// Deletes no row: CLineInfo has done that.
    ~CVLine() override = default;

    /// Station, elevation and curve length of VIP i; 0.0 for a row outside the table.
    double GetStationJongByInput(long i) const;
    double GetEleJongByInput(long i) const;
    double GetLengthJongByInput(long i) const;
    /// The grade of the segment that holds the station; 0.0 for one without length.
    double GetJongDanGiulVipToVip(double dSta) const;

    long GetQtySlopeLeft() const { return GetLSlopsu(); }
    long GetQtySlopeRigh() const { return GetRSlopsu(); }
    long GetSlopIpPrev(double dSta, int bRight) const {
        return GetNumberSlopeByStation(dSta, bRight);
    }
};

}  // namespace kavrel
