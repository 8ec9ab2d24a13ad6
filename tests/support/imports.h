/*
 * Locates the import fixtures and checks an imported alignment against the road they describe. The
 * plan and the profile with the ground are checked separately, both through tables of rows
 * compared within a tolerance.
 */
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "kavrel/lineset/line_info_app.h"
#include "kavrel/platform/core/file.h"

#include "support/geometry.h"

// The fixtures of the imports. All but the drawing describe one road, in different forms.

namespace kavrel::test {

inline CString ImportFixture(const std::string& name) {
    // KAVREL_TEST_DIR has to be a string literal, as it is joined to the path during compilation.
    return FromSystemPath(KAVREL_TEST_DIR "/lineset/fixtures/" + name);
}

/// Rows of numbers, for comparing tables.
using Rows = std::vector<std::vector<double>>;

inline void ExpectRowsNear(const Rows& actual, const Rows& expected, double tolerance = 1e-6) {
    // The loop indexes both tables by the same i, so the counts must agree first. A failure here
    // leaves only this function; the caller goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Pointwise also fails when the two rows differ in length.
        EXPECT_THAT(actual[i], testing::Pointwise(testing::DoubleNear(tolerance), expected[i]))
            << "row " << i;
    }
}

/// x, y and R of the BP, the IPs and the EP.
inline Rows PlanRows(const CLineInfo& line) {
    // The ends have no curve and get radius 0, so two IPs give four rows.
    Rows rows{{line.m_xyBp.x, line.m_xyBp.y, 0.0}};
    for (long i = 0; i < line.GetQtyIp(); ++i) {
        const CIPRecord& ip = line.m_pIPRecord[i];
        rows.push_back({ip.m_xyIp.x, ip.m_xyIp.y, ip.m_dR});
    }
    rows.push_back({line.m_xyEp.x, line.m_xyEp.y, 0.0});
    return rows;
}

inline void ExpectFixturePlan(const CLineInfo& line) {
    ExpectRowsNear(PlanRows(line), {{235'000'000, 412'000'000, 0},
                                    {235'500'250, 412'150'500, 300'000},
                                    {236'000'000, 411'900'000, 400'000},
                                    {236'450'000, 412'000'000, 0}});
    EXPECT_EQ(line.m_pIPRecord[0].m_dA1, 140'000);
    EXPECT_EQ(line.m_pIPRecord[0].m_dA2, 160'000);
    EXPECT_EQ(line.m_pIPRecord[1].m_dA1, 0);
    EXPECT_TRUE(line.IsValidLineInuptData());
    // Needs a built alignment, not just the input: the point at the last station must be the EP to
    // within 0.001 mm.
    EXPECT_THAT(line.GetXyLineDis(line.GetStationEpLine(), 0.0), IsNear(line.m_xyEp, 1e-3));
}

inline void ExpectFixtureProfileAndGround(const CLineInfo& line) {
    EXPECT_EQ(line.m_dStaBp, 1'500'000);
    Rows vips;
    for (long i = 0; i < line.m_nVIPsu; ++i) {
        // Each row holds station, elevation and curve length; only the first m_nVIPsu rows count.
        vips.emplace_back(std::begin(line.m_dVIPData[i]), std::end(line.m_dVIPData[i]));
    }
    ExpectRowsNear(vips, {{1'500'000, 52'250, 0},
                          {1'900'000, 60'500, 160'000},
                          {2'480'500, 51'000, 200'000},
                          {3'000'000, 56'750, 0}});
    // Fatal, because the lines below index the third ground point.
    ASSERT_EQ(line.GetVEarthLinesu(), 7);
    EXPECT_DOUBLE_EQ(line.m_VEarthLine[2]->m_dStation, 2'000'000);
    EXPECT_DOUBLE_EQ(line.m_VEarthLine[2]->m_dEle, 62'400);
}

}  // namespace kavrel::test
