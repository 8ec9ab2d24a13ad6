/*
 * Checks the plan report that CLineInfo::WriteLinePlane appends to a string array: head, value
 * blocks, table rows and a dated footer. Report turns the entries into UTF-8, Rows picks out the
 * table rows and reads their columns back into millimetres and degrees, and Names reduces those
 * rows to a string of labels. Exact text is compared for the layout, rows are compared with the
 * geometry of the same line, and names show the order of key points and chain stations.
 */
#include <gmock/gmock.h>

#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/units.h"

#include "support/alignments.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using test::Egg;
using test::Ordinary;
using test::Route;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// The entries in UTF-8.
std::vector<std::string> Report(const CLineInfo& line) {
    CStringArray entries;
    line.WriteLinePlane(&entries, FALSE);
    std::vector<std::string> report;
    for (const CString& entry : entries) report.push_back(ToUtf8(entry));
    return report;
}

std::string Slashes(int count) {
    return std::string(count, '/') + "\r\n";
}

/// A table row, read back by its columns.
struct Row {
    // Empty on a chain row, which has no label in the first four columns.
    std::string name;
    double station;
    CDPoint xy;
    double bearing;  ///< degrees
};

// Head, blocks and footer end in a line break and table rows don't, so the ending alone tells them
// apart. The blank entry of a railway is passed over in the same way.
std::vector<Row> Rows(const CLineInfo& line) {
    std::vector<Row> rows;
    for (const std::string& entry : Report(line)) {
        if (entry.ends_with("\n")) continue;
        const CString text = FromUtf8(entry);
        // Columns count CString units, of which ˚ and ´ take two each: degrees start at 70,
        // minutes at 75, seconds at 79. fabs drops the sign of whatever it reads, so xy can be
        // compared only on alignments without negative coordinates.
        const auto at = [&](int first, int count) {
            return std::fabs(ParseDouble(text.Mid(first, count).View()));
        };
        // The sign stands at index 7, between kilometres and metres, and holds for both:
        // "1-500.000000" is -(1 * 1000 + 500) m, or -1500000 mm. The kilometres alone couldn't
        // carry it in "0-050.000000".
        const double station = MToMm(at(4, 3) * 1000 + at(8, 16)) * (entry[7] == '-' ? -1 : 1);
        // The report's X column is the point's y and its Y column the point's x: a start at (1e6,
        // 2e6) mm prints X = 2000 and Y = 1000.
        rows.push_back({ToUtf8(text.Left(4).Trim()), station,
                        MToMm(CDPoint(at(46, 22), at(24, 22))),
                        at(70, 3) + at(75, 2) / 60 + at(79, 4) / 3600});
    }
    return rows;
}

// A chain row becomes a dot and a key point its label in brackets, so "[BP]..[EP]" has two chain
// stations between its ends.
std::string Names(const CLineInfo& line) {
    std::string names;
    for (const Row& row : Rows(line)) names += row.name.empty() ? "." : "[" + row.name + "]";
    return names;
}

