#pragma once

#include "kavrel/alignment/profile/rows.h"
#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/object.h"
#include "kavrel/utility/point.h"

namespace kavrel {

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
    /// Deletes no row: CLineInfo has done that.
    ~CVLine() override = default;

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

    // profile/line_crossing.cpp

    /// Where a line in the plane of stations and elevations meets the profile raised by dElShift,
    /// between its first and last VIP; the crossing nearest to xy wins. A grade that runs along the
    /// line is no crossing. Where overlapping curves make the elevation step, each curve holds up
    /// to the step: a line through either elevation there meets the curve that reaches it, at that
    /// curve's point, and a line through the gap between them meets neither. Without a crossing
    /// the result is 0 and xyMatch is (-0.1, -0.1); but with two VIPs it is the crossing with their
    /// extended grade, and with fewer it stays.
    /// A line that points straight up meets the profile wherever it stands.
    int GetXyMatchByJongDanXyAndAngle(CDPoint xy, CDPoint vDir, CDPoint& xyMatch,
                                      double dElShift) const;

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

    // The profile report: report/profile_report.cpp. Reports append entries that are either one
    // row without a line end or a block of lines. A chain below kMinChain appends nothing, and one
    // of more than kMaxWalkSteps rows raises CInvalidArgException before anything is appended.

    /// The whole report; nothing unless the alignment is built and has a VIP. With bNotice a line
    /// of notice follows the title.
    void WriteJongDan(CStringArray* pArr, int bNotice) const;
    /// A table of the elevations at both stations and at the chain stations between them.
    void DataOutJongDanStationInfo(CStringArray* pArr, double dSta1, double dSta2,
                                   double dChain) const;
    /// The block of the VIP at that station.
    void DataOutJongDanVIPInfo(CStringArray* pArr, double dSta) const;
    /// The first of "EP", "BP", "VIP", "BVC" and "EVC" that lies within 1e-10, or the empty text.
    CString GetStringVIPInfo(double dSta) const;
    /// "EVC" or "BVC" where a curve with a length ends or begins, or the empty text.
    CString GetStringVPoint(double dSta, double dUnused) const;

    // The superelevation report: report/superelevation_report.cpp.

    /// The whole report; nothing unless the alignment is built. A side without rows has no blocks.
    void WritePyungubae(CStringArray* pArr, int bNotice) const;
    /// A table of both slopes at dSta1 and at the chain stations after it, up to dSta2. With bLast,
    /// one that ends at the EP closes with a row there.
    void DataOutPyungubaeStationInfo(CStringArray* pArr, double dSta1, double dSta2, double dChain,
                                     int bLast) const;
    /// The block of a side's row. With bBoth, the left one and then the right one form one block.
    void DataOutPyungubaeMemberLeftInfo(CStringArray* pArr, double dSta, int bBoth) const;
    void DataOutPyungubaeMemberRightInfo(CStringArray* pArr, double dSta, int bBoth) const;

    // The profile drawing: draw/profile_lines.cpp. x is the station and y the elevation times
    // dScale, where a scale of 0.0 means 5.0. A range of (0, 0) means the whole profile. Nothing
    // is drawn with fewer than two VIPs, or for a range that is reversed or not finite. Unless
    // said otherwise, all drawings use the target's colours, layer and text height. A walk of more
    // than kMaxWalkSteps steps raises CInvalidArgException before anything is drawn.

    /// The grade line in colour 7, the polygon in 5, and all labels with pen 1 and text colour 4,
    /// which stay set. dElShift raises the grade line only.
    void DrawJongDan(CSketra* pDraw, double dScale, double dElShift) const;
    /// The grade line, raised by dElShift: one line for a grade, chords of 500 mm for a curve.
    void DrawJongDanCurve(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                          int nUnused, double dElShift) const;
    /// The polygon through the VIPs.
    void DrawJongDanLine(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                         int nUnused) const;
    /// The whole ground line, in colour 3. It needs no VIP.
    void DrawJongEarthLine(CSketra* pDraw, double dScale) const;

    // Its labels: draw/profile_labels.cpp. Station labels hang upright below the profile, and leave
    // the target's texts upright and aligned at their start.

    /// DimJongDanBvcEvc, then DimJongDanVip.
    void DrawJongDanVIPTextOut(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                               int nUnused) const;
    /// The station and elevation of each VIP in the range.
    void DimJongDanVip(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                       int nUnused) const;
    /// The same for the ends of the curves, and of the range where they are no VIP; and the length
    /// of each curve that lies wholly in the range.
    void DimJongDanBvcEvc(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                          int nUnused) const;
    /// The grade of each segment, along the middle of it or, with bClip, of its part in the range.
    /// For the range (0, 0) it comes with rise and run; otherwise with an arrow, whose own text it
    /// is with bArrowText.
    void DrawJongDanHeightLengthTextOut(CSketra* pDraw, double dStaStt, double dStaEnd,
                                        double dScale, int bClip, int bArrowText) const;

    // A bridge from dBrStt to dBrEnd on the profile: draw/profile_bridge.cpp.

