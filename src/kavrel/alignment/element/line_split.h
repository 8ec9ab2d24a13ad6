#pragma once

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "kavrel/alignment/element/line_split_data.h"
#include "kavrel/alignment/element/pose.h"
#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/types.h"
#include "kavrel/utility/point.h"

namespace kavrel {

class CLineInfo;
class CSketra;
class CStringArray;

/// What a search leaves in its station or length when it finds nothing.
inline constexpr double kNoStation = -0.1;

/// The texts give lengths to 0.0001 m, so a step or an overlap of less than this many mm reads 0
/// there, and counts as none.
inline constexpr double kShownLength = 0.05;

/// What GetXyLineSplitExtend leaves in its point when it finds no crossing.
inline constexpr CDPoint kNoElementExtensionPoint{-10000000.0, -100000000.0};

/// The results of GetTypeLine.
inline constexpr long kTypeBeforeElement = -1;
inline constexpr long kTypeStraight = 0;
inline constexpr long kTypeEntryTransition = 1;
inline constexpr long kTypeCircle = 2;
inline constexpr long kTypeExitTransition = 3;

/// The element of one IP: entry transition, circle, exit transition and the straight that follows.
/// This class is the ordinary kind, with clothoids; the egg and the railway curve derive from it.
/// The alignment makes its elements from its IP records, and owns them.
///
/// Three scales occur, all in mm. An element length runs from the BTC, an alignment length from
/// the BP, and a station is the BP station dStaBp plus an alignment length. Offsets are positive
/// to the right.
class CLineSplit : public LineSplitData {
public:
    enum LINESPLIT_TYPE : int { LINESPLIT_NORMAL, LINESPLIT_COMPLEX, LINESPLIT_PARABOLA };
    /// Any other value names no key point, and gives an empty name, (0, 0) or the station 0.0.
    enum LINE_POINT : int { POINT_BTC, POINT_BC, POINT_EC, POINT_ETC };
    static constexpr std::array kKeyPoints{POINT_BTC, POINT_BC, POINT_EC, POINT_ETC};

    /// Only the first element has an entry straight: any other straight follows an element.
    enum class Piece { kEntryStraight, kEntryTransition, kCircle, kExitTransition, kExitStraight };
    static constexpr std::array kPieces{Piece::kEntryStraight, Piece::kEntryTransition,
                                        Piece::kCircle, Piece::kExitTransition,
                                        Piece::kExitStraight};
    /// The element lengths between which a piece lies.
    struct Span {
        double begin;
        double end;
    };

    CLineInfo* m_pLineInfo = nullptr;  ///< the owner
    CLineSplit* m_pPrev = nullptr;
    CLineSplit* m_pNext = nullptr;
    CDPoint m_xyReserve1;
    CDPoint m_xyReserve2;

    // Building, and points and directions: element/line_split.cpp.

    CLineSplit() = default;
    CLineSplit(const CLineSplit&) = default;
    virtual ~CLineSplit() = default;
    /// Leaves the owner, the links and the reserved points as they are.
    virtual CLineSplit& operator=(const CLineSplit& source);

    virtual LINESPLIT_TYPE GetType() const { return LINESPLIT_NORMAL; }
    BOOL IsTypeComplexLine_Split() const { return GetType() == LINESPLIT_COMPLEX; }
    double GetA1() const { return m_dA1; }
    double GetA2() const { return m_dA2; }
    double GetRadius_Split() const { return m_dR; }
    /// The turn as it is stored. Use GetTurn for the side of the curve.
    long GetDirectionRotate() const { return m_nDir; }

    /// Computes the geometry and the start length. The previous element must be computed.
    virtual void SetCalcAllAndNuBEA(long nIp);
    void SetMemberClothoidLineOnly_Split(CDPoint xyPrev, CDPoint xyIp, CDPoint xyNext);

    /// The way the line really turns, and the directions of travel on the legs of the IP polygon
    /// before and after the IP. These three hold for every kind.
    virtual long GetTurn() const { return m_nDir; }
    virtual CDPoint GetEntryTangent() const { return GetAngFirVec(); }
    virtual CDPoint GetExitTangent() const { return -GetAngSecVec(); }

    /// The directions toward the IP from the previous and from the next point. An egg differs.
    virtual CDPoint GetAngFirVec() const { return m_CldFir.m_vAngFir; }
    virtual CDPoint GetAngSecVec() const { return m_CldSec.m_vAngFir; }
    virtual double GetAngFir() const { return m_CldFir.m_dZzAngFir; }
    virtual double GetAngSec() const { return m_CldSec.m_dZzAngFir; }
    /// The tangent at key point n; GetAngFirVec for any other n.
    CDPoint GetIAVec(long n) const;

