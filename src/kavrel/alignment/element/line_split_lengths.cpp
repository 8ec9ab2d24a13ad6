/*
 * Splits a curve element into straight, transition, circle, transition and straight, and answers
 * questions about positions along it. Lengths count from BTC, so the key points lie at 0, L1, L1 +
 * Lc and the total length; a station adds the begin station and m_dLenStt. Spans, piece types,
 * curvature and cant all follow from those lengths, which must be set beforehand. Lengths along an
 * offset line come from a circle's radius ratio or from a clothoid parallel.
 */
#include <algorithm>
#include <cmath>

#include "kavrel/alignment/element/line_split.h"
#include "kavrel/alignment/internal/clothoid_parallel.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

/// A length this little short of a key point is that key point after rounding.
constexpr double kPieceTolerance = 1e-9;
// Applies to looking up the neighbouring key point by station, not to choosing a piece.
constexpr double kKeyStationTolerance = 5e-11;

/// Up to here the radius of a transition counts as infinite.
constexpr double kFlatLength = 1e-6;

/// C V² / R is in mm for km/h and metres. Speeds and radii are both held times 1000.
constexpr double kCantScale = 1000.0;

/// The parallel of the transition that holds a station.
internal::ClothoidParallel ParallelAt(const CLineSplit& element, double station, double offset,
                                      double bpStation) {
    const auto key = [&](auto pt) { return element.GetStationByPointLineInfoIp(pt, bpStation); };
    const double outward = element.m_nDir * offset;
    // A station on EC, or short of it by no more than the tolerance, already belongs to the exit
    // transition, which is anchored at its own flat end, ETC.
    if (key(CLineSplit::POINT_EC) - kPieceTolerance > station) {
        return {element.m_dA1, outward, key(CLineSplit::POINT_BTC), 1.0};
    }
    return {element.m_dA2, outward, key(CLineSplit::POINT_ETC), -1.0};
}

}  // namespace

CLineSplit::Span CLineSplit::GetSpan(Piece piece) const {
    switch (piece) {
        case Piece::kEntryStraight:
            // With a predecessor this span is empty, because the straight between two elements is
            // the predecessor's exit straight.
            return {m_pPrev == nullptr ? -m_dLenStt : 0.0, 0.0};
        case Piece::kEntryTransition:
            return {0.0, m_dL1};
        case Piece::kCircle:
            return {m_dL1, m_dL1 + m_dLc};
        case Piece::kExitTransition:
            return {m_dL1 + m_dLc, m_dLenTotal};
        case Piece::kExitStraight:
            break;
    }
    if (m_pNext == nullptr) return {m_dLenTotal, m_dLenTotal + m_dLenEtcToNext};
    // If the next element begins before this one's ETC, the maximum keeps the span empty instead
    // of reversed.
    return {m_dLenTotal, std::max(m_dLenTotal, m_pNext->m_dLenStt - m_dLenStt)};
}

double CLineSplit::GetKeyLength(LINE_POINT pt) const {
    if (pt < POINT_BTC || pt > POINT_ETC) return 0.0;
    // Indexing works only while the enum runs BTC, BC, EC, ETC from 0.
    return std::array{0.0, m_dL1, m_dL1 + m_dLc, m_dLenTotal}[pt];
}

double CLineSplit::GetStationByPointLineInfoIp(LINE_POINT pt, double dStaBp) const {
    if (pt < POINT_BTC || pt > POINT_ETC) return 0.0;
    return dStaBp + m_dLenStt + GetKeyLength(pt);
}

// Walks the key points backwards, with `ahead` holding the one just passed. For keys 100, 150, 250
// and 300, station 200 stops at 150 and gives 250 as next, 150 as previous. Before BTC the
// previous key is bpStation.
double CLineSplit::NeighbouringKey(double station, double bpStation, bool next,
                                   double tolerance) const {
    double ahead = m_pNext != nullptr
                       ? bpStation + m_pNext->m_dLenStt
                       : GetStationByPointLineInfoIp(POINT_ETC, bpStation) + m_dLenStraightNext;
    for (const LINE_POINT pt : {POINT_ETC, POINT_EC, POINT_BC, POINT_BTC}) {
        const double key = GetStationByPointLineInfoIp(pt, bpStation);
        if (key <= station + tolerance) return next ? ahead : key;
        ahead = key;
    }
    return next ? ahead : bpStation;
}

