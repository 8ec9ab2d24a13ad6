#pragma once

#include <cmath>
#include <span>

#include "kavrel/alignment/station_walk.h"
#include "kavrel/platform/core/cstring.h"
#include "kavrel/utility/station_text.h"

// What the profile and superelevation reports share beyond the frame of all reports.

namespace kavrel::internal {

inline constexpr int kVerticalFrameWidth = 80;

/// The line above and below a table, without and with its line end.
inline CString TableRule() {
    return {'-', 87};
}

inline CString TableRuleLine() {
    return TableRule() + "\r\n";
}

inline CString ReportStation(double station) {
    return GetStringStationMM(station, 6, FALSE, FALSE);
}

/// The first and last station of a table. It may end before it starts.
struct TableRange {
    double from = 0.0;
    double to = 0.0;
};

/// Raises when the tables together are too long a walk.
inline void CheckTables(std::span<const TableRange> tables, double chain) {
    double length = 0.0;
    for (const TableRange& table : tables) {
        const double tableLength = std::abs(table.to - table.from);
        if (!std::isnan(tableLength)) length += tableLength;
    }
    CheckWalk(0.0, length, chain);
}

}  // namespace kavrel::internal