// The footer holds the date and time and is matched by a pattern; the other entries must agree in
// each space and line break.
TEST(PlanReport, OfAQuarterCircleIsExactToTheByte) {
    // The tangent length is 100 * tan(45°) = 100 m, which leaves straights of 50 and 30 m. So the
    // BC is at 50 m, the EC at 207.079633 m and the EP at 237.079633 m.
    CLineInfo line =
        Route({1e6, 2e6}).Leg(150000).At(Ordinary(kPi / 2, 100000)).Leg(130000).Build();
    line.m_strNameProject = "국도"_kr;
    line.m_strNameLineEach = "A";
    // Just one multiple of 215 m lies before the EP. Its row is 7.920367 m past the EC, hence X =
    // 2107.920367.
    line.m_dUnitChain = 215000;

    // The arc is 50π m long.
    EXPECT_THAT(
        Report(line),
        ElementsAre(
            Slashes(86) + "ZORVA 평면 선형 계산서\r\n\r\n사업명 : 국도\r\n선형명 : A\r\n"
                          "IP수량(BP,EP포함) : 3\r\n단위체인 : 215 (m)\r\n",
            "\r\n" + Slashes(86) +
                "// Begin Point\r\n\r\n"
                "                         X = 2000.000000\r\n"
                "                         Y = 1000.000000\r\n"
                "                    방위각 =  90˚00´00.0˝\r\n",
            "BP    0+000.000000             2000.0000000000       1000.0000000000   90˚00´00.0˝",
            "\r\n\r\n" + Slashes(80) +
                "// Intersection Point [1]\r\n"
                "// 선형 종류          [원곡선]\r\n\r\n"
                "                         X =    2000.000000\r\n"
                "                         Y =    1150.000000\r\n"
                "                  방위각 1 =  90˚00´00.0˝\r\n"
                "                  방위각 2 =   0˚00´00.0˝\r\n"
                "                        IA =  90˚00´00.0˝\r\n"
                "                   반경(R) =     100.000000\r\n"
                "                 BC 좌표 X =    2000.000000\r\n"
                "                         Y =    1050.000000\r\n"
                "                  스테이션 =      50.000000\r\n"
                "                 EC 좌표 X =    2100.000000\r\n"
                "                         Y =    1150.000000\r\n"
                "                  스테이션 =     207.079633\r\n"
                "                 원 중심 X =    2100.000000\r\n"
                "                         Y =    1050.000000\r\n"
                "                원곡선길이 =     157.079633\r\n"
                "         직선구간 [1] 길이 =      50.000000\r\n"
                "         직선구간 [2] 길이 =      30.000000\r\n"
                " 현 BTC(BC) 까지의 총 길이 =      50.000000\r\n"
                "                        T1 =     100.000000\r\n"
                "                        T2 =     100.000000\r\n",
            "BC    0+050.000000             2000.0000000000       1050.0000000000   90˚00´00.0˝",
            "EC    0+207.079633             2100.0000000000       1150.0000000000    0˚00´00.0˝",
            "      0+215.000000             2107.9203673205       1150.0000000000    0˚00´00.0˝",
            "\r\n" + Slashes(86) +
                "// End Point\r\n"
                "                     X = 2130.000000\r\n"
                "                     Y = 1150.000000\r\n",
            "EP    0+237.079633             2130.0000000000       1150.0000000000    0˚00´00.0˝",
            testing::MatchesRegex(
                "\r\n\r\n// [0-9]+년 [0-9]+월 [0-9]+일  \\[[0-9]+시 [0-9]+분]\r\n/{86}\r\n")));
}

TEST(PlanReport, ClothoidsAddTheirValues) {
    // Entry 14 is the value block: head, BP block, BP row and eleven chain rows, 20 to 220 m, come
    // before it, as the BTC is at about 232 m. Another radius, leg or chain moves the index.
    const std::string block =
        Report(Route().Leg(5e5).At(Ordinary(1.0, 400000, 200000, 0)).Leg(5e5).Build())[14];
    // L = A² / R, tau = L / 2R, Xm = L / 2 - L³ / 240R² + ..., ΔR = L² / 24R - L⁴ / 2688R³ + ...
    for (const char* line : {"[클로소이드]\r\n", "\n               매개변수 A1 =     200.000000\r",
                             "\n         Clothoid [1] 길이 =     100.000000\r",
                             "\n             Tau 1(radian) =       0.125000\r",
                             "\n                       Xm1 =      49.973970\r",
                             "\n                      ΔR  =       1.041086\r",
                             "\n                      ΔR2 =       0.000000\r"}) {
        EXPECT_THAT(block, HasSubstr(line));
    }
}

TEST(PlanReport, EveryRowLiesOnTheAlignmentAndNoChainStationIsLost) {
    const Route fromBelowZero(test::kMapOrigin, 2.0, -1500000);
    const CLineInfo lines[] = {
        test::EveryKind(),
        test::WithStraights({Egg(1, 800000, 400000, 300000), Ordinary(0.5, 5e5)}, 1e5,
                            fromBelowZero),
        test::WithStraights({Egg(-1, 400000, 800000, 300000)}, 1e5, fromBelowZero),
        test::WithStraights({test::Railway(-0.7, 600000)}, 1e5, fromBelowZero),
    };
    for (const CLineInfo& line : lines) {
        double previous = line.m_dStaBp;
        // Right only if the BP is on a multiple of 20 m, as -1500 m is. The BP gets no chain row
        // of its own, so the first one expected is a full chain further on.
        double nextChain = previous + 20000;
        for (const Row& row : Rows(line)) {
            SCOPED_TRACE(row.station);
            const CDPoint tangent = line.GetAngleAzimuth(row.station);
            // The arguments are x, then y, because bearings run clockwise from the y axis: a
            // tangent of (1, 0) gives 90 degrees.
            const double bearing = ToDegree(std::atan2(tangent.x, tangent.y));
            // A railway transition ends with a small step and kink.
            const bool atStep = row.name == "PC" || row.name == "CP";
            EXPECT_THAT(row.xy, IsNear(line.GetXyLine(row.station), atStep ? 3.0 : 0.001));
            // The remainder brings a difference such as 359.99999 down to -0.00001, so bearings on
            // either side of north still match. Seconds are printed to 0.1, about 0.00003 degrees,
            // which fits within 1e-4.
            EXPECT_NEAR(std::remainder(row.bearing - bearing, 360.0), 0.0, atStep ? 0.1 : 1e-4);
            EXPECT_GE(row.station, std::exchange(previous, row.station));
            if (row.name.empty()) {
                EXPECT_NEAR(row.station, std::exchange(nextChain, nextChain + 20000), 1e-6);
            }
        }
        // Each chain row moved nextChain on by one chain, so rows missing at the end would leave
        // it short of the EP.
        EXPECT_GT(nextChain, line.GetStationEpLine());
    }
}

