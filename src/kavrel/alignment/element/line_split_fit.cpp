#include <cmath>

#include "kavrel/alignment/element/line_split.h"

namespace kavrel {
namespace {

/// Two curves designed back to back miss each other by less than this, in mm.
constexpr double kFitTolerance = 0.01;

}  // namespace

/// Negative when the next element begins before this one ends.
double CLineSplit::StraightToNext() const {
    if (m_pNext == nullptr) return m_dLenEtcToNext;
    const bool endsBeyondNextIp = (m_xyNext - m_xyEtc).Dot(GetExitTangent()) < 0.0;
    return (endsBeyondNextIp ? -m_dLenEtcToNext : m_dLenEtcToNext) -
           (m_pNext->m_xyBtc - m_pNext->m_xyIp).GetLength();
}

int CLineSplit::ReportOverlap(CString& errors, double bpStation, const CString& endName,
                              const CString& startName) {
    const double end = GetStationByPointLineInfoIp(POINT_ETC, bpStation);
    const double start = m_pNext->GetStationByPointLineInfoIp(POINT_BTC, bpStation);
    errors += Formatted("IP[%ld] - %s Station(%lf) 보다\r\n"_kr, m_nIp, endName, end);
    errors += Formatted("IP[%ld] - %s Station(%lf) 이 %lf만큼 작습니다.\r\n"_kr, m_nIp + 1,
                        startName, start, start - end);
    errors += Formatted(
        "IP[%ld]의 R,A2 나 IP[%ld]의 A1,R값을 현재값 보다 적은 값으로 보정 하십시오.\r\n"_kr, m_nIp,
        m_nIp + 1);
    m_dLenStraightNext = 0.0;
    return 0;
}

int CLineSplit::SetOrderNGO(int /*nQtyIp*/, CString& strErr, double dStaBp) {
    m_dLenStraightNext = StraightToNext();
    const bool lastOfSeveral = m_pPrev != nullptr && m_pNext == nullptr;
    if (!lastOfSeveral && std::fabs(m_dLenStraightNext) < kFitTolerance) m_dLenStraightNext = 0.0;
    if (m_pNext == nullptr || !(m_dLenStraightNext < 0.0)) return 1;
    return ReportOverlap(strErr, dStaBp, GetNamePT(POINT_ETC), GetNamePT(POINT_BTC));
}

int CLineSplit::CheckExactFit(CString& errors, double bpStation, const CString& endName,
                              const CString& startName) {
    m_dLenStraightNext = StraightToNext();
    if (m_dLenStraightNext >= 0.0) return 1;
    if (m_pNext != nullptr) return ReportOverlap(errors, bpStation, endName, startName);
    // A distance to the EP can only fail by not being a number.
    errors += Formatted("IP(%f,%f)의\nR(%f)이 맞지 않습니다.\r\n"_kr, m_xyIp.x, m_xyIp.y, m_dR);
    m_dLenStraightNext = 0.0;
    return 0;
}

}  // namespace kavrel