    /// DrawJongBridgeCurve in colour 7; then the range's station labels and DimJongDanBridge with
    /// pen 1 and text colour 4, which stay set.
    void DrawJongBridge(CSketra* pDraw, double dStaStt, double dStaEnd, double dBrStt,
                        double dBrEnd, double dScale, const CString& strStt, const CString& strEnd,
                        const CString& strLength) const;
    /// The range's grade line, and nine copies of the bridge's, 200 drawing units apart below it.
    void DrawJongBridgeCurve(CSketra* pDraw, double dStaStt, double dStaEnd, double dBrStt,
                             double dBrEnd, double dScale) const;
    /// Ten polylines below the bridge's grade line, 200 mm of elevation apart. The range is unused.
    void DrawJongDanCurveOnlyBridge(CSketra* pDraw, double dStaStt, double dStaEnd, double dBrStt,
                                    double dBrEnd, double dScale, int nUnused) const;
    /// The bridge's grade line as one polyline at the height dZ, between flags "START" and "END"
    /// that follow the dimension scale. Leaves the target's texts level and centred.
    void DrawBridgeLine(CSketra* pDraw, double dBrStt, double dBrEnd, double dScale,
                        double dZ) const;
    /// A leader with a text, the station and the elevation at each end; the length; the grade.
    void DimJongDanBridge(CSketra* pDraw, double dBrStt, double dBrEnd, double dScale,
                          const CString& strStt, const CString& strEnd,
                          const CString& strLength) const;
    /// The same; the range is unused.
    void DrawJongDanBridgeTextOut(CSketra* pDraw, double dStaStt, double dStaEnd, double dBrStt,
                                  double dBrEnd, double dScale, int nUnused, const CString& strStt,
                                  const CString& strEnd, const CString& strLength) const;

    // The superelevation diagram: draw/superelevation.cpp. x is the station and y the cross slope
    // times dScale, where a scale that is not positive means 1.0. A piece reaches from the row at
    // or before dStaStt to the row after dStaEnd; with bExactRange it keeps to the given stations
    // within those. (0, 0) means all rows, and a single row reaches from the BP to the EP. nSide is
    // as for GetSlopMax; bDetail selects more decimals and a scale in steps of 1 % instead of 2 %.

    /// One side's scale, centre line, slope line and station marks; nothing without rows. Leaves
    /// the target's texts upright and aligned at their start.
    void DrawPyungubae(CSketra* pDraw, double dStaStt, double dStaEnd, int bLeft,
                       double dScale) const;
    /// The same from the BP to the EP.
    void DrawPyungubaeDefault(CSketra* pDraw, int bLeft, double dScale) const;
    /// The per cent scale, to the left of the centre line. For both sides it needs left rows.
    void DrawPyungubaeRatioBar(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                               int nSide, int bDetail, int bExactRange) const;
    /// The line of slope 0. It begins early enough to carry its caption.
    void DrawPyungubaeCenterLine(CSketra* pDraw, double dStaStt, double dStaEnd, int nSide,
                                 int bExactRange) const;
    /// The slope line of each side. A range with an end at station 0.0 is never exact.
    void DrawPyungubaePlan(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale, int nSide,
                           int bExactRange) const;
    /// Station and slope at both ends and at the rows between: below the diagram for a falling
    /// slope, above it otherwise.
    void DrawPyungubaeStationDim(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                                 int nSide, int bDetail, int bExactRange) const;
    /// Draws nothing.
    void DrawPyungubaeTable(CSketra*, double, double, int, int) const {}

    // Its annotations and bridges: draw/superelevation_labels.cpp. The host sets the text angle and
    // alignment: level for the centre line's texts, upright for the key points'.

    /// The caption above the left end of the centre line.
    void DrawPyungubaeCenterLineText(CSketra* pDraw, double dStaStt, int nSide,
                                     int bExactRange) const;
    /// Ticks at both ends and on the multiples of dChain between them, with the station at the ends
    /// and at every 100 m. dChain is in whole metres; below 1 nothing is drawn.
    void DrawPyungubaeCenterLineDim(CSketra* pDraw, double dStaStt, double dStaEnd, double dChain,
                                    int nSide, int bExactRange) const;
    /// The station and both slopes at each BTC, BC, EC and ETC strictly inside the range.
    void DrawPyungubaeLineInfoDim(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                                  int nSide, int bDetail, int bExactRange) const;
    /// Five copies of a side's slope line below it and five above, 500 drawing units apart, between
    /// exactly these stations.
    void DrawPyungubaeBridgeLine(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                                 int bLeft) const;
    /// The station and both slopes at each end of a bridge, above the diagram of the range.
    void DrawPyungubaeBridgeDim(CSketra* pDraw, double dStaStt, double dStaEnd, double dBrStt,
                                double dBrEnd, double dScale, int nSide, int bDetail) const;

protected:
    CVLine() = default;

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

    /// One station mark of the superelevation diagram, from the slope line past the diagram's edge.
    void DrawPyungubaeStationTextOut(CSketra* pDraw, double dSta, CDPoint xySlope, CDPoint xyEdge,
                                     int bLeft, int bDetail) const;
};

}  // namespace kavrel
