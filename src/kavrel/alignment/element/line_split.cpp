/*
 * Builds the ordinary element of an IP from two clothoid fits, one from each leg, and gives points
 * and tangents along it. SetCalcAllAndNuBEA takes the neighbours' IPs, has Shape set the key
 * points and lengths, and then adds up the start length. That sum reads the previous element's
 * results, so elements are computed from first to last.
 */
#include "kavrel/alignment/element/line_split.h"

#include <cmath>

#include "kavrel/utility/plane/orientation.h"
#include "kavrel/utility/plane/transforms.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {

CLineSplit& CLineSplit::operator=(const CLineSplit& source) {
    LineSplitData::operator=(source);
    return *this;
}

void CLineSplit::SetCalcAllAndNuBEA(long nIp) {
    m_nIp = nIp;
    // Without a neighbour the stored point stays in use, so it has to be set beforehand at either
    // end of the line.
    if (m_pPrev != nullptr) m_xyPrev = m_pPrev->m_xyIp;
    if (m_pNext != nullptr) m_xyNext = m_pNext->m_xyIp;
    Shape();
    // A previous element that starts at 100000 and is 50000 long, with 30000 of straight between,
    // gives 180000.
    m_dLenStt = m_pPrev == nullptr ? m_dLenPrevToBtc
                                   : m_pPrev->m_dLenStt + m_pPrev->m_dLenTotal +
                                         (m_pPrev->m_xyEtc - m_xyBtc).GetLength();
}

void CLineSplit::SetCorner(CDPoint prev, CDPoint ip, CDPoint next) {
    m_xyPrev = prev;
    m_xyIp = ip;
    m_xyNext = next;
    m_nDir = GetDirectionBy3Point(prev, ip, next);
}

void CLineSplit::SetDerivedLengths() {
    m_dLenPrevToBtc = (m_xyPrev - m_xyBtc).GetLength();
    m_dLenEtcToNext = (m_xyNext - m_xyEtc).GetLength();
    m_dLenTotal = m_dL1 + m_dLc + m_dL2;
}

void CLineSplit::SetMemberClothoidLineOnly_Split(CDPoint xyPrev, CDPoint xyIp, CDPoint xyNext) {
    SetCorner(xyPrev, xyIp, xyNext);
    m_CldFir.SetMemberClothoidLineOnly_Clothoid(xyPrev, xyIp, xyNext, m_dA1, m_dA2, m_dR);
    // The same fit seen from the other end: points and parameters are swapped, so its first
    // transition is the exit one, and its BTC and L1 are this element's ETC and L2.
    m_CldSec.SetMemberClothoidLineOnly_Clothoid(xyNext, xyIp, xyPrev, m_dA2, m_dA1, m_dR);
    m_xyBtc = m_CldFir.m_xyBtc;
    m_xyBc = m_CldFir.m_xyBc;
    m_xyEc = m_CldSec.m_xyBc;
    m_xyEtc = m_CldSec.m_xyBtc;
    m_xyCenter = m_CldFir.m_xyCenter;
    m_dIA = m_CldFir.m_dIA;
    m_dIASec = m_CldSec.m_dIA;
    m_dTau1 = m_CldFir.m_dTau1;
    m_dTau2 = m_CldSec.m_dTau1;
    m_dL1 = m_CldFir.m_dL1;
    m_dL2 = m_CldSec.m_dL1;
    m_dLc = std::fabs(GetAngleBy3Point(m_xyBc, m_xyCenter, m_xyEc)) * m_dR;
    SetDerivedLengths();
}

CDPoint CLineSplit::GetIAVec(long n) const {
    if (n == POINT_BC) return GetAngCircle(m_xyBc);
    if (n == POINT_EC) return GetAngCircle(m_xyEc);
    return n == POINT_ETC ? -GetAngSecVec() : GetAngFirVec();
}

CString CLineSplit::NameOf(LINE_POINT pt, const std::array<const char*, 4>& names) {
    return pt >= POINT_BTC && pt <= POINT_ETC ? names[pt] : "";
}

CString CLineSplit::GetNamePT(LINE_POINT pt) const {
    return NameOf(pt, {"BTC", "BC", "EC", "ETC"});
}

CDPoint CLineSplit::GetXyByPoint(LINE_POINT pt) const {
    if (pt < POINT_BTC || pt > POINT_ETC) return {};
    return std::array{m_xyBtc, m_xyBc, m_xyEc, m_xyEtc}[pt];
}

Pose CLineSplit::GetPose(double dLen) const {
    // At a corner L1, Lc and R are 0, and this test keeps length 0 away from the circle, which has
    // no tangent there.
    if (dLen == 0.0) return {m_xyBtc, m_CldFir.m_vAngFir};
    if (dLen < m_dL1) return m_CldFir.GetPose(dLen);
    if (dLen <= m_dL1 + m_dLc) return PoseOnCircle(dLen);
    // The exit transition is measured back from the ETC. With L1 = 40, Lc = 100 and L2 = 60,
    // length 170 is 30 from the ETC, and the tangent is reversed to point along the travel.
    if (dLen < m_dLenTotal) return m_CldSec.GetPose(m_dLenTotal - dLen).Reversed();
    return Pose{m_xyEtc, -m_CldSec.m_vAngFir}.Ahead(dLen - m_dLenTotal);
}

Pose CLineSplit::PoseOnCircle(double length) const {
    // The ends return the stored points, free of the rounding of a rotation.
    if (length == m_dL1) return {m_xyBc, GetAngCircle(m_xyBc)};
    if (length == m_dL1 + m_dLc) return {m_xyEc, GetAngCircle(m_xyEc)};
    const CDPoint tangentAtBc = GetAngCircle(m_xyBc);
    const CDPoint turned = GetAngVecByRadian(m_nDir * (length - m_dL1) / m_dR);
    return {GetXyRotate(m_xyCenter, m_xyBc, turned), tangentAtBc.Rotate(turned)};
}

double CLineSplit::GetZzAngleInIp3Point(double dLen) const {
    return NormalizeAngle(GetPose(dLen).tangent.GetAngleRadian(), TRUE);
}

CDPoint CLineSplit::GetXyCircle(CDPoint xyStart, double dLen) const {
    return GetXyRotateRadian(m_xyCenter, xyStart, m_nDir * dLen / m_dR);
}

CDPoint CLineSplit::GetAngCircle(const CDPoint& xy) const {
    // For a counter-clockwise curve the centre lies to the left, so its direction turned back by
    // 90° is that of travel; m_nDir flips it for a clockwise one.
    return (m_xyCenter - xy).Unit().RotateInv90() * static_cast<double>(m_nDir);
}

}  // namespace kavrel
