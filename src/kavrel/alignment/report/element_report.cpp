/*
 * Writes one element's part of the plan report: the Begin Point block, the values of its IP and
 * the rows of stations. The WaveOutInIp3Point methods share one course: an element without a
 * predecessor first writes the Begin Point and the first straight, bStraightOnly ends the call
 * there, and otherwise the IP's part and AddCurveRows follow. ValueBlock gathers its text in one
 * string, while the rows go through WaveOutFileOne. Lengths are converted from millimetres to
 * metres as they are printed.
 */
#include "kavrel/alignment/element/line_split.h"
#include "kavrel/alignment/element/line_split_complex.h"
#include "kavrel/alignment/element/line_split_parabola.h"
#include "kavrel/alignment/report/internal/plan_lines.h"
#include "kavrel/alignment/report/internal/report_frame.h"
#include "kavrel/alignment/station_walk.h"
#include "kavrel/platform/core/arrays.h"
#include "kavrel/utility/station_text.h"

namespace kavrel {
namespace {

using internal::Bearing;

/// Slashes above an IP's block and above a railway's Begin Point.
constexpr int kSectionFrameWidth = 80;
/// Bytes of a label before " = ".
constexpr int kLabelWidth = 26;
constexpr int kRailwayLabelWidth = 22;

CString AngleText(CDPoint angle) {
    return angle.GetStringDMS(1, FALSE);
}

CString BeginPointLines(const CLineSplit& first, int labelWidth) {
    return internal::EndPointLines(labelWidth, first.m_xyPrev) +
           internal::ValueLine(labelWidth, "방위각"_kr,
                               AngleText(Bearing(first.GetEntryTangent())));
}

void AddRow(CStringArray& report, double station, const Pose& pose, const CString& name = {}) {
    CLineSplit::WaveOutFileOne(&report, station, pose.xy, Bearing(pose.tangent), name);
}

/// The block of an IP's values. A plain circle leaves out the lines about transitions.
class ValueBlock {
public:
    // Builds the whole text at once, and the order of the calls is the order of the lines. One
    // nonzero value on either side is enough for the clothoid layout, so A1 = 0 with A2 = 120000
    // still prints both parameters.
    ValueBlock(const CLineSplit& element, double bpStation)
        : m_element(element),
          m_bpStation(bpStation),
          m_hasClothoid(element.m_dA1 != 0.0 || element.m_dA2 != 0.0 ||
                        element.m_CldFir.m_dACpx != 0.0 || element.m_CldSec.m_dACpx != 0.0) {
        AddHeading();
        AddCorner();
        AddKeyPoints();
        AddLengths();
        AddTangents();
    }

    const CString& GetText() const { return m_text; }

private:
    void AddHeading() {
        m_text = "\r\n\r\n" + internal::FrameLine(kSectionFrameWidth);
        m_text += Formatted("// Intersection Point [%ld]\r\n", m_element.m_nIp + 1);
        m_text += Formatted("// 선형 종류          [%s]\r\n\r\n"_kr,
                            m_hasClothoid ? "클로소이드"_kr : "원곡선"_kr);
    }

    void AddCorner() {
        Point("X", m_element.m_xyIp);
        Angle("방위각 1"_kr, Bearing(m_element.GetEntryTangent()));
        Angle("방위각 2"_kr, Bearing(m_element.GetExitTangent()));
        Angle("IA", GetAngVecByRadian(m_element.m_dIA));
        Length("반경(R)"_kr, m_element.m_dR);
        if (!m_hasClothoid) return;
        Length("매개변수 A1"_kr, m_element.m_dA1);
        Length("매개변수 A2"_kr, m_element.m_dA2);
    }

    void AddKeyPoints() {
        if (m_hasClothoid) {
            KeyPoint("BTC 좌표 X"_kr, CLineSplit::POINT_BTC);
            KeyPoint("ETC 좌표 X"_kr, CLineSplit::POINT_ETC);
        }
        KeyPoint("BC 좌표 X"_kr, CLineSplit::POINT_BC);
        KeyPoint("EC 좌표 X"_kr, CLineSplit::POINT_EC);
        Point("원 중심 X"_kr, m_element.m_xyCenter);
    }

