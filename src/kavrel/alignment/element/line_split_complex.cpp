/*
 * Computes an egg element, a single clothoid between two radii with no circle, for position,
 * heading, curvature and stations. The setup builds the clothoid from both neighbouring points and
 * keeps key points and lengths from the one that runs from the larger radius to the smaller. Later
 * queries turn an element length into a length from the clothoid's origin, so they need that setup
 * first.
 */
#include "kavrel/alignment/element/line_split_complex.h"

#include <cmath>

#include "kavrel/alignment/internal/clothoid_parallel.h"

namespace kavrel {
namespace {

/// A length this little beyond KAE is KAE after rounding.
constexpr double kKaeTolerance = 1e-10;

internal::ClothoidParallel ParallelOf(const CLineSplitComplex& egg, double offset,
                                      double bpStation) {
    const double kaa = bpStation + egg.m_dLenStt;
    // Uses the real turn, since m_nDir is negated on an inverted egg: an offset of 5 stays 5
    // counter-clockwise and becomes -5 clockwise.
    const double outward = egg.GetTurn() * offset;
    // The origin's station lies beyond KAE when inverted, otherwise before KAA. With ends at 40
    // and 100 from the origin and KAA at 500, it is 600 or 460.
    if (egg.IsInvertCpx()) return {egg.m_dACpx, outward, kaa + egg.m_dLenSharpEnd, -1.0};
    return {egg.m_dACpx, outward, kaa - egg.m_dLenFlatEnd, 1.0};
}

}  // namespace

// The base copies only the shared values, so a field added to this class must be copied here too.
CLineSplitComplex& CLineSplitComplex::operator=(const CLineSplitComplex& src) {
    CLineSplit::operator=(src);
    m_dLenCpx = src.m_dLenCpx;
    m_dLenSharpEnd = src.m_dLenSharpEnd;
    m_dLenFlatEnd = src.m_dLenFlatEnd;
    m_xyCrossCpx = src.m_xyCrossCpx;
    return *this;
}

CLineSplitComplex& CLineSplitComplex::operator=(const CLineSplit& source) {
    // The cast pointer selects the other overload, so this doesn't call itself. From any other
    // element, the egg's own lengths and crossing point keep their old values.
    if (const auto* egg = dynamic_cast<const CLineSplitComplex*>(&source)) return *this = *egg;
    CLineSplit::operator=(source);
    return *this;
}

void CLineSplitComplex::SetMemberComplexLine_SplitComplex(CDPoint xyPrev, CDPoint xyIp,
                                                          CDPoint xyNext) {
    SetCorner(xyPrev, xyIp, xyNext);
    // GetTurn undoes this negation; change the two together.
    if (IsInvertCpx()) m_nDir = -m_nDir;
    m_CldFir.SetMemberComplexLine_Clothoid(xyPrev, xyIp, xyNext, m_dA1, m_dA2, m_dR, m_dACpx,
                                           m_dR2);
    m_CldSec.SetMemberComplexLine_Clothoid(xyNext, xyIp, xyPrev, m_dA2, m_dA1, m_dR2, m_dACpx,
                                           m_dR);

    const CClothoid& clothoid = *GetCldCpx();
    // An inverted egg uses the clothoid built from the next point, whose first radius is R2, so
    // its ends swap.
    m_xyBtc = m_xyBc = IsInvertCpx() ? clothoid.m_xyR2Cpx : clothoid.m_xyRCpx;
    m_xyEc = m_xyEtc = IsInvertCpx() ? clothoid.m_xyRCpx : clothoid.m_xyR2Cpx;
    m_dIA = m_dIASec = clothoid.m_dIA;
    m_xyCrossCpx = clothoid.m_xyCrossCpx;
    m_dLenFlatEnd = clothoid.m_dLRCpx;
    m_dLenSharpEnd = clothoid.m_dLR2Cpx;
    // With A = 100, R = 250 and R2 = 100, the ends lie 40 and 100 from the origin, giving 60.
    m_dL1 = m_dLenCpx = std::fabs(m_dLenSharpEnd - m_dLenFlatEnd);
    SetDerivedLengths();
}

int CLineSplitComplex::SetOrderNGO(int /*nQtyIp*/, CString& strErr, double dStaBp) {
    return CheckExactFit(strErr, dStaBp, "KEE", "KAE", "R,R2,A");
}

CString CLineSplitComplex::GetNamePT(LINE_POINT pt) const {
    return NameOf(pt, {"KAA", "KAA", "KAE", "KAE"});
}

/// The clothoid's length from its origin at an element length.
double CLineSplitComplex::FromOrigin(double length) const {
    // With those ends, lengths 0 to 60 map to 40 to 100, or to 100 down to 40 when inverted.
    return IsInvertCpx() ? m_dLenSharpEnd - length : m_dLenFlatEnd + length;
}

Pose CLineSplitComplex::GetPose(double dLen) const {
    if (dLen > m_dLenCpx) return Pose{m_xyEtc, GetExitTangent()}.Ahead(dLen - m_dLenCpx);
    const CClothoid* clothoid = GetCldCpx();
    const Pose pose = clothoid->GetPose(FromOrigin(dLen));
    // The second clothoid is laid out against the direction of travel, so its heading must be
    // turned round.
    return clothoid == &m_CldFir ? pose : pose.Reversed();
}

long CLineSplitComplex::GetTypeLine(double dLen) const {
    if (dLen > m_dLenCpx + kKaeTolerance) return kTypeStraight;
    return IsInvertCpx() ? kTypeExitTransition : kTypeEntryTransition;
}

double CLineSplitComplex::GetCurveRate(double dLen) const {
    return dLen <= m_dLenCpx ? 1.0 / GetCldCpx()->GetRadius_Clothoid(FromOrigin(dLen)) : 0.0;
}

double CLineSplitComplex::GetKeyLength(LINE_POINT pt) const {
    return pt == POINT_EC || pt == POINT_ETC ? m_dLenCpx : 0.0;
}

double CLineSplitComplex::GetStationNextLineType(double dSta, double dStaBp, int bNext) const {
    return NeighbouringKey(dSta, dStaBp, bNext != 0, 0.0);
}

double CLineSplitComplex::GetClothoidLen(double dSta1, double dSta2, double dOffset,
                                         double dStaBp) const {
    return ParallelOf(*this, dOffset, dStaBp).Length(dSta1, dSta2);
}

double CLineSplitComplex::GetClothoidStaLen(double dSta, double dLenOffset, double dOffset,
                                            double dStaBp) const {
    return ParallelOf(*this, dOffset, dStaBp).StationChange(dSta, dLenOffset);
}

}  // namespace kavrel
