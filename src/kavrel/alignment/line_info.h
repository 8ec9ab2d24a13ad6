#pragma once

#include <vector>

#include "kavrel/alignment/element/ip_record.h"
#include "kavrel/alignment/element/line_split.h"
#include "kavrel/alignment/element/line_split_complex.h"
#include "kavrel/alignment/element/line_split_parabola.h"
#include "kavrel/alignment/element/pose.h"
#include "kavrel/alignment/line_info_data.h"
#include "kavrel/alignment/profile/vertical_line.h"
#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/core/cstring.h"
#include "kavrel/utility/extent.h"
#include "kavrel/utility/point.h"
#include "kavrel/utility/value_array.h"
#include "kavrel/utility/vector.h"
#include "kavrel/utility/vector_array.h"

namespace kavrel {

namespace internal {
struct PieceBounds;
}  // namespace internal

/// Records in the IP table.
inline constexpr long kMaxIps = 200;

/// What GetXyLineExtend leaves in its point when it finds no crossing.
inline constexpr CDPoint kNoExtensionPoint{-100000000.0, -100000000.0};

/// The key points of an element; the same values as CLineSplit::LINE_POINT.
enum LINE_POINT : int { LINE_BTC, LINE_BC, LINE_EC, LINE_ETC };

/// One road or railway alignment. The host writes the input into the public data (LineInfoData,
/// the IP records and CVLine's rows), sets the valid-input flag and calls SetDataIpLineOne, which
/// builds the elements that answer the queries. A later change of the plan shows only after the
/// next build. While the elements are not built for the current IP count, every query gives its
/// neutral result: null, (0, 0), 0 or "not found".
///
/// Stations, lengths and coordinates are in mm. A station is the BP station plus the length along
/// the centre line, and offsets are positive to the right. A const member writes nothing, so
/// threads may share a built alignment.
class CLineInfo : public CVLine, public LineInfoData {
public:
    /// kMaxIps records, of which the first m_nQtyIp are in use.
    CIPRecord* m_pIPRecord = nullptr;
    /// One element per IP, or one straight when there is no IP. Owned; for the host to read only.
    CTypedPtrArray<CPtrArray, CLineSplit*> m_arrLineSplit;
    /// The format of the set file that the alignment came from.
    int m_nSetFileVersion = 1;

    // Lifecycle and editing: line_info.cpp. None of these builds the elements.

    CLineInfo();
    /// The number is not used.
    explicit CLineInfo(long nNumber);
    /// A copy of pSrc, or the defaults.
    explicit CLineInfo(const CLineInfo* pSrc);
    CLineInfo(const CLineInfo& src);
    /// A complete copy, which answers every query as its source does.
    CLineInfo& operator=(const CLineInfo& src);
    ~CLineInfo() override;

    /// Sets the defaults, with fresh IP records and an empty profile.
    void Construct();
    /// Frees elements, records and rows. Only Construct or the destructor may follow.
    void Destroy();
    /// An empty alignment with the defaults; m_nSetFileVersion stays.
    void NewDocument();
    /// A demonstration alignment with one IP. The radius is in metres, the slopes in percent.
    void SetDataDefault(double dRadius, double dSlopeLeft, double dSlopeRight, long bRail);

    /// Does nothing for an index that names no IP.
    void RemoveIpRec(long nIp);
    /// Turns the direction of the plan. The BP station stays.
    void ReversePlan();
    /// Turn the profile, the cross slopes and the ground line end for end between BP and EP.
    /// They do nothing unless the elements are built or there is no IP.
    void ReverseJong();
    void ReversePyun();
    void ReverseJiban();

    long GetQtyIp() const { return m_nQtyIp; }
    void SetQtyIp(long n) { m_nQtyIp = static_cast<short>(n); }
    CString& GetNameLineEach() { return m_strNameLineEach; }
    const CString& GetNameLineEach() const { return m_strNameLineEach; }
    void SetNameLineEach(const CString& str) { m_strNameLineEach = str; }
    CString GetNameProject() const { return m_strNameProject; }
    double GetTextHeightIp() const { return m_dTextHeightIp; }
    void SetTextHeightIp(double dHeight) { m_dTextHeightIp = dHeight; }
    DWORD GetData() const { return m_dwData; }
    void SetData(DWORD dwData) { m_dwData = dwData; }
    BOOL IsSetIpDataTotal() const { return m_bIpDataTotal; }
    void SetIpDataTotal(BOOL bTotal) { m_bIpDataTotal = bTotal; }
    BOOL IsValidLineInuptData() const { return m_bValidLineInuptData; }
    void SetValidLineInuptData(BOOL bValid) { m_bValidLineInuptData = bValid; }
    BOOL GetRailRoad() const { return m_bRailRoad != 0; }
    void SetRailRoad(long bRailRoad) { m_bRailRoad = static_cast<BYTE>(bRailRoad); }
    double GetFactorCant() const { return m_dFactorCant; }

