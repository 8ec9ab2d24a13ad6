/*
 * Answers cross-slope queries through a SlopeSide built for each call, which reads the left or
 * right rows of the line. Point queries look up or interpolate one station, while range queries
 * walk the RowSpan from SlopeSide::Span. They share the rows of the line and change nothing.
 */
#include <algorithm>
#include <functional>

#include "kavrel/alignment/profile/internal/owner.h"
#include "kavrel/alignment/profile/internal/slope_side.h"
#include "kavrel/alignment/profile/vertical_line.h"

namespace kavrel {
namespace {

using internal::RowSpan;
using internal::SlopeSide;

// Starts at 0.0 rather than at the first row, so a maximum is never below 0 and a minimum never
// above it: rows of -0.02 and -0.03 give 0.0 and -0.03.
double ExtremeSlope(const CVLine& line, double from, double to, int sideCode, auto beats) {
    double extreme = 0.0;
    for (const SlopeSide& side : SlopeSide::Selected(line, sideCode)) {
        const RowSpan span = side.Span(from, to);
        for (long i = span.first; i <= span.last; ++i) {
            extreme = std::min(extreme, side[i].m_dSlop, beats);
        }
    }
    return extreme;
}

}  // namespace

long CVLine::GetNumberSlopeByStation(double dSta, int bRight) const {
    return SlopeSide(*this, bRight).RowAt(dSta);
}

double CVLine::GetSlopePrevIpByStation(double dSta, int bRight) const {
    const SlopeSide side(*this, bRight);
    return side.Count() == 0 ? kDefaultCrossSlope : side[side.RowAt(dSta)].m_dSlop;
}

double CVLine::GetSlopeStationPrevIpByStation(double dSta, int bRight) const {
    const SlopeSide side(*this, bRight);
    return side.Count() == 0 ? kDefaultCrossSlope : side[side.RowAt(dSta)].m_dStation;
}

double CVLine::GetPyungubaeRight(double dSta, int bRight) const {
    return SlopeSide(*this, bRight).SlopeAt(dSta);
}

// A point on the centre line, at distance 0, takes the right side.
double CVLine::GetPyungubae(double dSta, double dDis) const {
    return GetPyungubaeRight(dSta, dDis >= 0.0);
}

double CVLine::GetPyungubaeByXy(CDPoint xy) const {
    const CLineInfo& line = internal::OwnerOf(*this);
    double station = 0.0;
    line.GetStationMatchVerticalByXy(xy, station);
    return GetPyungubae(station, line.GetDisMatchVerticalByXy(xy));
}

double CVLine::GetSlopMax(double dSta1, double dSta2, int nSide) const {
    return ExtremeSlope(*this, dSta1, dSta2, nSide, std::greater());
}

double CVLine::GetSlopMin(double dSta1, double dSta2, int nSide) const {
    return ExtremeSlope(*this, dSta1, dSta2, nSide, std::less());
}

// Gives -1 without rows. The span includes the row after the one in effect at dSta2, so a change
// still under way there counts too.
int CVLine::IsSlopVar(double dSta1, double dSta2, int bLeft) const {
    const SlopeSide side(*this, !bLeft);
    if (side.Count() == 0) return -1;
    const RowSpan span = side.Span(dSta1, dSta2);
    for (long i = span.first; i < span.last; ++i) {
        if (side[i].m_dSlop != side[i + 1].m_dSlop) return 1;
    }
    return 0;
}

}  // namespace kavrel
