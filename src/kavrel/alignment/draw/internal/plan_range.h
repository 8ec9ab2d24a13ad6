#pragma once

#include <utility>

#include "kavrel/alignment/line_info.h"

namespace kavrel::internal {

/// The two stations as they are, or for (0, 0) those of the BP and the EP.
inline std::pair<double, double> RangeOrWhole(const CLineInfo& line, double from, double to) {
    if (from == 0.0 && to == 0.0) return {line.m_dStaBp, line.GetStationEpLine()};
    return {from, to};
}

}  // namespace kavrel::internal
