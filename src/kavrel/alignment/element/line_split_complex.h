#pragma once

#include "kavrel/alignment/element/line_split.h"

namespace kavrel {

/// The egg element: one clothoid from radius R at KAA to radius R2 at KAE, and no circle. KAA is
/// its BTC and BC, KAE its EC and ETC. It is inverted when R < R2, and then computed backwards from
/// the next point. The clothoid meets both legs only when the deflection at the IP is the angle
/// through which it turns.
class CLineSplitComplex : public CLineSplitNormal {
public:
    double m_dLenCpx = 0.0;       ///< from KAA to KAE
    double m_dLenSharpEnd = 0.0;  ///< from the clothoid's origin to the smaller radius
    double m_dLenFlatEnd = 0.0;   ///< from the clothoid's origin to the larger radius
    CDPoint m_xyCrossCpx;         ///< where the tangents at the origin and the sharp end meet

    // Geometry: element/line_split_complex.cpp.

    CLineSplitComplex() = default;
    CLineSplitComplex(const CLineSplitComplex&) = default;
    CLineSplitComplex& operator=(const CLineSplitComplex& src);
    /// Also copies the values above when the source is an egg.
    CLineSplitComplex& operator=(const CLineSplit& source) override;

    LINESPLIT_TYPE GetType() const override { return LINESPLIT_COMPLEX; }
    BOOL IsCpxTypeOrg() const { return m_dACpx != 0.0 && m_dR2 != 0.0 && m_dR > 0.0; }
    BOOL IsInvertCpx() const { return m_dR < m_dR2; }
    /// The one of the two clothoids that runs from the larger radius to the smaller.
    CClothoid* GetCldCpx() const {
        return const_cast<CClothoid*>(m_dR <= m_dR2 ? &m_CldSec : &m_CldFir);
    }
    CDPoint GetXyBtc_Complex() const { return m_xyBtc; }
    CDPoint GetXyEtc_Complex() const { return m_xyEtc; }

    int SetOrderNGO(int nQtyIp, CString& strErr, double dStaBp) override;
    CString GetNamePT(LINE_POINT pt) const override;

    long GetTurn() const override { return IsInvertCpx() ? -m_nDir : m_nDir; }
    CDPoint GetEntryTangent() const override { return -m_CldSec.m_vAngSecCpx; }
    CDPoint GetExitTangent() const override { return m_CldFir.m_vAngSecCpx; }
    /// The clothoid's directions at its origin (Fir) and at its sharp end (Sec), both pointing
    /// away from the origin.
    CDPoint GetAngFirVec() const override { return GetCldCpx()->m_vAngFir; }
    CDPoint GetAngSecVec() const override { return GetCldCpx()->m_vAngSecCpx; }
    double GetAngFir() const override { return GetCldCpx()->m_dZzAngFir; }
    double GetAngSec() const override { return GetCldCpx()->m_dAngSecCpx; }

    Pose GetPose(double dLen) const override;
    double GetZzAngleInIp3PointCpx(double dLen) const { return GetZzAngleInIp3Point(dLen); }
    /// Up to and at KAE an entry transition, or an exit transition when inverted.
    long GetTypeLine(double dLen) const override;
    double GetCurveRate(double dLen) const override;

    double GetKeyLength(LINE_POINT pt) const override;
    double GetStationNextLineType(double dSta, double dStaBp, int bNext) const override;
    double GetClothoidLen(double dSta1, double dSta2, double dOffset, double dStaBp) const override;
    double GetClothoidStaLen(double dSta, double dLenOffset, double dOffset,
                             double dStaBp) const override;

    // The plan report: report/element_report.cpp.

    void WaveOutInIp3Point(CStringArray* pArr, double dChain, double dStaBp,
                           int bStraightOnly) const override;

    // Drawing: draw/element_line.cpp.

    /// dSta also moves to an end that lies inside the element.
    void DrawLineSplit(CSketra* pDraw, double& dSta, double dStaEnd, double dOffset,
                       double dStep) const override;

protected:
    void Shape() override { SetMemberComplexLine_SplitComplex(m_xyPrev, m_xyIp, m_xyNext); }
    void SetMemberComplexLine_SplitComplex(CDPoint xyPrev, CDPoint xyIp, CDPoint xyNext);
    int GetStationByXyAndAngleClothoid_Complex(CDPoint xy, CDPoint vDir, double& dLen,
                                               double dOffset) const {
        return GetStationByXyAndAngleClothoid(xy, vDir, TRUE, dLen, dOffset);
    }

private:
    double FromOrigin(double length) const;
};

}  // namespace kavrel