    // Building: line_info_build.cpp.

    /// Builds the elements and returns 1. Curves that don't fit their corner or overlap are built
    /// all the same, and a text about each is appended to strErr; GetStringCheckPlaneMsg checks
    /// the BP and the EP too.
    /// Returns 0 and changes nothing without the valid-input flag, or (with a text) when the IP or
    /// VIP count is outside its table. Returns 0 too, with the elements built, where a value that
    /// the build reads is no number or makes a line that is none or beyond 1e12 mm, where a curve
    /// lies at an IP on the BP, on the EP or on the IP beside it, whose leg has no direction, or
    /// where the line has no length: then a text names each such value or point, and the texts of
    /// steps and overlaps are left out. A corner (R 0) on the point beside it is sound.
    int SetDataIpLineOne(CString& strErr);
    /// Whether the elements were built for the current IP count.
    bool IsBuilt() const {
        return m_nQtyIp == std::ssize(m_startLengths) &&
               m_arrLineSplit.GetSize() == (m_nQtyIp == 0 ? 1 : m_nQtyIp);
    }

    // Elements and their stations: query/elements.cpp. An element holds the stations from its BTC
    // to the next BTC, and the first one also all before it.

    /// The BP station while the elements of an alignment with IPs are not built.
    double GetStationEpLine() const;
    CLineSplit* GetLineSplitByIp(long nIp) const;
    CLineSplit* GetIPObj(long nIp) const { return GetLineSplitByIp(nIp); }
    CLineSplit* GetLineSplitByStation(double dSta) const;
    CLineSplit* GetLineSplitStt() const { return GetLineSplitByIp(0); }
    CLineSplit* GetLineSplitEnd() const { return GetLineSplitByIp(m_arrLineSplit.GetSize() - 1); }
    /// Null also for an element of another kind.
    CLineSplitNormal* GetLineSplitNormalByIP(long nIp) const;
    CLineSplitNormal* GetLineSplitNormalByStation(double dSta) const;
    CLineSplitComplex* GetLineSplitComplexByIP(long nIp) const;
    CLineSplitComplex* GetLineSplitComplexByStation(double dSta) const;
    CLineSplitParabola* GetLineSplitParabolaByIP(long nIp) const;
    CLineSplitParabola* GetLineSplitParabola(double dSta) const;
    BOOL IsPabolaType(long nIp) const;

    /// The station of a key point of the element that holds dSta, or of element nIp.
    double GetStationByPointLineInfo(double dSta, LINE_POINT ePoint) const;
    double GetStationLinePointByIp(long nIp, LINE_POINT ePoint) const;
    /// The name of the first key point of dSta's element that is nearer than dTol, or no text.
    CString GetStringPoint(double dSta, double dTol) const;

    /// The smallest and the largest R of the elements that hold the stations; 0.0 when both lie on
    /// straights of one element. The smallest passes over corners and a curve that ends by dSta1.
    double GetRadiusMin(double dSta1, double dSta2) const;
    double GetRadiusMax(double dSta1, double dSta2) const;

    // Points and directions: query/points.cpp. Before the BP and beyond the EP the straights go on.
    // A station or offset that is not a number gives a point and a tangent that are none, the
    // type kTypeStraight and 0 for the rest.

    /// The index of the element that holds the station. It begins 0.0000001 mm before its BTC.
    long GetNumberIp(double dSta) const;
    Pose GetPose(double dSta) const;
    CDPoint GetXyLine(double dSta) const { return GetPose(dSta).xy; }
    /// The unit tangent in the x-y frame, not a surveyor's azimuth.
    CDPoint GetAngleAzimuth(double dSta) const { return GetPose(dSta).tangent; }
    CDPoint GetXyLineDis(double dSta, double dDis) const;
    /// The point dLen against the tangent turned by vAng, and scaled by vAng's length; none for a
    /// skew that is none.
    CDPoint GetXyLineByLengthAndAngle(double dSta, double dLen, CDPoint vAng) const;
    /// The skew vAng at dSta1 as a skew at dSta2, of length 1 however long vAng is. (0, 0) for a
    /// skew that is not a number or infinite, and for a station that is or lies 1e100 mm out.
    CDPoint GetAngleByOffset(double dSta1, double dSta2, CDPoint vAng) const;
    /// The point on the road surface, from the profile and the cross slope of that side.
    CVector GetXyzLineByPyungubae(double dSta, double dDis) const;

