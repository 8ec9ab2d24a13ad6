#pragma once

#include "kavrel/alignment/element/pose.h"
#include "kavrel/platform/core/types.h"
#include "kavrel/utility/point.h"

namespace kavrel {

/// One transition of an IP element seen from its own end, with the circle that it leads into; or
/// the clothoid of an egg, which runs from radius R to radius R2. Millimetres and radians.
class CClothoid {
public:
    /// What GetAngCld_Clothoid gives where there is no transition. It is not an angle.
    static constexpr double kNoAngle = 90.0;
    /// What GetRadius_Clothoid gives at and before the clothoid's origin.
    static constexpr double kNoRadius = -1.0;

    int m_nDir = 1;                 ///< +1 counter-clockwise, -1 clockwise
    double m_dR = 0.0;              ///< radius of the circle; of an egg, the first radius
    double m_dA1 = 0.0;             ///< parameter of the transition at this end
    double m_dA2 = 0.0;             ///< parameter of the transition at the other end
    double m_dACpx = 0.0;           ///< parameter of the egg
    double m_dR2 = 0.0;             ///< second radius of the egg
    CDPoint m_xyBc;                 ///< end of the transition; of an egg, the point of radius R2
    CDPoint m_xyBtc;                ///< the origin, where the curvature is 0
    CDPoint m_xyCenter;             ///< of the circle
    double m_dL1 = 0.0;             ///< length of the transition
    double m_dLengthBtcToIp = 0.0;  ///< tangent length
    double m_dXm1 = 0.0;            ///< from the BTC along the tangent to the foot of the centre
    double m_dDeltaR1 = 0.0;        ///< shift of the circle from this tangent
    double m_dDeltaR2 = 0.0;        ///< shift of the circle from the other tangent
    double m_dIA = 0.0;             ///< deflection at the IP, 0 to π
    double m_dTau1 = 0.0;           ///< angle through which this transition turns
    double m_dTau2 = 0.0;           ///< angle through which the other one turns
    double m_dZzAngFir = 0.0;       ///< direction at the origin
    double m_dAngSecCpx = 0.0;      ///< egg: direction from the IP toward the next point
    double m_dTauCpx = 0.0;         ///< egg: angle turned from the origin to radius R

    // The angles above as angle vectors.
    CDPoint m_vIA;
    CDPoint m_vTau1;
    CDPoint m_vTau2;
    CDPoint m_vAngFir;
    CDPoint m_vAngSecCpx;
    CDPoint m_vTauCpx;

    // Of an egg only.
    double m_dLengthIpToR2Cpx = 0.0;  ///< from the IP along the exit line to the point of radius R2
    CDPoint m_xyRCpx;                 ///< the point of radius R
    CDPoint m_xyR2Cpx;                ///< the point of radius R2
    CDPoint m_xyCrossCpx;             ///< where the tangent at the origin meets the exit line
    double m_dLR2Cpx = 0.0;           ///< from the origin to radius R2
    double m_dLRCpx = 0.0;            ///< from the origin to radius R

    CClothoid() = default;
    CClothoid(const CClothoid&) = default;
    virtual ~CClothoid() = default;

    /// Fits transition dA1, circle dR and transition dA2 into the corner, and keeps the first two.
    /// With dR = 0 every point is the IP.
    void SetMemberClothoidLineOnly_Clothoid(CDPoint xyPrev, CDPoint xyIp, CDPoint xyNext,
                                            double dA1, double dA2, double dR);
    /// Fits the clothoid dACpx so that it touches the exit line where its radius is dR2. Its point
    /// of radius dR lies on the entry line only when the corner turns as far as the clothoid does
    /// between the two. None of the three may be 0. An egg has no other transitions.
    void SetMemberComplexLine_Clothoid(CDPoint xyPrev, CDPoint xyIp, CDPoint xyNext, double dA1,
                                       double dA2, double dR, double dACpx, double dR2);
    void SetZzAngFir_Clothoid(double dAngle) { m_dZzAngFir = dAngle; }
    void SetAngFir_Clothoid(CDPoint vDir) { m_vAngFir = vDir; }

    // At the length dL from the origin, which may lie beyond the transition or be negative.

    CDPoint GetXy_Clothoid(double dL) const;
    /// The tangent points away from the origin.
    Pose GetPose(double dL) const;
    /// The direction in [0, 2π): away from the origin with bForward, else toward it.
    double GetAngCld_Clothoid(double dL, int bForward) const;
    double GetAngCldCpx_Clothoid(double dL, int bForward) const;
    double GetRadius_Clothoid(double dL) const;

    double GetLengthBtcToIp_Clothoid() const { return m_dLengthBtcToIp; }
    double GetLengthDeltaR1_Clothoid() const { return m_dDeltaR1; }
    double GetXm1_Clothoid() const { return m_dXm1; }
    /// The end of either transition in its own frame, turning toward +y.
    CDPoint GetLengthKE_A1() const;
    CDPoint GetLengthKE_A2() const;

protected:
    friend struct LineSplitData;
    CClothoid& operator=(const CClothoid&) = default;

    BOOL IsTypeComplexLine_Clothoid() const { return m_dACpx != 0.0 && m_dR2 != 0.0 && m_dR > 0.0; }
    /// The point in the clothoid's own frame, on the side of its turn.
    CDPoint GetXyIncreaseVector_Clothoid(double dA, double dL) const;
    /// xyLocal taken from the clothoid's own frame, with the origin at xyBase.
    CDPoint GetXyRotateBase_Clothoid(CDPoint xyBase, CDPoint xyLocal) const {
        return xyBase + xyLocal.Rotate(m_vAngFir);
    }

private:
    double Parameter() const { return IsTypeComplexLine_Clothoid() ? m_dACpx : m_dA1; }
    double Direction(double parameter, double length, bool forward) const;
    void SetDeflection(CDPoint prev, CDPoint ip, CDPoint next);
};

}  // namespace kavrel