    void AddLengths() {
        Length("원곡선길이"_kr, m_element.m_dLc);
        Length("직선구간 [1] 길이"_kr, m_element.m_dLenPrevToBtc);
        Length("직선구간 [2] 길이"_kr, m_element.m_dLenEtcToNext);
        if (m_hasClothoid) {
            Length("Clothoid [1] 길이"_kr, m_element.m_dL1);
            Length("Clothoid [2] 길이"_kr, m_element.m_dL2);
            // Tau goes through Number because Length would convert the radians as if they were
            // millimetres.
            Number("Tau 1(radian)", m_element.m_dTau1);
            Number("Tau 2(radian)", m_element.m_dTau2);
        }
        Length("현 BTC(BC) 까지의 총 길이"_kr, m_element.m_dLenStt);
    }

    void AddTangents() {
        Length("T1", m_element.m_CldFir.m_dLengthBtcToIp);
        Length("T2", m_element.m_CldSec.m_dLengthBtcToIp);
        if (!m_hasClothoid) return;
        Length("Xm1", m_element.m_CldFir.m_dXm1);
        Length("Xm2", m_element.m_CldSec.m_dXm1);
        Length("ΔR "_kr, m_element.m_CldFir.m_dDeltaR1);
        Length("ΔR2"_kr, m_element.m_CldSec.m_dDeltaR1);
    }

    void KeyPoint(const CString& label, CLineSplit::LINE_POINT point) {
        Point(label, m_element.GetXyByPoint(point));
        Length("스테이션"_kr, m_element.GetStationByPointLineInfoIp(point, m_bpStation));
    }

    // The northing is held in y, so {2000, 5000} prints X = 5 and Y = 2. The given label belongs
    // to the X line alone.
    void Point(const CString& label, CDPoint xy) {
        Length(label, xy.y);
        Length("Y", xy.x);
    }

    void Length(const CString& label, double length) { Number(label, MmToM(length)); }
    void Number(const CString& label, double value) { Line(label, Formatted("%14lf", value)); }
    void Angle(const CString& label, CDPoint v) { Line(label, Formatted("%14s", AngleText(v))); }
    void Line(const CString& label, const CString& value) {
        m_text += internal::ValueLine(kLabelWidth, label, value);
    }

