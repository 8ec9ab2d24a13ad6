#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "kavrel/alignment/line_info.h"
#include "kavrel/alignment/owned_arrays.h"

#include "support/geometry.h"

namespace kavrel::test {

/// Station, elevation and curve length of each VIP.
using Vips = std::vector<std::array<double, 3>>;

/// Grades of 2 % and -2 %, joined by a curve from 80 m to 120 m.
inline Vips Crest() {
    return {{0, 0, 0}, {100000, 2000, 40000}, {200000, 0, 0}};
}

/// The rows after the last VIP get values that show in any result that reads them.
inline void SetVips(CVLine& line, const Vips& vips) {
    for (auto& row : line.m_dVIPData) std::ranges::fill(row, -7e12);
    line.m_nVIPsu = std::ssize(vips);
    for (std::size_t i = 0; i < vips.size(); ++i) std::ranges::copy(vips[i], line.m_dVIPData[i]);
}

inline void SetSlopes(SlopeRows& rows, const std::vector<CSlop>& slopes) {
    DeleteAllObjects<CSlop>(rows);
    for (const CSlop& slope : slopes) AddNewObject<CSlop>(rows) = slope;
}

/// Builds a straight that runs east from the origin between two stations.
inline void BuildStraight(CLineInfo& line, double bpStation, double epStation) {
    line.m_dStaBp = bpStation;
    line.m_xyEp = {epStation - bpStation, 0.0};
    line.SetValidLineInuptData(TRUE);
    CString problems;
    ASSERT_EQ(line.SetDataIpLineOne(problems), 1);
}

}  // namespace kavrel::test