double CLineSplit::GetStationNextLineType(double dSta, double dStaBp, int bNext) const {
    return NeighbouringKey(dSta, dStaBp, bNext != 0, kKeyStationTolerance);
}

// Distance to the next multiple of dChain: 250 with chain 100 gives 50, and -30 gives 30. On a
// multiple it is a whole chain, not 0.
double CLineSplit::GetStaSttByChain(double dChain, double dSta) {
    if (!(dChain > 0.0) || !std::isfinite(dChain) || !std::isfinite(dSta)) return 0.0;
    const double past = std::fmod(dSta, dChain);
    return past < 0.0 ? -past : dChain - past;
}

// Within the tolerance of a piece's end the following piece wins, so pieces of zero length are
// skipped.
long CLineSplit::TypeAt(double length, double tolerance) const {
    if (length < m_dL1 - tolerance) return kTypeEntryTransition;
    if (length < m_dL1 + m_dLc - tolerance) return kTypeCircle;
    return length < m_dLenTotal - tolerance ? kTypeExitTransition : kTypeStraight;
}

long CLineSplit::GetTypeLine(double dLen) const {
    return dLen < 0.0 ? kTypeBeforeElement : TypeAt(dLen, kPieceTolerance);
}

bool CLineSplit::IsAtBtc(double length) {
    return std::fabs(length) <= kFlatLength;
}

double CLineSplit::GetCurveRate(double dLen) const {
    if (IsAtBtc(dLen)) return 0.0;
    if (dLen < m_dL1) return 1.0 / m_CldFir.GetRadius_Clothoid(dLen);
    if (dLen <= m_dL1 + m_dLc) return m_dR == 0.0 ? 0.0 : 1.0 / m_dR;
    // The exit clothoid is measured from its flat end, hence backwards from the total length.
    return dLen < m_dLenTotal ? 1.0 / m_CldSec.GetRadius_Clothoid(m_dLenTotal - dLen) : 0.0;
}

double CLineSplit::GetCircleLen(double dSta1, double dSta2, double dOffset) const {
    const double radius = m_dR + GetTurn() * dOffset;
    return m_dR > 0.0 && radius > 0.0 ? std::fabs(dSta2 - dSta1) * radius / m_dR : 0.0;
}

// The smaller station picks one transition for the whole length, so both stations should lie on
// the same one.
double CLineSplit::GetClothoidLen(double dSta1, double dSta2, double dOffset, double dStaBp) const {
    return ParallelAt(*this, std::min(dSta1, dSta2), dOffset, dStaBp).Length(dSta1, dSta2);
}

double CLineSplit::GetClothoidStaLen(double dSta, double dLenOffset, double dOffset,
                                     double dStaBp) const {
    return ParallelAt(*this, dSta, dOffset, dStaBp).StationChange(dSta, dLenOffset);
}

double CLineSplit::GetCantHeightMax() const {
    if (!(m_dR > 0.0) || m_pLineInfo == nullptr) return 0.0;
    const double limit = m_pLineInfo->m_dCantRadiusLimit;
    // Radii above the limit get the limit's cant.
    const double radius = limit > 0.0 ? std::min(m_dR, limit) : m_dR;
    double cant = m_pLineInfo->GetFactorCant() * m_dSpeed * m_dSpeed / radius / kCantScale -
                  m_pLineInfo->m_dCantReduce;
    if (m_dCantMax > 0.0) cant = Round(std::min(cant, m_dCantMax), 0);
    return cant > 0.0 ? cant : 0.0;
}

// Cant grows linearly from each flat end: a quarter of the way along L1, a cant of 120 gives 30.
// The ratio isn't clamped, so dLen must lie on a transition.
double CLineSplit::GetCantHeightParabola(double dLen) const {
    const double cant = GetCantHeightMax();
    if (dLen <= m_dL1) return m_dL1 == 0.0 ? cant : dLen / m_dL1 * cant;
    return m_dL2 == 0.0 ? cant : (m_dLenTotal - dLen) / m_dL2 * cant;
}

}  // namespace kavrel