TEST(PlanReport, NamesTheKeyPointsOfEachKindAlsoBelowStationZero) {
    // A clothoid parameter of 0 removes that clothoid and its BTC or ETC, while a corner of radius
    // 0 keeps both BC and EC.
    const std::pair<test::Curve, const char*> cases[] = {
        {Ordinary(0.8, 4e5, 2e5, 2e5), "[BP][BTC][BC][EC][ETC][EP]"},
        {Ordinary(0.8, 4e5, 0, 2e5), "[BP][BC][EC][ETC][EP]"},
        {Ordinary(0.8, 0), "[BP][BC][EC][EP]"},
        {Egg(1, 4e5, 8e5, 3e5), "[BP][KAA][KAE][EP]"},
        {test::Railway(0.8, 6e5), "[BP][SP][PC][CP][PS][EP]"},
    };
    for (const auto& [curve, names] : cases) {
        CLineInfo line = Route({}, 0, -5e6).Leg(5e5).At(curve).Leg(5e5).Build();
        // The line runs from -5 km to about -4 km, so no multiple of 10 km falls on it and only
        // key points are left.
        line.m_dUnitChain = 1e7;
        EXPECT_EQ(Names(line), names);
    }
}

TEST(PlanReport, ChainStationsOnKeyPointsAndEnds) {
    // Rows stand at 20 and 40 m; the multiple at 60 m is the EP and isn't repeated as a chain row.
    EXPECT_EQ(Names(Route().Leg(60000).Build()), "[BP]..[EP]");
    // On the first BC no chain row; on a later one the chain row comes first.
    const CLineInfo corners =
        Route().Leg(40000).At(Ordinary(kPi / 2, 0)).Leg(40000).At(Ordinary(1, 0)).Leg(1000).Build();
    // In order: 20 m, the first corner at 40 m, then 60 and 80 m, the second corner at 80 m and
    // the EP at 81 m. With radius 0, BC and EC share a station.
    EXPECT_EQ(Names(corners), "[BP].[BC][EC]..[BC][EC][EP]");
}

TEST(PlanReport, AnEggShowsTheBearingsOfItsLegs) {
    for (const test::Curve& egg : {Egg(1, 8e5, 4e5, 3e5), Egg(1, 4e5, 8e5, 3e5)}) {
        // Both eggs are L = 300² * (1/400 - 1/800) = 112.5 m long and turn by L / 2 * (1/400 +
        // 1/800) = 0.2109375 rad, whichever radius comes first.
        CLineInfo line = Route().Leg(5e5).At(egg).Leg(5e5).Build();
        line.m_dUnitChain = 1e7;
        const auto report = Report(line);
        // It turns by 0.2109375 rad, which is 12˚05´08.98˝.
        EXPECT_THAT(report[1], HasSubstr("방위각 =  90˚00´00.0˝"));
        // Without chain rows the IP's value block is entry 3, right after the head, the BP block
        // and the BP row.
        EXPECT_THAT(report[3], HasSubstr("방위각 1 =  90˚00´00.0˝"));
        EXPECT_THAT(report[3], HasSubstr("방위각 2 =  77˚54´51.0˝"));
        const double kaa = MmToM(line.GetStationLinePointByIp(0, LINE_BTC));
        // Including the start of the next line pins this to the station printed just before the
        // EC, as the block has several station lines.
        EXPECT_THAT(
            report[3],
            HasSubstr(ToUtf8(Formatted("스테이션 = %14lf\r\n                 EC 좌표"_kr, kaa))));
    }
}