    virtual CString GetNamePT(LINE_POINT pt) const;
    virtual CDPoint GetXyByPoint(LINE_POINT pt) const;

    /// At an element length. Exactly at a key length the point is that key point. Beyond the ETC
    /// the exit straight goes on; a negative length continues the entry transition backwards.
    virtual Pose GetPose(double dLen) const;
    virtual CDPoint GetXyLine(double dLen) const { return GetPose(dLen).xy; }
    virtual CDPoint GetAngleVecInIp3Point(double dLen) const { return GetPose(dLen).tangent; }
    /// The direction of travel in radians, from 0 to 2π.
    virtual double GetZzAngleInIp3Point(double dLen) const;

    /// The previous point for the entry straight, and else the ETC, with the direction of travel.
    Pose GetStartOfStraight(Piece straight) const {
        if (straight == Piece::kEntryStraight) return {m_xyPrev, GetEntryTangent()};
        return {m_xyEtc, GetExitTangent()};
    }

    /// The point after dLen along the circle from xyStart, and the circle's tangent at xy.
    CDPoint GetXyCircle(CDPoint xyStart, double dLen) const;
    CDPoint GetAngCircle(const CDPoint& xy) const;

    // Stations, lengths, curvature and cant: element/line_split_lengths.cpp.

    Span GetSpan(Piece piece) const;
    /// The element length of a key point.
    virtual double GetKeyLength(LINE_POINT pt) const;
    virtual double GetStationByPointLineInfoIp(LINE_POINT pt, double dStaBp) const;
    /// The element length at a station. A key point's station gives exactly its key length,
    /// however the sum that made the station was rounded.
    double GetLengthByStation(double dSta, double dStaBp) const {
        const double btc = dStaBp + m_dLenStt;
        if (dSta == btc + m_dL1) return m_dL1;
        if (dSta == btc + (m_dL1 + m_dLc)) return m_dL1 + m_dLc;
        return dSta == btc + m_dLenTotal ? m_dLenTotal : dSta - btc;
    }
    /// With bNext the first key point after dSta, and from the ETC on the end of the straight.
    /// Else the last key point at or before dSta, and before the BTC the BP station.
    virtual double GetStationNextLineType(double dSta, double dStaBp, int bNext) const;
    /// The distance from dSta to the next multiple of dChain, a whole chain when it lies on one.
    /// 0.0 when there is no such multiple.
    static double GetStaSttByChain(double dChain, double dSta);

    /// The piece that holds an element length, as one of the kType constants.
    virtual long GetTypeLine(double dLen) const;
    /// 1 / radius, without sign.
    virtual double GetCurveRate(double dLen) const;

    /// The length of the parallel between two stations on the circle; 0.0 for an offset that
    /// reaches the centre.
    virtual double GetCircleLen(double dSta1, double dSta2, double dOffset) const;
    /// The same for two stations in one transition. Only at offset 0 does the result have a sign.
    virtual double GetClothoidLen(double dSta1, double dSta2, double dOffset, double dStaBp) const;
    /// Its inverse: the change of station that goes with dLenOffset along the parallel from dSta.
    virtual double GetClothoidStaLen(double dSta, double dLenOffset, double dOffset,
                                     double dStaBp) const;

    /// The cant of the circle in mm, from the speed and the owner's settings. 0.0 for a corner and
    /// for an element without owner.
    double GetCantHeightMax() const;
    /// The cant at an element length in a transition, without sign.
    virtual double GetCantHeightParabola(double dLen) const;

    // The fit with the next element: element/line_split_fit.cpp.

    /// Sets the straight after the element; all elements must be computed. An overlap with the
    /// next element sets it to 0. Appends a text to strErr for a step of GetCornerStep and for an
    /// overlap, each where the texts show the step that the line makes (for an overlap twice its
    /// length), and then returns 0. Else 1.
    virtual int SetOrderNGO(int nQtyIp, CString& strErr, double dStaBp);
    /// In mm, the largest step of the line from the entry leg to the exit leg: beside a leg at the
    /// element's start or at its exit straight, or between two of its pieces. 0.0 for a curve that
    /// fits its corner; not a number where the geometry is none.
    virtual double GetCornerStep() const;