    /// One of the kType constants.
    long GetTypeLine(double dSta) const;
    /// 1 / radius, without sign.
    double GetCurveRate(double dSta) const;
    /// R and the real turn (+1 left, -1 right) of the element that holds the station.
    double GetRadius_LineInfo(double dSta) const;
    long GetDirectionRotate(double dSta) const;

    // Lengths along a parallel: query/parallel.cpp. At a corner, and at a curve whose centre the
    // offset reaches, the parallel has no curve: its two straights run to their intersection. A
    // station, length or offset that is not a number, infinite or 1e100 mm or more gives 0.0 as a
    // length and kNoStation as a station.

    /// Between two stations in either order. Except at offset 0 they are brought within BP and EP.
    double GetLengthByDis(double dSta1, double dSta2, double dDis) const;
    /// The station reached after dLen from dSta, backwards for a negative one, so that it inverts
    /// GetLengthByDis. Except at offset 0 the walk stops at the BP and the EP: from outside them it
    /// starts at the nearer one, and a walk away from the alignment leaves dSta as it is.
    double GetStationByDisLength(double dSta, double dLen, double dDis) const;

    // Cant: query/cant.cpp.

    /// In mm, positive in a left turn. Where a curve has no transition its cant runs off on the
    /// straight, over m_dRunOffFactor times the cant. 0.0 at a station that is not a number.
    double GetCantHeight(double dSta) const;
    /// The cant over the gauge.
    double GetGiulCant(double dSta, double dUnused) const;

    // Matching: query/matching.cpp. dStaStt and dStaEnd select the elements to search; (0, 0)
    // means the search range, which is the whole alignment until it is set. A point, direction or
    // offset that is not a number or infinite, and coordinates and offsets of 1e100 mm or more,
    // far beyond any map, where the arithmetic would overflow, give the result of a miss.

    /// The elements that hold the two stations, and with bExtend one more on either side.
    void SetSearchIpBySta(double dStaStt, double dStaEnd, BOOL bExtend);
    void ReSetSearchIp() { m_nSearchIpStt = m_nSearchIpEnd = -1; }
    long GetSearchIpStt() const { return m_nSearchIpStt < 0 ? 0 : m_nSearchIpStt; }
    long GetSearchIpEnd() const { return m_nSearchIpEnd < 0 ? m_nQtyIp : m_nSearchIpEnd; }

    /// 1 and the station of the nearest foot of a perpendicular from xy; of equally near feet the
    /// first. A corner is the foot of the wedge outside it. The element after dStaEnd's is searched
    /// too. Without a foot 0 and kNoStation, but where only one straight was searched, dSta tells
    /// the foot's distance from the BP. A point out of reach gives 0 and kNoStation.
    int GetStationMatchVerticalByXy(CDPoint xy, double& dSta, double dStaStt = 0.0,
                                    double dStaEnd = 0.0) const;
    /// The offset of xy at the station which that search leaves, whether it found a foot or not;
    /// 0.0 for a point out of reach.
    double GetDisMatchVerticalByXy(CDPoint xy, double dStaStt = 0.0, double dStaEnd = 0.0) const;
    /// 1 and the station at which the line through xy along vDir crosses the parallel; of several
    /// crossings, the one whose centre-line point is nearest to xy. It fails as the foot does, and
    /// with 0 and kNoStation for a point, direction or offset out of reach. A direction counts
    /// however long it is.
    int GetStationMatchByXyAndAngle(CDPoint xy, CDPoint vDir, double& dSta, double dOffset = 0.0,
                                    double dStaStt = 0.0, double dStaEnd = 0.0) const;

    // Skewed cross lines: query/skew.cpp. A skew vAng is an angle vector counted from the tangent;
    // (0, 1) is square. A line that misses gives kNoStation, but the one straight of an alignment
    // without IP goes on beyond its ends. A station, offset or length that is not a number,
    // infinite or 1e100 mm or more, and a skew that is not a number or infinite, miss. A skew far
    // from length 1 counts by its direction, however long or short it is; GetStationByOffsetWidth
    // alone also reads the length of an ordinary one (see there).

