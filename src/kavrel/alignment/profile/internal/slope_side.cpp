/*
 * Finds the rows in effect at a station and interpolates between them. RowAt underlies both the
 * slope and the spans, and it relies on rows in ascending order of station.
 */
#include "kavrel/alignment/profile/internal/slope_side.h"

#include <algorithm>

namespace kavrel::internal {

std::vector<SlopeSide> SlopeSide::Selected(const CVLine& line, int code) {
    std::vector<SlopeSide> sides;
    if (code == kBothSides || code == kRightSide) sides.emplace_back(line, true);
    if (code == kBothSides || code == kLeftSide) sides.emplace_back(line, false);
    return sides;
}

// The strict comparison gives a station on a row that row, and of rows sharing a station the last
// one.
long SlopeSide::RowAt(double station) const {
    for (long i = 1; i < Count(); ++i) {
        if (station < (*this)[i].m_dStation) return i - 1;
    }
    return Count() - 1;
}

double SlopeSide::SlopeAt(double station) const {
    const long i = RowAt(station);
    if (i < 0) return kDefaultCrossSlope;
    const CSlop& from = (*this)[i];
    // A level row stays exactly level on its own station, where the interpolation below would
    // leave the rounding of its quotient.
    const bool levelHere = station == from.m_dStation && from.m_dSlop == 0.0;
    if (i == Count() - 1 || station < from.m_dStation || levelHere) return from.m_dSlop;

    const CSlop& to = (*this)[i + 1];
    if (from.m_dSlop == to.m_dSlop) return from.m_dSlop;
    // The stations differ here, since RowAt found station before `to` and not before `from`. Rows
    // (0, -0.02) and (1000, 0.02) give -0.01 at 250.
    const double change = (from.m_dSlop - to.m_dSlop) / (from.m_dStation - to.m_dStation);
    return change * (station - to.m_dStation) + to.m_dSlop;
}

// The default span ends at -1, so loops over it do nothing.
RowSpan SlopeSide::Bracket(double from, double to) const {
    if (Count() == 0) return {};
    return {RowAt(from), std::min(RowAt(to) + 1, Count() - 1)};
}

RowSpan SlopeSide::Span(double from, double to) const {
    return from == 0.0 && to == 0.0 ? RowSpan{0, Count() - 1} : Bracket(from, to);
}

}  // namespace kavrel::internal