    // Feet of perpendiculars and crossings of lines: element/line_split_match.cpp. A line is a
    // point xy and a direction vDir of any length.

    /// The element length at which the perpendicular from xy meets a piece, its ends included.
    /// A corner's circle is the foot of every point between its two outer normals. A foot
    /// further than dWithin mm from xy may be passed over, for another or for none.
    std::optional<double> FindFoot(Piece piece, CDPoint xy,
                                   double dWithin = std::numeric_limits<double>::infinity()) const;
    /// The element lengths on a span of a transition at which the distance from xy has a minimum,
    /// or with bMaxima a maximum: one at most for each part of the span that turns by less than
    /// half a turn. The maxima are the feet on a parallel beyond the centres of curvature that lie
    /// nearest to xy.
    std::vector<double> FindFeet(Span span, CDPoint xy, bool bMaxima) const;
    /// 1 when the entry (bFirst) or exit transition has a foot, and the left normal there. Else 0
    /// and the normal at the transition's end, also for a point that CLineInfo's matching cannot
    /// take. An egg searches its one clothoid for either side.
    virtual int GetAngleMatchVerticalByXyInClothoid(CDPoint xy, int bFirst, CDPoint& vNormal) const;
    /// 1 and the alignment length at which the line crosses the parallel; of several crossings,
    /// the one whose centre-line point is nearest to xy. Else 0 and kNoStation, also for a point,
    /// direction or offset that CLineInfo's matching cannot take.
    virtual int GetStationMatchXyAndAngle(CDPoint xy, CDPoint vDir, double& dLen,
                                          double dOffset) const;
    /// How often the line crosses the arc moved by dOffset as this element's circle would be.
    /// The angles are radians, counter-clockwise. A single crossing is in xy1.
    long GetXyMatchLineAndArcDist(CDPoint xy, CDPoint vDir, double dOffset, CDPoint xyCen,
                                  double dR, double dAngStt, double dAngEnd, CDPoint& xy1,
                                  CDPoint& xy2) const;

    // Crossings of arcs: query/arc_matching.cpp.

    /// 1 and the owner's station at which an arc crosses the parallel, on the first piece from the
    /// BTC on that it crosses. Of two crossings it is the earlier on a transition, the later on the
    /// straight, and on the circle the one on the left as seen from its centre toward xyCen.
    /// Else 0, and dSta stays, also for an arc that CLineInfo::GetStationMatchArc cannot take.
    virtual int GetStationMatchArc_Split(CDPoint xyCen, double dR, CDPoint vAngStt, CDPoint vAngEnd,
                                         double& dSta, double dOffset) const;

    // The element's share of an extension line (see CLineInfo): query/extension.cpp and
    // draw/extension_drawing.cpp. That is its curve's parallel or the legs of its outer corner, the
    // straight after it, and for the first element the straight before it. The range is taken as it
    // comes.

    /// 1 and the crossing nearest to xyBase of the line along vDir. Else 0 and
    /// kNoElementExtensionPoint, also for values that CLineInfo::GetXyLineExtend cannot take.
    int GetXyLineSplitExtend(double dStaStt, double dStaEnd, double dDisStt, double dDisEnd,
                             CDPoint xyBase, CDPoint vDir, CDPoint& xyOut) const;
    /// 1 and the intersection of the straights before and after the IP; 0 when they are parallel.
    int GetXyLineSplitExtendByIp(double dStaStt, double dStaEnd, double dDisStt, double dDisEnd,
                                 CDPoint& xyOut) const;
    /// Does nothing unless the share holds the start (dSta, dDis, vAngStt). Else draws it and moves
    /// the start to where a later element goes on, or to dStaEnd when the line is complete.
    void DrawLineSplitExtend(CSketra* pDraw, double& dSta, double dStaEnd, double& dDis,
                             double dDisEnd, CDPoint& vAngStt, CDPoint vAngEnd) const;

    // The element's section of the plan report: report/element_report.cpp. dChain is the unit
    // chain, and bStraightOnly is for the one straight of an alignment without IP.

    /// The IP's values, then rows at the key points and chain stations up to the next element.
    /// The first element begins with the BP and the rows of the straight before it.
    virtual void WaveOutInIp3Point(CStringArray* pArr, double dChain, double dStaBp,
                                   int bStraightOnly) const;
    /// One row. vAzimuth is the angle vector of the bearing, clockwise from north.
    static void WaveOutFileOne(CStringArray* pArr, double dSta, CDPoint xy, CDPoint vAzimuth,
                               const CString& strName);