    /// The station at which the skewed line from the point (dSta, dDisBase) reaches the offset
    /// dDisBase + dDis. From a railway transition it is 0.0 for a line along the tangent, and PC or
    /// CP for a line that passes through the step that the parallel makes there. From a clothoid
    /// or a railway transition it may be an estimate beyond the BP or the EP.
    double GetStationByScInLine(double dSta, double dDis, CDPoint vAng, double dDisBase) const;
    /// The point at that station and the offset dDis, without dDisBase; (0, 0) for a miss.
    CDPoint GetXyLineDisByAng(double dSta, double dDis, CDPoint vAng, double dDisBase) const;
    /// That station for a line from the centre line at dSta + dLen, parallel to dSta's skewed line.
    double GetStationByScInLineOffsetLen(double dSta, double dDis, CDPoint vAng, double dLen) const;
    /// The station and the skew at which dSta's skewed line, moved by dDis to its own right,
    /// crosses the centre line; of several crossings the one whose centre-line point is nearest
    /// to the shifted point 10 m times the skew's length along the line. After a miss the skew is
    /// that at the station kNoStation, but (0, 0) for the values that miss as above.
    double GetStationByOffsetWidth(double dSta, double dDis, CDPoint vAng) const;
    CDPoint GetAngleByOffsetWidth(double dSta, double dDis, CDPoint vAng) const;
    /// The middles of the straights between two elements, as far as they lie inside the range.
    /// (0, 0) means the whole alignment. A straight of 1 mm or less has none.
    CDoubleArray GetStationArrAtChgCurve(double dStaStt, double dStaEnd) const;

    // Rounding the corner between the parallel at d1 and the line through p1 and p2:
    // query/corner_rounding.cpp. The search starts at the corner, or without one at the station
    // kNoStation, and goes up the stations with bForward, else down. The rounding has the centre
    // xyA and touches the parallel at dSta. When p1 equals p2, and when an offset, the radius or
    // a point is not a number, infinite or 1e100 mm or more, nothing is found or written.

    /// 1 and the rounding of radius dR on the left (bLeft) or right of the parallel, which touches
    /// the line at xyB. It is sought within some 2000 times the distance from p1 to p2. The radius
    /// 0 gives 0, and the corner in both points.
    int GetXyForRc(double d1, double dR, CDPoint p1, CDPoint p2, int bForward, int bLeft,
                   double& dSta, CDPoint& xyA, CDPoint& xyB) const;
    /// The radius, cut to whole mm, of a rounding that touches the line at p2 and the parallel,
    /// both within 1 mm. 0.0 when there is none within 100 m. bLeft and xyB are not used.
    double GetRadiusForGaGak(double d1, CDPoint p1, CDPoint p2, int bForward, int bLeft,
                             double& dSta, CDPoint& xyA, CDPoint& xyB) const;

    // Arcs: query/arc_matching.cpp. An arc runs counter-clockwise from the direction vAngStt to
    // vAngEnd, both included. The pieces of the search range are tried in order, and the first one
    // that the arc crosses answers. Without a crossing the stations stay, and so they do for an
    // arc or offset that is not a number or infinite, or a centre, radius or offset of 1e100 mm or
    // more. Only the directions of the angle vectors count, however long they are.

    /// 1 and the station at which the arc crosses the parallel. Of two crossings with one piece
    /// see CLineSplit::GetStationMatchArc_Split.
    int GetStationMatchArc(CDPoint xyCen, double dR, CDPoint vAngStt, CDPoint vAngEnd, double& dSta,
                           double dOffset) const;
    /// The same, but 2 when the arc crosses the straight from the BP twice; dSta1 is the greater.
    long GetStationMatchArcFull(CDPoint xyCen, double dR, CDPoint vAngStt, CDPoint vAngEnd,
                                double& dSta1, double& dSta2, double dOffset) const;
    /// How many of the two points where the circles meet lie on both arcs. Each of the others
    /// becomes (0, 0), so a single point may be in xy2. A point of contact counts twice. Circles
    /// that don't meet, and arcs that are not numbers as above, give 0 and leave both points as
    /// they are.
    long GetXyMatchArcAndArc(CDPoint xyCen1, double dR1, CDPoint vAngStt1, CDPoint vAngEnd1,
                             CDPoint xyCen2, double dR2, CDPoint vAngStt2, CDPoint vAngEnd2,
                             CDPoint& xy1, CDPoint& xy2) const;

