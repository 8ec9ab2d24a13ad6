#include "kavrel/alignment/element/clothoid.h"

#include <cmath>

#include "kavrel/utility/plane/curves.h"
#include "kavrel/utility/plane/orientation.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

constexpr int kBtcDecimals = 10;

/// The place where a clothoid reaches a radius, in the clothoid's own frame.
struct Osculation {
    double length;
    double tau;  ///< angle turned from the origin
    CDPoint tangent;
    CDPoint point;
    double centreX;
    double shift;  ///< gap between the osculating circle and the x axis

    // y - R (1 - cos τ), with 1 - cos τ = 2 sin²(τ / 2): at small turns 1 - cos τ has no digits
    // left, and a shift divided by the sine of a small deflection moves the curve along its legs.
    Osculation(double parameter, double radius)
        : length(parameter * parameter / radius),
          tau(length / (2.0 * radius)),
          tangent(GetAngVecByRadian(tau)),
          point(GetXyClothoidLocal(parameter, length)),
          centreX(point.x - radius * tangent.y),
          shift(point.y - 2.0 * radius * std::sin(tau / 2.0) * std::sin(tau / 2.0)) {}
};

/// 1 - cos of the angle of a unit vector, without the digits that it loses at small angles.
double Versine(CDPoint v) {
    return v.x > 0.0 ? v.y * v.y / (1.0 + v.x) : 1.0 - v.x;
}

}  // namespace

void CClothoid::SetDeflection(CDPoint prev, CDPoint ip, CDPoint next) {
    m_dIA = kPi - std::fabs(GetAngleBy3Point(prev, ip, next));
    m_vIA = (ip - prev).Unit().BetweenAngle((next - ip).Unit());
    m_vIA.y = std::fabs(m_vIA.y);
}

void CClothoid::SetMemberClothoidLineOnly_Clothoid(CDPoint xyPrev, CDPoint xyIp, CDPoint xyNext,
                                                   double dA1, double dA2, double dR) {
    m_dA1 = dA1;
    m_dA2 = dA2;
    m_dR = dR;
    m_nDir = GetDirectionBy3Point(xyPrev, xyIp, xyNext);
    m_dZzAngFir = (xyIp - xyPrev).GetAngleRadian();
    m_vAngFir = (xyIp - xyPrev).Unit();
    if (dR == 0.0) {
        m_dL1 = m_dTau1 = m_dTau2 = m_dDeltaR1 = m_dDeltaR2 = m_dXm1 = m_dLengthBtcToIp = 0.0;
        m_xyBtc = m_xyCenter = m_xyBc = xyIp;
        return;
    }

    SetDeflection(xyPrev, xyIp, xyNext);
    const Osculation own(dA1, dR);
    const Osculation other(dA2, dR);
    m_dL1 = own.length;
    m_dXm1 = own.centreX;
    m_dTau1 = own.tau;
    m_dTau2 = other.tau;
    m_vTau1 = own.tangent;
    m_vTau2 = other.tangent;
    m_dDeltaR1 = own.shift;
    m_dDeltaR2 = other.shift;

    // T = (R + ΔR1) tan(IA / 2) + Xm + (ΔR2 - ΔR1) / sin IA
    m_dLengthBtcToIp = m_vIA.y == 0.0 ? 0.0
                                      : std::fabs(dR + own.shift) * std::tan(m_dIA / 2.0) + m_dXm1 +
                                            (other.shift - own.shift) / m_vIA.y;
    const CDPoint btc = xyIp - m_dLengthBtcToIp * m_vAngFir;
    m_xyCenter = GetXyRotateBase_Clothoid(btc, {m_dXm1, m_nDir * (dR + own.shift)});
    m_xyBc = GetXyRotateBase_Clothoid(btc, {own.point.x, m_nDir * own.point.y});
    m_xyBtc = Round(btc, kBtcDecimals);
}

