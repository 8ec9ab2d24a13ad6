#include "kavrel/alignment/element/line_split_parabola.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kavrel/utility/internal/steps.h"
#include "kavrel/utility/plane/orientation.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

/// A parallel is measured on chords of a metre, and on longer ones where it would take more than
/// kMostChords of them: a chord that turns by the angle a is short of its arc by a² / 24 of it, so
/// even a curve that turns by a whole turn loses a ten-millionth of its length to them. More chords
/// would only slow the searches that measure absurdly long curves again and again.
constexpr double kChord = 1000.0;
constexpr double kMostChords = 8192.0;
/// No length along a parallel is walked to beyond this many chords of a metre.
constexpr double kMaxChords = internal::kMaxChords;

/// The station that a parallel's length reaches is walked to in steps of a millimetre, and only
/// from stations below this, where such a step still moves.
constexpr double kWalkStep = 1.0;
constexpr double kLargestWalkStation = 0x1p51;

}  // namespace

CLineSplitParabola& CLineSplitParabola::operator=(const CLineSplitParabola& src) {
    CLineSplit::operator=(src);
    m_dX = src.m_dX;
    m_vAngFir = src.m_vAngFir;
    m_vAngSec = src.m_vAngSec;
    return *this;
}

CLineSplitParabola& CLineSplitParabola::operator=(const CLineSplit& source) {
    if (const auto* rail = dynamic_cast<const CLineSplitParabola*>(&source)) return *this = *rail;
    CLineSplit::operator=(source);
    return *this;
}

void CLineSplitParabola::SetMemberClothoidLineOnly_SplitParabola(CDPoint xyPrev, CDPoint xyIp,
                                                                 CDPoint xyNext) {
    SetCorner(xyPrev, xyIp, xyNext);
    m_dIA = (xyIp - xyPrev).GetAngleRadian();
    m_dIASec = (xyIp - xyNext).GetAngleRadian();
    m_vAngFir = (xyIp - xyPrev).Unit();
    m_vAngSec = (xyIp - xyNext).Unit();
    m_dX = GetCantHeightMax() * m_dParabolaFactor;

    const double deflection = kPi - std::fabs(GetAngleBy3Point(xyPrev, xyIp, xyNext));
    const double slope = m_dX / (2.0 * m_dR);
    const double tau = std::atan(slope);
    const double centreX = m_dX - m_dR * std::sin(tau);
    const double y = m_dX * m_dX / (6.0 * m_dR);
    const double centreY = y + m_dR * std::cos(tau);
    const double tangentLength = centreY * std::tan(deflection / 2.0) + centreX;

    m_xyBtc = xyIp - tangentLength * m_vAngFir;
    m_xyEtc = xyIp - tangentLength * m_vAngSec;
    m_xyBc = m_xyBtc + CDPoint(m_dX, m_nDir * y).Rotate(m_vAngFir);
    m_xyEc = m_xyEtc + CDPoint(m_dX, -m_nDir * y).Rotate(m_vAngSec);
    m_xyCenter = m_xyBtc + CDPoint(centreX, m_nDir * centreY).Rotate(m_vAngFir);
    m_dL1 = m_dL2 = m_dX * (1.0 + 0.1 * slope * slope);
    m_dLc = (deflection - 2.0 * tau) * m_dR;
    SetDerivedLengths();
}

int CLineSplitParabola::SetOrderNGO(int /*nQtyIp*/, CString& strErr, double dStaBp) {
    return CheckExactFit(strErr, dStaBp, "PS", "SP", "R,X");
}

double CLineSplitParabola::GetCornerStep() const {
    // The parabolas end a little beside PC and CP, which is the approximation and no misfit. But
    // transitions that turn more than the corner leave the circle a negative length, and from PC
    // the line goes on along the exit parabola, L2 + Lc before PS.
    const double legs = StepBesideLegs();
    if (!(m_dLc <= -kShownLength)) return legs;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const CDPoint before = GetXyLine(std::nextafter(m_dL1, -infinity));
    const CDPoint after = GetXyLine(std::nextafter(m_dL1, infinity));
    return std::max(legs, (after - before).GetLength());
}

CString CLineSplitParabola::GetNamePT(LINE_POINT pt) const {
    return NameOf(pt, {"SP", "PC", "CP", "PS"});
}

CDPoint CLineSplitParabola::GetXyByStationInParabola(double dLen) const {
    const double rx = m_dR * m_dX;
    if (rx == 0.0) return {dLen, 0.0};
    // x = s - s⁵ / 40R²X², y = x³ / 6RX
    const double q = dLen * dLen / rx;
    const double x = dLen - dLen * q * q / 40.0;
    return {x, x * x * x / (6.0 * rx)};
}

CDPoint CLineSplitParabola::GetXyByLengthParabola(int bEntry, CDPoint xyOrigin, double dLen) const {
    const CDPoint local = GetXyByStationInParabola(dLen);
    const double side = bEntry ? m_nDir : -m_nDir;
    return xyOrigin + CDPoint(local.x, side * local.y).Rotate(bEntry ? m_vAngFir : m_vAngSec);
}

