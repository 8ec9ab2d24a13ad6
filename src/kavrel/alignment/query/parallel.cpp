#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "kavrel/alignment/internal/corner.h"
#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/line_info.h"

namespace kavrel {
namespace {

using internal::CornerReach;
using internal::IsCorner;
using Piece = CLineSplit::Piece;

constexpr long kPiecesPerElement = std::ssize(CLineSplit::kPieces);
constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// One piece of an element seen at an offset. The first and the last straight have no end.
class ParallelPiece {
public:
    /// Pieces are numbered through the whole alignment.
    ParallelPiece(const CLineInfo& line, long number, double offset)
        : m_element(*line.m_arrLineSplit[number / kPiecesPerElement]),
          m_piece(CLineSplit::kPieces[number % kPiecesPerElement]),
          m_offset(offset),
          m_bpStation(line.m_dStaBp) {
        const double btc = m_bpStation + m_element.m_dLenStt;
        const CLineSplit::Span span = m_element.GetSpan(m_piece);
        m_begin = btc + span.begin;
        m_end = btc + span.end;
        if (m_piece == Piece::kEntryStraight && m_element.m_pPrev == nullptr) {
            m_begin = -kInfinity;
            m_reachAfter = CornerReach(&m_element, CLineSplit::POINT_BTC, offset);
        } else if (m_piece == Piece::kExitStraight) {
            const CLineSplit* next = m_element.m_pNext;
            m_end = next != nullptr ? m_bpStation + next->m_dLenStt : kInfinity;
            m_reachBefore = CornerReach(&m_element, CLineSplit::POINT_ETC, offset);
            m_reachAfter = CornerReach(next, CLineSplit::POINT_BTC, offset);
        }
    }

    /// Cuts the piece down to a range of stations. False when nothing is left.
    bool Clip(double from, double to) {
        // A straight without length still has its reaches.
        if (m_begin == m_end) return IsStraight() && from < m_begin && m_end <= to;
        if (from > m_begin) m_reachBefore = 0.0;
        if (to < m_end) m_reachAfter = 0.0;
        m_begin = std::max(m_begin, from);
        m_end = std::min(m_end, to);
        return m_begin < m_end;
    }

    double Length() const {
        if (IsStraight()) return std::fabs(m_reachBefore + (m_end - m_begin) + m_reachAfter);
        if (IsCorner(m_element, m_offset)) return 0.0;
        if (m_piece == Piece::kCircle) return m_element.GetCircleLen(m_begin, m_end, m_offset);
        return m_element.GetClothoidLen(m_begin, m_end, m_offset, m_bpStation);
    }

    /// The station that lies `length` along the parallel from the begin of the piece.
    double StationAfter(double length) const {
        double change = length - m_reachBefore;
        if (m_piece == Piece::kCircle) {
            change = (m_end - m_begin) * length / Length();
        } else if (!IsStraight()) {
            change = m_element.GetClothoidStaLen(m_begin, length, m_offset, m_bpStation);
        }
        return change > 0.0 ? std::min(m_begin + change, m_end) : m_begin;
    }

private:
    bool IsStraight() const {
        return m_piece == Piece::kEntryStraight || m_piece == Piece::kExitStraight;
    }

    const CLineSplit& m_element;
    Piece m_piece;
    double m_offset;
    double m_bpStation;
    double m_begin;
    double m_end;
    double m_reachBefore = 0.0;
    double m_reachAfter = 0.0;
};

/// The numbers of the pieces of the elements that hold two stations, the end excluded.
std::pair<long, long> PiecesBetween(const CLineInfo& line, double from, double to) {
    return {line.GetNumberIp(from) * kPiecesPerElement,
            (line.GetNumberIp(to) + 1) * kPiecesPerElement};
}

}  // namespace

double CLineInfo::GetLengthByDis(double dSta1, double dSta2, double dDis) const {
    if (!internal::IsWithinReach(dSta1) || !internal::IsWithinReach(dSta2) ||
        !internal::IsWithinReach(dDis)) {
        return 0.0;
    }
    if (dDis == 0.0) return std::fabs(dSta2 - dSta1);
    const double from = std::max(std::min(dSta1, dSta2), m_dStaBp);
    const double to = std::min(std::max(dSta1, dSta2), GetStationEpLine());
    if (!(from < to)) return 0.0;
    if (m_nQtyIp == 0) return to - from;
    if (!IsBuilt()) return 0.0;

    double sum = 0.0;
    const auto [first, end] = PiecesBetween(*this, from, to);
    for (long number = first; number < end; ++number) {
        ParallelPiece piece(*this, number, dDis);
        if (piece.Clip(from, to)) sum += piece.Length();
    }
    return sum;
}

double CLineInfo::GetStationByDisLength(double dSta, double dLen, double dDis) const {
    if (!internal::IsWithinReach(dSta) || !internal::IsWithinReach(dLen) ||
        !internal::IsWithinReach(dDis)) {
        return kNoStation;
    }
    const double epStation = GetStationEpLine();
    if (dDis == 0.0 || dLen == 0.0 || (m_nQtyIp != 0 && !IsBuilt()) || !std::isfinite(epStation)) {
        return dSta + dLen;
    }
    const bool forward = dLen > 0.0;
    // Outside BP and EP the parallel has no length, so a walk from there toward the alignment
    // begins at its end, and one away from it stays where it is.
    if (forward ? !(dSta < epStation) : !(dSta > m_dStaBp)) return dSta;
    const double start = std::min(std::max(dSta, m_dStaBp), epStation);
    if (m_nQtyIp == 0) return std::min(std::max(start + dLen, m_dStaBp), epStation);

    const double from = forward ? start : m_dStaBp;
    const double to = forward ? epStation : start;
    double rest = std::fabs(dLen);
    const auto [first, end] = PiecesBetween(*this, from, to);
    for (long i = first; i < end; ++i) {
        ParallelPiece piece(*this, forward ? i : first + end - 1 - i, dDis);
        if (!piece.Clip(from, to)) continue;
        const double length = piece.Length();
        if (rest <= length) return piece.StationAfter(forward ? rest : length - rest);
        rest -= length;
    }
    return forward ? to : from;
}

}  // namespace kavrel