void CClothoid::SetMemberComplexLine_Clothoid(CDPoint xyPrev, CDPoint xyIp, CDPoint xyNext,
                                              double /*dA1*/, double /*dA2*/, double dR,
                                              double dACpx, double dR2) {
    m_dA1 = m_dA2 = m_dL1 = m_dTau1 = m_dTau2 = m_dDeltaR1 = 0.0;
    m_vTau1 = m_vTau2 = {1.0, 0.0};
    m_dR = dR;
    m_dACpx = dACpx;
    m_dR2 = dR2;
    m_nDir = GetDirectionBy3Point(xyPrev, xyIp, xyNext);
    m_dAngSecCpx = (xyNext - xyIp).GetAngleRadian();
    m_vAngSecCpx = (xyNext - xyIp).Unit();
    SetDeflection(xyPrev, xyIp, xyNext);

    const Osculation first(dACpx, dR);
    const Osculation second(dACpx, dR2);
    m_dLRCpx = first.length;
    m_dLR2Cpx = second.length;
    m_dTauCpx = first.tau;
    m_vTauCpx = first.tangent;

    // The circle R touches the entry line and the circle R2 the exit line. `between` runs from the
    // second centre to the first, in the frame of the exit line, which is turned by φ from the
    // clothoid's own.
    const CDPoint turned = m_vIA.Rotate(first.tangent);
    const double across = first.centreX - second.centreX;
    const double shifts = first.shift - second.shift;
    const double radii = dR - dR2;
    const CDPoint between = CDPoint(across, shifts + radii).RotateInv(turned);
    // The first centre lies R from the entry line: R - (R2 + between.y) cos IA over sin IA. At a
    // small deflection that difference of radii is all cancellation, so it is summed from terms
    // that hold their digits:
    // (R - R2)(vers IA + cos IA vers φ) + R2 vers IA + cos IA (sin φ across - cos φ shifts).
    const double gap = radii * (Versine(m_vIA) + m_vIA.x * Versine(turned)) + dR2 * Versine(m_vIA) +
                       m_vIA.x * (turned.y * across - turned.x * shifts);
    m_dLengthIpToR2Cpx = m_vIA.y == 0.0 ? 0.0 : gap / m_vIA.y - between.x;
    m_xyBc = m_xyR2Cpx = xyIp + m_dLengthIpToR2Cpx * m_vAngSecCpx;
    m_xyCrossCpx = m_xyBc - second.point.y / second.tangent.y * m_vAngSecCpx;

    m_dZzAngFir = m_dAngSecCpx - m_nDir * second.tau;
    m_vAngFir = GetAngVecByRadian(m_dZzAngFir);
    m_xyBtc = GetXyRotateBase_Clothoid(m_xyBc, -GetXyIncreaseVector_Clothoid(dACpx, m_dLR2Cpx));
    m_xyRCpx = GetXyRotateBase_Clothoid(m_xyBtc, GetXyIncreaseVector_Clothoid(dACpx, m_dLRCpx));
}

CDPoint CClothoid::GetXyIncreaseVector_Clothoid(double dA, double dL) const {
    const CDPoint local = GetXyClothoidLocal(dA, dL);
    return {local.x, m_nDir * local.y};
}

CDPoint CClothoid::GetXy_Clothoid(double dL) const {
    return GetXyRotateBase_Clothoid(m_xyBtc, GetXyIncreaseVector_Clothoid(Parameter(), dL));
}

Pose CClothoid::GetPose(double dL) const {
    const double a = Parameter();
    const double turned = a == 0.0 ? 0.0 : m_nDir * dL * dL / (2.0 * a * a);
    return {GetXy_Clothoid(dL), m_vAngFir.Rotate(GetAngVecByRadian(turned))};
}

double CClothoid::Direction(double parameter, double length, bool forward) const {
    const double angle = m_nDir * length * length / (2.0 * parameter * parameter) + m_dZzAngFir;
    return NormalizeAngle(forward ? angle : angle + kPi, TRUE);
}

double CClothoid::GetAngCld_Clothoid(double dL, int bForward) const {
    return m_dA1 == 0.0 ? kNoAngle : Direction(m_dA1, dL, bForward != 0);
}

double CClothoid::GetAngCldCpx_Clothoid(double dL, int bForward) const {
    return Direction(m_dACpx, dL, bForward != 0);
}

double CClothoid::GetRadius_Clothoid(double dL) const {
    return dL <= 0.0 ? kNoRadius : Parameter() * Parameter() / dL;
}

CDPoint CClothoid::GetLengthKE_A1() const {
    return GetXyClothoidLocal(m_dA1, m_dA1 * m_dA1 / m_dR);
}

CDPoint CClothoid::GetLengthKE_A2() const {
    return GetXyClothoidLocal(m_dA2, m_dA2 * m_dA2 / m_dR);
}

}  // namespace kavrel