/// The tangent points away from the flat end.
Pose CLineSplitParabola::PoseOnParabola(bool entry, double fromFlatEnd) const {
    const double side = entry ? m_nDir : -m_nDir;
    const CDPoint slope = CDPoint(2.0 * m_dR * m_dX, side * fromFlatEnd * fromFlatEnd).Unit();
    return {GetXyByLengthParabola(entry, entry ? m_xyBtc : m_xyEtc, fromFlatEnd),
            slope.Rotate(entry ? m_vAngFir : m_vAngSec)};
}

Pose CLineSplitParabola::GetPose(double length) const {
    if (length == 0.0) return {m_xyBtc, m_vAngFir};
    if (length < m_dL1) return PoseOnParabola(true, length);
    if (length == m_dL1 || length <= m_dL1 + m_dLc) return PoseOnCircle(length);
    if (length < m_dLenTotal) return PoseOnParabola(false, m_dLenTotal - length).Reversed();
    return Pose{m_xyEtc, -m_vAngSec}.Ahead(length - m_dLenTotal);
}

double CLineSplitParabola::GetZzAngleInParabola3P(double dLen) const {
    return NormalizeAngle(GetPose(dLen).tangent.GetAngleRadian(), TRUE);
}

double CLineSplitParabola::GetCurveRate(double dLen) const {
    return !IsAtBtc(dLen) && dLen < m_dLenTotal && m_dR != 0.0 ? 1.0 / m_dR : 0.0;
}

double CLineSplitParabola::GetStationNextLineType(double dSta, double dStaBp, int bNext) const {
    return NeighbouringKey(dSta, dStaBp, bNext != 0, 0.0);
}

double CLineSplitParabola::GetCircleLen(double dSta1, double dSta2, double dOffset) const {
    return m_dR > 0.0 ? std::fabs(dSta2 - dSta1) * (m_dR + m_nDir * dOffset) / m_dR : 0.0;
}

double CLineSplitParabola::GetClothoidLen(double dSta1, double dSta2, double dOffset,
                                          double dStaBp) const {
    if (dOffset == 0.0) return dSta2 - dSta1;
    if (dSta1 > dSta2) return -GetClothoidLen(dSta2, dSta1, dOffset, dStaBp);
    const double begin = GetLengthByStation(dSta1, dStaBp);
    const double end = GetLengthByStation(dSta2, dStaBp);
    // Beyond PS the element runs straight on, where one chord is as good as many.
    const double curved = std::max(begin, std::min(end, m_dLenTotal));
    const double chord = std::max(kChord, (curved - begin) / kMostChords);

    double sum = 0.0;
    CDPoint previous = GetPose(begin).Offset(dOffset);
    for (int i = 1; i < kMostChords && begin + i * chord < curved; ++i) {
        const CDPoint point = GetPose(begin + i * chord).Offset(dOffset);
        sum += (point - previous).GetLength();
        previous = point;
    }
    if (curved < end) {
        const CDPoint point = GetPose(curved).Offset(dOffset);
        sum += (point - previous).GetLength();
        previous = point;
    }
    return sum + (GetPose(end).Offset(dOffset) - previous).GetLength();
}

double CLineSplitParabola::GetClothoidStaLen(double dSta, double dLenOffset, double dOffset,
                                             double dStaBp) const {
    if (dOffset == 0.0 || !std::isfinite(dOffset)) return dLenOffset;
    const double first = dSta + dLenOffset;
    if (!(std::fabs(first) < kLargestWalkStation && std::fabs(dSta) < kLargestWalkStation) ||
        !(std::fabs(dLenOffset) <= kChord * kMaxChords)) {
        return dLenOffset;
    }
    const auto parallel = [&](double station) {
        return GetClothoidLen(dSta, station, dOffset, dStaBp);
    };
    // The walk starts where the centre line has the length asked for and steps toward the station
    // where the parallel reaches it.
    const double start = parallel(first);
    if (!std::isfinite(start)) return dLenOffset;
    const double sense = start > dLenOffset ? -kWalkStep : kWalkStep;
    const auto stationAfter = [&](double steps) { return first + sense * steps; };
    const auto reaches = [&](double steps) {
        const double length = parallel(stationAfter(steps));
        return sense < 0.0 ? length <= dLenOffset : length >= dLenOffset;
    };

    // The parallel grows with the station, so the steps that reach the length follow all those
    // that don't: the first of them is found by doubling and halving instead of one by one.
    double reached = 0.0;
    if (!reaches(reached)) {
        double missed = 0.0;
        reached = 1.0;
        while (!reaches(reached)) {
            missed = reached;
            reached *= 2.0;
            if (!(reached < kLargestWalkStation)) return dLenOffset;
        }
        while (reached - missed > 1.0) {
            const double middle = std::floor((missed + reached) / 2.0);
            (reaches(middle) ? reached : missed) = middle;
        }
    }
    // The last step overshoots; the rest is taken back as if both lines ran alike.
    const double station = stationAfter(reached);
    const double change = (station - dSta) + (dLenOffset - parallel(station));
    return std::isfinite(change) ? change : dLenOffset;
}

}  // namespace kavrel