    // Segments, chords and another alignment, the target: query/crossings.cpp. A null target meets
    // nothing. A crossing with an arc, a segment or the target's parallel lies on both figures
    // within 0.01 mm, so there is none in the small step at a railway curve's PC or CP.

    /// 1 and the station at which the segment crosses the parallel; of several crossings, the one
    /// whose centre-line point is nearest to p1. Else 0, and dSta as GetStationMatchByXyAndAngle
    /// leaves it for the whole line. When p1 equals p2, dSta stays. A point or offset that is not
    /// a number, infinite or 1e100 mm or more gives 0 and kNoStation.
    int GetStationMatchSegment(CDPoint p1, CDPoint p2, double& dSta, double dDis) const;
    /// 1 and the station at which this parallel crosses the target's, on the first of the target's
    /// pieces that has a crossing; on a transition the first crossing along it. Both search ranges
    /// apply. Else 0, and dSta as GetStationMatchSegment leaves it for the target's last straight,
    /// or without one kNoStation; kNoStation too for an offset out of reach as above.
    int GetStationMatchLine(double dDis, const CLineInfo* pTarget, double dDisTarget,
                            double& dSta) const;
    /// 1 and the angle vector from this tangent to the target's at that crossing. Else 0, and
    /// vAngle stays.
    int GetAngleMatchLine(double dDis, const CLineInfo* pTarget, double dDisTarget,
                          CDPoint& vAngle) const;
    /// Where the skewed line at dSta meets the target's parallel, or (0, 0); so also for a station,
    /// skew or offset that misses as a skewed cross line does. The skew counts by its direction.
    CDPoint GetXyMatchLineDis(double dSta, CDPoint vAngle, const CLineInfo* pTarget,
                              double dDis) const;
    /// The distance along that line to the target's centre line, positive to the right. The two
    /// stations select the target's elements. 0.0 for a miss, also of the values above, and for
    /// this alignment as the target.
    double GetDisMatchAngByTargetLine(const CLineInfo* pTarget, double dSta, CDPoint vAng,
                                      double dStaStt, double dStaEnd) const;
    /// The station at the end of the chord of length dLen from dSta on the parallel, within
    /// 0.01 mm; backwards for a negative length. Where the parallel runs back or round, it is the
    /// first station from dSta at which the chord reaches abs(dLen), and where the parallel leaps
    /// across that length, at a corner or a step, the station of the leap. The straights go on
    /// beyond the BP and the EP, so every chord has an end. kNoStation when a value is not a
    /// number, infinite or 1e100 mm or more.
    double GetStationBySegment(double dSta, double dLen, double dOffset) const;

    // Corners of parallels: query/offset_corner.cpp.

    /// 1 and the point where the parallels at dDis1 before and at dDis2 after an IP without curve
    /// meet. A neighbour's curve that ends within 1 mm of the IP takes the place of the straight on
    /// its side; a circle goes on as a circle, and a transition as its last tangent. 0 where they
    /// don't meet or are straights in line, at an IP with a curve, where there is no such IP, and
    /// for an offset that is not a number, infinite or 1e100 mm or more.
    int GetXyMatchLineOnlyNoRadiusByIp(long nIp, double dDis1, double dDis2, CDPoint& xy) const;
    int GetXyMatchLineOnlyNoRadius(double dSta, double dDis1, double dDis2, CDPoint& xy) const {
        return GetXyMatchLineOnlyNoRadiusByIp(GetNumberIp(dSta), dDis1, dDis2, xy);
    }

    // Extension lines: query/extension.cpp and draw/extension_drawing.cpp. The offset of such a
    // line changes linearly from dDisStt at dStaStt to dDisEnd at dStaEnd, and on beyond them.
    // Beside each curve it is the parallel at the offset of each station, so its points are those
    // of GetXyLineDis. At a corner, and at a curve where the offset reaches the radius of
    // curvature anywhere between the BTC and the ETC, so that the parallel would turn back in a
    // loop, the two straights run to their intersection, or to what they meet first: a
    // neighbouring curve's parallel, or the straight beyond a curve that they cut off whole. The
    // four values give one line, whatever part of it is asked for.
    //
    // The range is put in order and cut off at the BP and the EP. It gives 0 or draws nothing when
    // it has no length, when dStaStt lies beyond the EP or when dStaEnd lies before the BP. A skew
    // is an angle vector from the tangent, and (0, 1) is square; one far from length 1 counts by
    // its direction. A station or offset that is not a number, infinite or 1e100 mm or more, and a
    // skew that is not a number or infinite, find nothing, as a skewed line that misses does, and
    // measure 0.0.

