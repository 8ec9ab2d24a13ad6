/*
 * Finds the element that an IP number or a station selects, and reads key stations, point names
 * and radii from it. Lookups build on each other: GetNumberIp turns a station into a number,
 * GetLineSplitByIp checks it against the array, and the typed getters then test the kind. A failed
 * lookup comes back as nullptr, which the station and name queries turn into 0.0 or an empty
 * string. The radius queries index the array directly and rely on ReachesCurve to turn away a line
 * that is not built.
 */
#include <algorithm>
#include <cmath>

#include "kavrel/alignment/line_info.h"

namespace kavrel {
namespace {

template <class Kind>
Kind* OfKind(CLineSplit* element, CLineSplit::LINESPLIT_TYPE type) {
    // The cast itself is unchecked, so the type asked for must be the one that belongs to Kind.
    return element != nullptr && element->GetType() == type ? static_cast<Kind*>(element) : nullptr;
}

/// Whether there may be a curve between two stations.
bool ReachesCurve(const CLineInfo& line, double station1, double station2) {
    return line.IsBuilt() && (line.GetNumberIp(station1) != line.GetNumberIp(station2) ||
                              line.GetTypeLine(station1) != kTypeStraight ||
                              line.GetTypeLine(station2) != kTypeStraight);
}

}  // namespace

double CLineInfo::GetStationEpLine() const {
    // Without IPs the line is a single straight: a BP at station 100 with the EP 50 away gives
    // 150.
    if (m_nQtyIp == 0) return m_dStaBp + (m_xyEp - m_xyBp).GetLength();
    const CLineSplit* last = GetLineSplitEnd();
    if (last == nullptr) return m_dStaBp;
    return last->GetStationByPointLineInfoIp(CLineSplit::POINT_ETC, m_dStaBp) +
           last->m_dLenEtcToNext;
}

CLineSplit* CLineInfo::GetLineSplitByIp(long nIp) const {
    return IsBuilt() && nIp >= 0 && nIp < m_arrLineSplit.GetSize() ? m_arrLineSplit[nIp] : nullptr;
}

CLineSplit* CLineInfo::GetLineSplitByStation(double dSta) const {
    return GetLineSplitByIp(GetNumberIp(dSta));
}

CLineSplitNormal* CLineInfo::GetLineSplitNormalByIP(long nIp) const {
    return OfKind<CLineSplitNormal>(GetLineSplitByIp(nIp), CLineSplit::LINESPLIT_NORMAL);
}

CLineSplitNormal* CLineInfo::GetLineSplitNormalByStation(double dSta) const {
    return GetLineSplitNormalByIP(GetNumberIp(dSta));
}

CLineSplitComplex* CLineInfo::GetLineSplitComplexByIP(long nIp) const {
    return OfKind<CLineSplitComplex>(GetLineSplitByIp(nIp), CLineSplit::LINESPLIT_COMPLEX);
}

CLineSplitComplex* CLineInfo::GetLineSplitComplexByStation(double dSta) const {
    return GetLineSplitComplexByIP(GetNumberIp(dSta));
}

CLineSplitParabola* CLineInfo::GetLineSplitParabolaByIP(long nIp) const {
    return OfKind<CLineSplitParabola>(GetLineSplitByIp(nIp), CLineSplit::LINESPLIT_PARABOLA);
}

CLineSplitParabola* CLineInfo::GetLineSplitParabola(double dSta) const {
    return GetLineSplitParabolaByIP(GetNumberIp(dSta));
}

BOOL CLineInfo::IsPabolaType(long nIp) const {
    return GetLineSplitParabolaByIP(nIp) != nullptr;
}

double CLineInfo::GetStationByPointLineInfo(double dSta, LINE_POINT ePoint) const {
    return GetStationLinePointByIp(GetNumberIp(dSta), ePoint);
}

double CLineInfo::GetStationLinePointByIp(long nIp, LINE_POINT ePoint) const {
    const CLineSplit* element = GetLineSplitByIp(nIp);
    if (element == nullptr) return 0.0;
    // The value is carried over as it is, so both LINE_POINT enums must number their points alike.
    return element->GetStationByPointLineInfoIp(static_cast<CLineSplit::LINE_POINT>(ePoint),
                                                m_dStaBp);
}

CString CLineInfo::GetStringPoint(double dSta, double dTol) const {
    const CLineSplit* element = GetLineSplitByStation(dSta);
    if (element == nullptr) return {};
    for (const auto pt : CLineSplit::kKeyPoints) {
        // The first match wins, so the order of kKeyPoints decides when several points lie within
        // the tolerance.
        if (std::fabs(dSta - element->GetStationByPointLineInfoIp(pt, m_dStaBp)) < dTol) {
            return element->GetNamePT(pt);
        }
    }
    return {};
}

double CLineInfo::GetRadiusMin(double dSta1, double dSta2) const {
    if (!ReachesCurve(*this, dSta1, dSta2)) return 0.0;
    long first = GetNumberIp(dSta1);
    // At or past its ETC the first curve is already behind: with the ETC at 500, a dSta1 of 500
    // starts at the next element.
    if (GetStationLinePointByIp(first, LINE_ETC) <= dSta1) ++first;
    double least = 0.0;
    for (long i = first, last = GetNumberIp(dSta2); i <= last; ++i) {
        const double radius = m_arrLineSplit[i]->m_dR;
        // An element with radius 0 is skipped, and a least of 0.0 means none found yet: radii 0,
        // 400 and 300 give 300.
        if (radius > 0.0 && (least == 0.0 || radius < least)) least = radius;
    }
    return least;
}

double CLineInfo::GetRadiusMax(double dSta1, double dSta2) const {
    if (!ReachesCurve(*this, dSta1, dSta2)) return 0.0;
    double greatest = 0.0;
    for (long i = GetNumberIp(dSta1), last = GetNumberIp(dSta2); i <= last; ++i) {
        greatest = std::max(greatest, m_arrLineSplit[i]->m_dR);
    }
    return greatest;
}

}  // namespace kavrel