    // Only a reference: the element has to outlive the block, which WaveOutFileTitle uses as a
    // temporary.
    const CLineSplit& m_element;
    double m_bpStation;
    bool m_hasClothoid;
    CString m_text;
};

}  // namespace

// The columns are 4, 20, 22, 22 and 17 wide, 85 characters if each value fits. vAzimuth must
// already be a bearing; callers that hold a tangent convert it first, as AddRow does.
void CLineSplit::WaveOutFileOne(CStringArray* pArr, double dSta, CDPoint xy, CDPoint vAzimuth,
                                const CString& strName) {
    pArr->Add(Formatted("%-4s%-20s%22.10f%22.10f%17s", strName,
                        GetStringStationMM(dSta, 6, FALSE, FALSE), MmToM(xy.y), MmToM(xy.x),
                        AngleText(vAzimuth)));
}

void CLineSplit::WaveOutFileTitle(CStringArray* pArr, double dStaBp) const {
    pArr->Add(ValueBlock(*this, dStaBp).GetText());
}

void CLineSplit::AddFirstStraightRows(CStringArray& report, double chain, double bpStation,
                                      bool toIp) const {
    const Pose bp{m_xyPrev, GetEntryTangent()};
    // Without a curve to stop for, the straight runs to the IP; otherwise it ends at the BTC.
    const double length = toIp ? (m_xyIp - m_xyPrev).GetLength() : m_dLenPrevToBtc;
    const auto stations = StationWalk::Chain(bpStation, bpStation + length, chain);
    AddRow(report, bpStation, bp, "BP");
    for (const double station : stations) AddRow(report, station, bp.Ahead(station - bpStation));
}

// With a transition of zero length the outer key point coincides with the inner one, so it is
// dropped and the place gets one named row: m_dL1 = 0 skips the first entry, m_dL2 = 0 the last.
std::span<const CLineSplit::LINE_POINT> CLineSplit::DistinctKeyPoints() const {
    return {kKeyPoints.begin() + (m_dL1 == 0.0 ? 1 : 0), kKeyPoints.end() - (m_dL2 == 0.0 ? 1 : 0)};
}

// Merges two ascending sequences, chain stations and key points, so keys must come in station
// order. The span is passed by value and addNextKey shortens it from the front. With a chain of
// 20000 and keys at 112000 and 130000, the rows run 112000, 120000, 130000, 140000.
void CLineSplit::AddCurveRows(CStringArray& report, double chain, double bpStation,
                              std::span<const LINE_POINT> keys) const {
    const auto stationOf = [&](LINE_POINT key) {
        return GetStationByPointLineInfoIp(key, bpStation);
    };
    const auto poseAt = [&](double station) {
        return GetPose(GetLengthByStation(station, bpStation));
    };
    const auto addNextKey = [&] {
        const LINE_POINT key = keys.front();
        keys = keys.subspan(1);
        AddRow(report, stationOf(key), {GetXyByPoint(key), poseAt(stationOf(key)).tangent},
               GetNamePT(key));
    };

    // The walk ends on the very number at which the next one begins, so that rounding neither
    // drops nor repeats a chain station.
    const double end = m_pNext != nullptr && m_dLenStraightNext > 0.0
                           ? m_pNext->GetStationByPointLineInfoIp(POINT_BTC, bpStation)
                           : stationOf(POINT_ETC) + m_dLenStraightNext;
    for (const double station : StationWalk::ChainThrough(stationOf(POINT_BTC), end, chain)) {
        while (!keys.empty() && stationOf(keys.front()) < station) addNextKey();
        // A key exactly on a chain station is not below it, so its named row follows the plain
        // one. Keys past the last chain station are written after the loop.
        AddRow(report, station, poseAt(station));
    }
    while (!keys.empty()) addNextKey();
}

void CLineSplit::WaveOutFirst(CStringArray* pArr, double dChain, double dStaBp,
                              int bStraightOnly) const {
    pArr->Add("\r\n" + internal::FrameLine(internal::kPlanFrameWidth) + "// Begin Point\r\n\r\n" +
              BeginPointLines(*this, kLabelWidth));
    AddFirstStraightRows(*pArr, dChain, dStaBp, bStraightOnly != 0);
}

void CLineSplit::WaveOutInIp3Point(CStringArray* pArr, double dChain, double dStaBp,
                                   int bStraightOnly) const {
    // AddCurveRows covers the straight behind an element's own curve. That leaves only the first
    // straight, which the element without a predecessor writes here.
    if (m_pPrev == nullptr) WaveOutFirst(pArr, dChain, dStaBp, bStraightOnly);
    if (bStraightOnly) return;
    WaveOutFileTitle(pArr, dStaBp);
    AddCurveRows(*pArr, dChain, dStaBp, DistinctKeyPoints());
}

void CLineSplitComplex::WaveOutInIp3Point(CStringArray* pArr, double dChain, double dStaBp,
                                          int bStraightOnly) const {
    if (m_pPrev == nullptr) WaveOutFirst(pArr, dChain, dStaBp, bStraightOnly);
    if (bStraightOnly) return;
    WaveOutFileTitle(pArr, dStaBp);
    // The temporary array lives until the call returns, so AddCurveRows must not keep the span any
    // longer than that.
    AddCurveRows(*pArr, dChain, dStaBp, std::array{POINT_BTC, POINT_ETC});
}

// Unlike CLineSplit::WaveOutFirst, this uses the narrower frame and labels and puts no empty line
// after the title.
void CLineSplitParabola::WaveOutFirst(CStringArray* pArr, double dChain, double dStaBp,
                                      int bToIp) const {
    pArr->Add("\r\n" + internal::FrameLine(kSectionFrameWidth) + "// Begin Point\r\n" +
              BeginPointLines(*this, kRailwayLabelWidth));
    AddFirstStraightRows(*pArr, dChain, dStaBp, bToIp != 0);
}

void CLineSplitParabola::WaveOutInIp3Point(CStringArray* pArr, double dChain, double dStaBp,
                                           int bStraightOnly) const {
    if (m_pPrev == nullptr) WaveOutFirst(pArr, dChain, dStaBp, bStraightOnly);
    if (bStraightOnly) return;
    // Line ends stand here in place of the value block, so this type prints no IP values.
    pArr->Add("\r\n\r\n");
    AddCurveRows(*pArr, dChain, dStaBp, DistinctKeyPoints());
}

}  // namespace kavrel