    /// 1 and the nearest point in which the skewed line of dSta crosses the extension line, within
    /// the search range. A square skew gives the point of dSta: its offset point, also in a curve,
    /// and the corner that cuts it off where there is one. At the IP station of an outer corner
    /// that is the end of the leg before the corner.
    /// Without a crossing 0 and, on an alignment with IPs, kNoExtensionPoint.
    int GetXyLineExtend(double dStaStt, double dStaEnd, double dDisStt, double dDisEnd, double dSta,
                        CDPoint& xyOut, CDPoint vAngle) const;
    /// 1 and the intersection of the straights before and after an IP. 0 when they are parallel
    /// and for an index that names no IP.
    int GetXyLineExtendByIp(double dStaStt, double dStaEnd, double dDisStt, double dDisEnd,
                            long nIp, CDPoint& xyOut) const;
    /// 1 and the station of the foot of GetXyLineExtend's point; without such a point 0, and
    /// dStaOut stays. Exactly (0, 1) gives dSta, wherever the range lies.
    int GetStationMatchByExtend(double dStaStt, double dStaEnd, double dDisStt, double dDisEnd,
                                double dSta, double& dStaOut, CDPoint vAngle) const;
    /// Along the parallels of the curves, between the points of the two stations that a square
    /// skew gives. Two offsets of 0 give the stations' difference.
    double GetLengthByDisExtend(double dStaStt, double dStaEnd, double dDisStt,
                                double dDisEnd) const;
    /// The same line between two other stations.
    double GetLengthByDisExtendMid(double dStaStt, double dStaEnd, double dDisStt, double dDisEnd,
                                   double dStaMidStt, double dStaMidEnd) const;
    /// Connected lines, arcs and polylines from the skewed line of the lower station, vAngStt, to
    /// that of the higher, also where these meet it beyond the BP or the EP. A circle at a constant
    /// offset is an arc; any other parallel a polyline through its points, whose chords are as long
    /// as the step of m_dStepClothoid. Nothing is drawn when one of the skewed lines misses the
    /// line, nor after the last element of the search range. Both legs of an outer corner run
    /// toward its tip.
    void DrawLSExtend(CSketra* pDraw, double dStaStt, double dStaEnd, double dDisStt,
                      double dDisEnd, CDPoint vAngStt, CDPoint vAngEnd) const;
    void DrawLSExtendMid(CSketra* pDraw, double dStaStt, double dStaEnd, double dDisStt,
                         double dDisEnd, double dStaMidStt, double dStaMidEnd, CDPoint vAngStt,
                         CDPoint vAngEnd) const;

    // Checks of the plan: query/checks.cpp.

    /// The first value that is no number or makes a line of none, as the build names it (also
    /// without IPs); else the first curve whose line steps aside because it doesn't fit its
    /// corner; else the first place where tangent lengths don't fit, from the BP to the EP; else
    /// no text.
    CString GetStringCheckPlaneMsg() const;
    /// Sets the flag of each side on which dSta's element overlaps, with lengths in metres rounded
    /// to nDecimal decimals. The caller clears the flags first. The first element is checked only
    /// against the BP, which sets (0, 1), and the last against the EP, which sets (1, 0).
    void GetCheckOverlapByStation(double dSta, long nDecimal, int& nFlagPrev, int& nFlagNext) const;
    /// Whether dAvail is less than dNeed at three decimals. nDecimal is not used.
    static BOOL IsCheckOverlap(double dAvail, double dNeed, long nDecimal);

    // The archive: line_info_archive.cpp.

    /// Stores the input and the settings as version 38, or loads any version. What an older one
    /// lacks keeps its value, and so do the elements until the next build. Short or damaged data
    /// raises CArchiveException and changes nothing. So does storing an IP or VIP count outside
    /// its table, which could not be loaded again.
    void Serialize(CArchive& ar) override;
    /// Loads what follows the version byte in versions up to 26, and fails as Serialize does.
    void SerialForOldVersion(CArchive& ar);