    // Drawing, with the caller's pen: draw/element_line.cpp. An element without owner draws
    // nothing.

    /// Draws the element's share of the parallel from dSta up to dStaEnd: straights as lines, the
    /// circle as an arc, transitions with DrawLSClothoid. dSta moves past every piece beyond which
    /// the range goes on, so the next element can take it over. At a corner, and at an ordinary
    /// curve whose centre the offset reaches, the two straights run to their intersection.
    virtual void DrawLineSplit(CSketra* pDraw, double& dSta, double dStaEnd, double dOffset,
                               double dStep) const;
    /// One polyline through the owner's points at dStaStt, at every dStep after it and at dStaEnd.
    /// Nothing for a step that is not positive.
    void DrawLSClothoid(CSketra* pDraw, double dStaStt, double dStaEnd, double dOffset,
                        double dStep) const;

protected:
    // report/element_report.cpp

    /// The Begin Point block and the rows of the first straight.
    void WaveOutFirst(CStringArray* pArr, double dChain, double dStaBp, int bStraightOnly) const;
    /// The block of the IP's values.
    void WaveOutFileTitle(CStringArray* pArr, double dStaBp) const;
    void AddFirstStraightRows(CStringArray& report, double chain, double bpStation,
                              bool toIp) const;
    /// Rows from the BTC to the next element. A key point on a chain station follows that row.
    void AddCurveRows(CStringArray& report, double chain, double bpStation,
                      std::span<const LINE_POINT> keys) const;
    /// Without the BTC and the ETC where there is no transition between them and the circle.
    std::span<const LINE_POINT> DistinctKeyPoints() const;

    // element/line_split.cpp

    /// The kind's own geometry, between the points that are already set.
    virtual void Shape() { SetMemberClothoidLineOnly_Split(m_xyPrev, m_xyIp, m_xyNext); }
    void SetCorner(CDPoint prev, CDPoint ip, CDPoint next);
    /// Sets the lengths that follow from the key points and from L1, Lc and L2.
    void SetDerivedLengths();
    /// At an element length from L1 to L1 + Lc.
    Pose PoseOnCircle(double length) const;
    static CString NameOf(LINE_POINT pt, const std::array<const char*, 4>& names);

    // element/line_split_lengths.cpp

    /// GetStationNextLineType, for which a key point up to `tolerance` ahead counts as passed.
    double NeighbouringKey(double station, double bpStation, bool next, double tolerance) const;
    /// GetTypeLine, for which a piece begins `tolerance` early.
    long TypeAt(double length, double tolerance) const;
    /// Whether a length is so near the BTC that the curvature counts as 0.
    static bool IsAtBtc(double length);

    // element/line_split_fit.cpp

    /// SetOrderNGO without the snap of a short straight to 0. The names stand in the text of an
    /// overlap, `parameters` in that of a step.
    int CheckExactFit(CString& errors, double bpStation, const CString& endName,
                      const CString& startName, const CString& parameters);
    /// How far the element's start lies beside its entry leg, or its exit straight beside its exit
    /// leg, whichever is more.
    double StepBesideLegs() const;

    // element/line_split_match.cpp. Each gives 1 and the alignment length of a crossing.

    /// On the exit straight, or (bFirst) from the previous point to the BTC and measured from that
    /// point. Without a crossing 0, and dLen stays.
    int GetStationByXyAndAngleLine(CDPoint xy, CDPoint vDir, int bFirst, double& dLen,
                                   double dOffset) const;
    /// On the entry (bFirst) or exit transition. Without a crossing still 1, and its middle.
    int GetStationByXyAndAngleClothoid(CDPoint xy, CDPoint vDir, int bFirst, double& dLen,
                                       double dOffset) const;
    /// Without a crossing 0 and kNoStation; where the parallel has no circle 0, and dLen stays.
    int GetStationByXyAndAngleCircle(CDPoint xy, CDPoint vDir, double& dLen, double dOffset) const;

private:
    double StraightToNext() const;
    /// The texts name the record's values that set the curve.
    int ReportStep(CString& errors, double bpStation, const CString& parameters) const;
    void ReportNoNumber(CString& errors) const;
    int ReportOverlap(CString& errors, double bpStation, const CString& endName,
                      const CString& startName);
};

/// The ordinary element, and the one straight of an alignment without IP.
class CLineSplitNormal : public CLineSplit {
public:
    using CLineSplit::operator=;
};

}  // namespace kavrel
