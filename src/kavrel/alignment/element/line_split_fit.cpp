#include <algorithm>
#include <cmath>
#include <limits>

#include "kavrel/alignment/element/line_split.h"

namespace kavrel {
namespace {

/// Two curves designed back to back miss each other by less than this, in mm.
constexpr double kFitTolerance = 0.01;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// Unlike std::max, keeps a step that is not a number on either side.
double Larger(double a, double b) {
    return std::isnan(a) || std::isnan(b) ? std::numeric_limits<double>::quiet_NaN()
                                          : std::max(a, b);
}

}  // namespace

/// Negative when the next element begins before this one ends.
double CLineSplit::StraightToNext() const {
    if (m_pNext == nullptr) return m_dLenEtcToNext;
    const bool endsBeyondNextIp = (m_xyNext - m_xyEtc).Dot(GetExitTangent()) < 0.0;
    return (endsBeyondNextIp ? -m_dLenEtcToNext : m_dLenEtcToNext) -
           (m_pNext->m_xyBtc - m_pNext->m_xyIp).GetLength();
}

double CLineSplit::StepBesideLegs() const {
    // Both legs run through the IP, along the directions of travel before and after it.
    const auto beside = [this](CDPoint p, CDPoint along) {
        return std::fabs(along.Cross(p - m_xyIp));
    };
    return Larger(beside(GetXyLine(0.0), GetEntryTangent()), beside(m_xyEtc, GetExitTangent()));
}

double CLineSplit::GetCornerStep() const {
    // The line jumps where a key point, or the piece on either side of it, lies apart from the
    // others. Before the start the line is the straight, which StepBesideLegs compares.
    double step = StepBesideLegs();
    for (const LINE_POINT pt : kKeyPoints) {
        const double at = GetKeyLength(pt);
        const CDPoint there = GetXyLine(at);
        const CDPoint after = GetXyLine(std::nextafter(at, kInfinity));
        step = Larger(step, (after - there).GetLength());
        if (!(at > 0.0)) continue;
        const CDPoint before = GetXyLine(std::nextafter(at, -kInfinity));
        step = Larger(step, std::max((before - there).GetLength(), (before - after).GetLength()));
    }
    return step;
}

/// The text of a line that is not a number, from values that aren't or that give none.
void CLineSplit::ReportNoNumber(CString& errors) const {
    errors += Formatted("IP(%f,%f)의\nR(%f)이 맞지 않습니다.\r\n"_kr, m_xyIp.x, m_xyIp.y, m_dR);
}

int CLineSplit::ReportStep(CString& errors, double bpStation, const CString& parameters) const {
    const double step = GetCornerStep();
    if (!(step >= kShownLength)) return 1;
    errors += Formatted("IP[%ld] - %s Station(%lf) 에서\r\n"_kr, m_nIp, GetNamePT(POINT_BTC),
                        GetStationByPointLineInfoIp(POINT_BTC, bpStation));
    errors += Formatted(
        "IP[%ld] - %s Station(%lf) 까지의 선형이 교각에 맞지 않아 %lf만큼 어긋납니다.\r\n"_kr,
        m_nIp, GetNamePT(POINT_ETC), GetStationByPointLineInfoIp(POINT_ETC, bpStation), step);
    errors +=
        Formatted("IP[%ld]의 %s값을 교각에 맞는 값으로 보정 하십시오.\r\n"_kr, m_nIp, parameters);
    return 0;
}

/// Sets the straight to 0 in any case, and says so where the texts show the step, or where the
/// straight is not a number. The line runs on along the straight by the overlap and then jumps back
/// to the next BTC, which lies that far behind the ETC: it steps by twice the overlap.
int CLineSplit::ReportOverlap(CString& errors, double bpStation, const CString& endName,
                              const CString& startName) {
    const bool hidden = -2.0 * m_dLenStraightNext < kShownLength;
    m_dLenStraightNext = 0.0;
    if (hidden) return 1;
    const double end = GetStationByPointLineInfoIp(POINT_ETC, bpStation);
    const double start = m_pNext->GetStationByPointLineInfoIp(POINT_BTC, bpStation);
    errors += Formatted("IP[%ld] - %s Station(%lf) 보다\r\n"_kr, m_nIp, endName, end);
    errors += Formatted("IP[%ld] - %s Station(%lf) 이 %lf만큼 작습니다.\r\n"_kr, m_nIp + 1,
                        startName, start, start - end);
    errors += Formatted(
        "IP[%ld]의 R,A2 나 IP[%ld]의 A1,R값을 현재값 보다 적은 값으로 보정 하십시오.\r\n"_kr, m_nIp,
        m_nIp + 1);
    return 0;
}

int CLineSplit::SetOrderNGO(int /*nQtyIp*/, CString& strErr, double dStaBp) {
    const int fits = ReportStep(strErr, dStaBp, "R,A1,A2");
    m_dLenStraightNext = StraightToNext();
    const bool lastOfSeveral = m_pPrev != nullptr && m_pNext == nullptr;
    if (!lastOfSeveral && std::fabs(m_dLenStraightNext) < kFitTolerance) m_dLenStraightNext = 0.0;
    if (m_pNext != nullptr && m_dLenStraightNext < 0.0) {
        return ReportOverlap(strErr, dStaBp, GetNamePT(POINT_ETC), GetNamePT(POINT_BTC)) & fits;
    }
    // A line that is not a number fails every comparison above.
    if (fits && std::isnan(GetCornerStep())) {
        ReportNoNumber(strErr);
        return 0;
    }
    return fits;
}

int CLineSplit::CheckExactFit(CString& errors, double bpStation, const CString& endName,
                              const CString& startName, const CString& parameters) {
    const int fits = ReportStep(errors, bpStation, parameters);
    m_dLenStraightNext = StraightToNext();
    if (m_dLenStraightNext >= 0.0) {
        if (!fits || !std::isnan(GetCornerStep())) return fits;
        ReportNoNumber(errors);
        return 0;
    }
    if (m_pNext != nullptr) return ReportOverlap(errors, bpStation, endName, startName) & fits;
    // A distance to the EP can only fail by not being a number.
    ReportNoNumber(errors);
    m_dLenStraightNext = 0.0;
    return 0;
}

}  // namespace kavrel