    // The plan calculation report: report/plan_report.cpp.

    /// Appends blocks, which end their own lines, and table rows, which don't. With bNotice a
    /// notice follows the title. Appends nothing unless the elements are built and the unit chain
    /// is at least kMinChain; more than kMaxWalkSteps chains raise CInvalidArgException.
    void WriteLinePlane(CStringArray* pArr, int bNotice) const;

    // The line in plan, with the caller's pen: draw/plan_line.cpp. Like all drawings of the plan,
    // it is empty while the elements are not built. A drawing of more than kMaxWalkSteps vertices
    // or marks raises CInvalidArgException.

    /// The parallel between two stations in either order, brought within BP and EP. The step is
    /// m_dStepClothoid, or the default when that is not positive.
    void DrawLS(CSketra* pDraw, double dSta1, double dSta2, double dOffset, double dUnused) const;
    /// The same with the caller's step. (0, 0) means BP to EP, the line may begin before the BP,
    /// and without IP it may also end beyond the EP.
    void DrawHoriAlignLine(CSketra* pDraw, double dSta1, double dSta2, double dOffset,
                           double dStep) const;
    /// The axis of an arch (see GetXyCatenary) as a polyline with a vertex every dStep from dX1,
    /// and one at dX2. Nothing for a step that is not positive. The alignment plays no part.
    void DrawLineInArchByCatenary(CSketra* pDraw, double dX1, double dX2, double dStep, double dL,
                                  double dF, double dM, CDPoint xyCrown) const;

    // The plan, with the alignment's text heights: draw/plan.cpp.

    /// The whole parallel in nColor; the pen keeps its colour. At offset 0 the flags add
    /// DrawCoordinateIpLineAndStation, DrawIPText and the labelled DrawCantValueByChain.
    void DrawLineOne(CSketra* pDraw, double dOffset, long nColor, double dUnused, int bIpLine,
                     int bIpText, int bCant) const;
    /// The IP polygon with rings at its corners, and the labels of the key points.
    void DrawCoordinateIpLineAndStation(CSketra* pDraw) const;
    /// A leader from a key point toward the inside of its curve, or with bFlip the outside, with
    /// its name and station, and with m_bTextCoord its coordinates. Nothing for no such point.
    void DrawCoordinateTextOutOne(CSketra* pDraw, int nIp, CLineSplit::LINE_POINT ePoint,
                                  int bFlip) const;
    /// The names of the BP, the EP and the IPs.
    void DrawIPText(CSketra* pDraw) const;
    /// The smallest labelled grid that has the BP, the IPs and the EP strictly inside. Its lines
    /// are the whole part of dGrid apart; below 1 mm there are none.
    void DrawCoordinate(CSketra* pDraw, double dGrid) const;

    // Chain marks: draw/plan_chain.cpp. They stand on the multiples of the unit chain, which counts
    // as at least 1 m, strictly between dSta1 and dSta2; (0, 0) means BP to EP. A single mark has
    // pDraw's text height and leaves its own colour and text angle there.

    /// Ticks with the station, level and to the left. Nothing without m_bDrawChain.
    void DrawUnitChain(CSketra* pDraw, double dSta1, double dSta2) const;
    void DrawUnitChainSta(CSketra* pDraw, double dSta) const;
    /// Ticks, and for nMode 1 a label square to the right with what m_bTextStation, m_bTextCoord
    /// and m_bTextCant ask for. Nothing without m_bDrawChain.
    void DrawCantValueByChain(CSketra* pDraw, double dSta1, double dSta2, int nMode) const;
    void DrawCantValueByChainSta(CSketra* pDraw, double dSta, int nMode) const;
    /// Ticks with the station on a profile whose y is the elevation times dScaleY.
    void DrawUnitChainJong(CSketra* pDraw, double dSta1, double dSta2, double dScaleY) const;
    void DrawUnitChainStaJong(CSketra* pDraw, double dSta, double dScaleY) const;

    // The plan as a sheet: draw/plan_sheet.cpp. Its sizes are on paper, at the dimension scale of a
    // new drawing, whatever pDraw's is.