TEST(PlanReport, EveryKeyPointOfAValueBlockStandsAtItsStation) {
    // An egg's BC is its KAA, so it takes KAA's station too.
    const Route fromBelowZero(test::kMapOrigin, 2.0, -1500000);
    const CLineInfo lines[] = {
        test::EveryKind(),
        test::WithStraights({Egg(1, 800000, 400000, 300000), Egg(-1, 400000, 800000, 300000)}, 1e5,
                            fromBelowZero),
    };
    for (const CLineInfo& line : lines) {
        int points = 0;
        for (const std::string& entry : Report(line)) {
            std::vector<std::string> lines;
            // Splits the entry at its line breaks. Table rows have none, so they yield no lines
            // and add no points.
            for (std::size_t at = 0, end; (end = entry.find("\r\n", at)) != std::string::npos;
                 at = end + 2) {
                lines.push_back(entry.substr(at, end - at));
            }
            const auto value = [&](std::size_t i) {
                return ParseDouble(lines[i].substr(lines[i].find('=') + 1));
            };
            // Written as i + 2 < size because size() - 2 would wrap around for entries of fewer
            // than two lines.
            for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
                if (lines[i].find("좌표 X =") == std::string::npos) continue;
                SCOPED_TRACE(lines[i] + " at " + lines[i + 2]);
                // A key point takes three lines: X, Y, station. Y goes first here because it is
                // the point's x.
                const CDPoint printed = MToMm(CDPoint(value(i + 1), value(i)));
                EXPECT_THAT(line.GetXyLine(MToMm(value(i + 2))), IsNear(printed, 0.002));
                ++points;
            }
        }
        // Without this the test would also pass if the searched text matched nothing.
        EXPECT_GE(points, 2 * line.m_nQtyIp);
    }
}

TEST(PlanReport, ChainRowsStandOnEveryMultipleOfTheChain) {
    const struct {
        double bpStation, chain;
    } cases[] = {{-50000.5, 20000}, {0, 1500.5}, {2000, 1500.5}, {-7000.25, 2500.75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chain);
        CLineInfo line =
            test::WithStraights({Egg(1, 800000, 400000, 300000), Ordinary(0.5, 5e5, 2e5, 2e5),
                                 test::Railway(-0.7, 600000)},
                                1e5, Route({}, 0.0, c.bpStation));
        line.m_dUnitChain = c.chain;
        std::vector<double> chainRows;
        for (const Row& row : Rows(line)) {
            if (row.name.empty()) chainRows.push_back(row.station);
        }
        std::vector<double> multiples;
        const double ep = line.GetStationEpLine();
        // Rounding up works below zero too: -50000.5 / 20000 is about -2.5, so k starts at -2 and
        // the first multiple is -40000.
        for (double k = std::ceil(c.bpStation / c.chain); k * c.chain < ep; ++k) {
            // A multiple on the BP itself, as with a start at 0, gets no chain row; the loop's
            // bound leaves out one on the EP.
            if (k * c.chain > c.bpStation) multiples.push_back(k * c.chain);
        }
        // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
        // one.
        ASSERT_EQ(chainRows.size(), multiples.size());
        for (std::size_t i = 0; i < multiples.size(); ++i) {
            EXPECT_NEAR(chainRows[i], multiples[i], 1e-3) << i;
        }
    }
}

TEST(PlanReport, ARailwayHasItsOwnBeginPointAndNoValues) {
    CLineInfo line = Route({1e3, 2e3}).Leg(5e5).At(test::Railway(0.8, 6e5)).Leg(5e5).Build();
    line.m_dUnitChain = 1e7;
    // Entry 3, which holds the value block for other curves, is only a blank one here, and the SP
    // row follows it.
    const auto report = Report(line);
    EXPECT_THAT(report[0], testing::EndsWith("(m)\r\nC Factor[c] : 11.8 \r\n"));
    EXPECT_EQ(report[1], "\r\n" + Slashes(80) +
                             "// Begin Point\r\n"
                             "                     X = 2.000000\r\n"
                             "                     Y = 1.000000\r\n"
                             "                방위각 =  90˚00´00.0˝\r\n");
    EXPECT_EQ(report[3], "\r\n\r\n");
    EXPECT_THAT(report[4], StartsWith("SP "));
}

TEST(PlanReport, AppendsNothingWhenItCannotBeWritten) {
    CStringArray entries;
    // An empty line is passed over without an exception. All calls share one array, so the check
    // at the end covers each of them.
    CLineInfo().WriteLinePlane(&entries, FALSE);
    CLineInfo line = Route().Leg(1e300).Build();
    EXPECT_THROW(line.WriteLinePlane(&entries, FALSE), CInvalidArgException);
    // Each straight alone is short enough, and the EP has no station.
    const test::Curve corner = Ordinary(0.1, 0);
    // At a chain of 1 mm the two long legs have about 6 million stations each, 12 million
    // together. The total has to be refused before the first entry is appended.
    line = Route().Leg(6e6).At(corner).Leg(6e6).At(corner).Leg(1).At(corner).Leg(NAN).Build();
    line.m_dUnitChain = 1.0;
    EXPECT_THROW(line.WriteLinePlane(&entries, FALSE), CInvalidArgException);
    line.m_dUnitChain = 0.5;
    // A chain of 0.5 mm doesn't throw, but nothing is appended either.
    line.WriteLinePlane(&entries, FALSE);
    EXPECT_TRUE(entries.IsEmpty());
}

}  // namespace
}  // namespace kavrel
