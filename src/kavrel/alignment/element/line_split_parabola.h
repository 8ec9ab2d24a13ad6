#pragma once

#include "kavrel/alignment/element/line_split.h"

namespace kavrel {

/// The railway element: a circle between two cubic parabolas, each as long as the cant times the
/// transition factor. Its key points are SP, PC, CP and PS. It does not use the clothoids.
///
/// The parabolas follow the railways' customary approximation, so they end slightly short of PC and
/// CP (2.5 mm at R 600 m and 160 m of transition) and slightly out of direction. The key points
/// and the circle are exact. Far outside the curve that kink gives two stations the same offset
/// point (11 mm apart at 30 m), and matching finds only one of them.
class CLineSplitParabola : public CLineSplit {
public:
    double m_dX = 0.0;  ///< length of either transition along its tangent
    CDPoint m_vAngFir;  ///< from the previous point toward the IP
    CDPoint m_vAngSec;  ///< from the next point toward the IP

    // Geometry: element/line_split_parabola.cpp.

    CLineSplitParabola() = default;
    CLineSplitParabola(const CLineSplitParabola&) = default;
    CLineSplitParabola& operator=(const CLineSplitParabola& src);
    /// Also copies the values above when the source is a railway element.
    CLineSplitParabola& operator=(const CLineSplit& source) override;

    LINESPLIT_TYPE GetType() const override { return LINESPLIT_PARABOLA; }
    /// The owner and the record's values must be set. With R = 0 nothing is a number.
    void SetMemberClothoidLineOnly_SplitParabola(CDPoint xyPrev, CDPoint xyIp, CDPoint xyNext);
    int SetOrderNGO(int nQtyIp, CString& strErr, double dStaBp) override;
    /// Without the approximation's steps at PC and CP. Only where the transitions turn more than
    /// the corner is there a step at PC: the whole of it, theirs included.
    double GetCornerStep() const override;
    CString GetNamePT(LINE_POINT pt) const override;

    CDPoint GetAngFirVec() const override { return m_vAngFir; }
    CDPoint GetAngSecVec() const override { return m_vAngSec; }
    double GetAngFir() const override { return m_dIA; }
    double GetAngSec() const override { return m_dIASec; }

    /// The point and the tangent of the one piece that holds dLen: the circle's only from exactly
    /// PC to exactly CP, so that an offset point never mixes the transition and the circle.
    Pose GetPose(double dLen) const override;
    /// The direction of GetPose in radians.
    double GetZzAngleInParabola3P(double dLen) const;
    /// The point dLen along the entry (bEntry) or exit parabola from its flat end xyOrigin.
    CDPoint GetXyByLengthParabola(int bEntry, CDPoint xyOrigin, double dLen) const;
    CDPoint GetXyByLengthCycle(CDPoint xy, double dLen) const { return GetXyCircle(xy, dLen); }
    CDPoint GetCycleAngleVector(const CDPoint& xy) const { return GetAngCircle(xy); }

    long GetTypeLine(double dLen) const override { return TypeAt(dLen, 0.0); }
    /// That of the circle, on the transitions too.
    double GetCurveRate(double dLen) const override;

    double GetStationNextLineType(double dSta, double dStaBp, int bNext) const override;
    /// Negative for an offset beyond the centre.
    double GetCircleLen(double dSta1, double dSta2, double dOffset) const override;
    /// Measured on chords, anywhere on the element; negative when dSta2 lies before dSta1.
    double GetClothoidLen(double dSta1, double dSta2, double dOffset, double dStaBp) const override;
    /// The station is walked to in steps of a millimetre, and the last step's overshoot taken back
    /// one for one. dLenOffset itself where the walk can't reach it, and for a length beyond
    /// 1000 km or a station beyond 2⁵¹ mm.
    double GetClothoidStaLen(double dSta, double dLenOffset, double dOffset,
                             double dStaBp) const override;

    int GetStationByXyAndAngleLine_Parabola(CDPoint xy, CDPoint vDir, int bEntry, double& dLen,
                                            double dOffset) const {
        return GetStationByXyAndAngleLine(xy, vDir, bEntry, dLen, dOffset);
    }
    int GetStationByXyAndAngleParabola_Parabola(CDPoint xy, CDPoint vDir, int bEntry, double& dLen,
                                                double dOffset) const {
        return GetStationByXyAndAngleClothoid(xy, vDir, bEntry, dLen, dOffset);
    }

    // The plan report: report/element_report.cpp.

    /// A railway curve has rows, but no block of values.
    void WaveOutInIp3Point(CStringArray* pArr, double dChain, double dStaBp,
                           int bStraightOnly) const override;
    void WaveOutFirst(CStringArray* pArr, double dChain, double dStaBp, int bToIp) const;

protected:
    void Shape() override { SetMemberClothoidLineOnly_SplitParabola(m_xyPrev, m_xyIp, m_xyNext); }
    /// The point dLen along a parabola in its own frame, turning toward +y.
    CDPoint GetXyByStationInParabola(double dLen) const;

private:
    Pose PoseOnParabola(bool entry, double fromFlatEnd) const;
};

}  // namespace kavrel