    /// The line, the IP polygon, the key points and the chain, always from BP to EP.
    void DrawHoriAlign(CSketra* pDraw, double dUnused1, double dUnused2, double dOffset,
                       double dStep) const;
    /// The IP polygon with the names of its corners.
    void DrawHoriAlignIPLine(CSketra* pDraw, double dUnused1, double dUnused2) const;
    /// The name of IP nIp. Without bIp the BP's for nIp 0, else the EP's.
    void DrawHoriAlignIPLineText(CSketra* pDraw, CDPoint xy, long nIp, int bIp) const;
    /// Rings at the polygon's corners, and the labels of the key points.
    void DrawHoriAlignIPFactor(CSketra* pDraw, double dUnused1, double dUnused2) const;
    /// As DrawCoordinateTextOutOne, but never with coordinates.
    void DrawHoriAlignIPFactorText(CSketra* pDraw, int nIp, CLineSplit::LINE_POINT ePoint,
                                   int bFlip) const;
    /// As DrawUnitChain, but whatever m_bDrawChain says. A unit chain of 0 or less counts as 1 mm,
    /// and one between 0 and 1 mm draws nothing.
    void DrawHoriAlignChain(CSketra* pDraw, double dSta1, double dSta2) const;
    /// A tick at pDraw's own scale. On a whole multiple of 100 mm it is twice as long and has its
    /// station beside it, in pDraw's text height.
    void DrawHoriAlignChainElement(CSketra* pDraw, double dSta) const;

    // The road surface in space: draw/road_surface.cpp. Its cross-sections lie at equal steps from
    // *pStaStt and strictly before *pStaEnd; null means the BP or the EP. Drawings step by 10 m.

    /// Appends the points at both offsets of each cross-section, in metres. Nothing for a step
    /// that is not positive.
    void AddLinePoint(CVectorArray& arr, double dDis1, double dDis2, double dStep, double* pStaStt,
                      double* pStaEnd) const;
    /// Mesh lines and panels of nCount lanes of dWidth on either side. The panels' layer, that of
    /// colour 64, stays current.
    void DrawPlane(CSketra* pDraw, double dWidth, long nCount, double* pStaStt,
                   double* pStaEnd) const;
    /// Panels between two offsets on the current layer, and a dashed stripe along their middle on
    /// the layer of colour 2.
    void DrawPlaneExt(CSketra* pDraw, double dDisL, double dDisR, double* pStaStt,
                      double* pStaEnd) const;

protected:
    // line_info_archive.cpp

    /// Turns what versions up to 26 hold in metres into millimetres.
    void SerialForOldVersionChangeMeterToMM();

    // line_info_build.cpp

    /// Gives a profile whose first two VIPs share a station the stations of the BP and the EP.
    void SetDataDefaultVip();

    // query/points.cpp

    /// The element length at the station; before the first BTC, the length from the BP.
    double GetLengthFrBtcToSta(double dSta) const;
    /// Whether the station lies before the first BTC, or there is no IP.
    BOOL IsBpLineSplit(double dSta) const;

    // query/skew.cpp. Each is a way to GetStationByScInLine's station.

    /// As on a straight, but exact where that estimate lies on a circle. 0.0 along the tangent.
    double GetStationByScLine(double dSta, double dDis, CDPoint vAng) const;
    /// On the whole circle of dSta's element.
    double GetStationByScCircle(double dSta, double dDis, CDPoint vAng, double dDisBase) const;
    /// By iteration, on any geometry. It stops at the first estimate beyond the BP or the EP.
    double GetStationByScClothoid(double dSta, double dDis, CDPoint vAng, double dDisBase) const;
    /// By the same iteration. 0.0 along the tangent.
    double GetStationByScParabola(double dSta, double dDis, CDPoint vAng, double dDisBase) const;

private:
    /// Where a station lies: the element and the length always come from one lookup.
    struct Place {
        const CLineSplit* element;  ///< null while nothing is built
        double length;              ///< as GetLengthFrBtcToSta
        bool onFirstStraight;
    };
    Place Locate(double station) const;

    /// Assigns everything but the elements.
    void CopyInput(const CLineInfo& source);
    void DeleteElements();
    CLineSplit& AddElement(CLineSplit::LINESPLIT_TYPE type);
    void BuildStraight();
    void BuildCurves(CString& errors);

    // Made with the elements, so that a search need not visit them. Empty without IP.
    std::vector<double> m_startLengths;
    std::vector<CDRect> m_bounds;  ///< a tree of boxes around their centre lines
    /// The same around their pieces, with the directions of their tangents, item 5 i + n being
    /// piece n of element i.
    std::vector<internal::PieceBounds> m_pieceBounds;
};

}  // namespace kavrel
