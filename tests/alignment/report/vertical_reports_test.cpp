/*
 * Checks the profile report, WriteJongDan, and the superelevation report, WritePyungubae, both
 * reached through member pointers of CVLine. Write runs one of them, checks the dated footer and
 * takes it off, so the remaining entries can be compared exactly. Outline reduces them further to
 * labels and stations, for tests about which rows appear and in which table. The tests lay out a
 * straight for the station range, then set VIPs or slopes on it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/profile/vertical_line.h"

#include "support/profiles.h"

namespace kavrel {
namespace {

using test::BuildStraight;
using test::SetSlopes;
using test::SetVips;
using testing::ElementsAreArray;
using testing::HasSubstr;
using Entries = std::vector<std::string>;

const std::string kFrame = std::string(80, '/') + "\r\n";
// Closes a block and has no line break, unlike kRule. It must stay above kRule, which is built
// from it when the constants are initialised in order.
const std::string kLastRule(87, '-');
const std::string kRule = kLastRule + "\r\n";

/// The entries in UTF-8, without the footer.
Entries Write(const CLineInfo& line, void (CVLine::*write)(CStringArray*, int) const) {
    CStringArray report;
    (line.*write)(&report, FALSE);
    Entries entries;
    for (const CString& entry : report) entries.push_back(ToUtf8(entry));
    // A report that wasn't written has no footer, and back() on an empty vector is undefined.
    if (entries.empty()) return entries;
    EXPECT_THAT(entries.back(), testing::MatchesRegex("\r\n\r\n// 2[0-9]{3}년 [0-9]+월 [0-9]+일  "
                                                      "\\[[0-9]+시 [0-9]+분\\]\r\n/{80}\r\n"));
    entries.pop_back();
    return entries;
}

/// The label and station of each row, and "|" after each block and table: "BP 0, 20 | ...".
std::string Outline(const Entries& entries) {
    std::string outline;
    // Starts after the head. Headings, column heads and rules are skipped: they begin with a
    // bracket, end in a line break or contain no point.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        const std::size_t point = entry.find('.');
        if (entry[0] == '[' || entry.back() == '\n' || point == std::string::npos) continue;

        // The first point in a row is the station's. Three digits of metres precede it, so the
        // sign is four places back, and the three places before that hold the kilometres.
        const std::size_t sign = point - 4;
        // The sign applies to the sum: "0-150.000000" is 0 * 1000 + 150, made negative below.
        // %.10g then drops the trailing zeros and prints -150.
        const double metres = std::abs(ParseInt(entry.substr(sign - 3, 3))) * 1000 +
                              ParseDouble(entry.substr(sign + 1));
        CString label(entry.substr(0, sign - 3));
        if (!label.Trim().IsEmpty()) label += " ";
        // Looking one entry ahead needs a rule after each row; that rule is also what marks the
        // end of a block or table.
        outline += Formatted("%s%.10g%s", label, entry[sign] == '-' ? -metres : metres,
                             entries[i + 1][0] == '-' ? " | " : ", ")
                       .View();
    }
    return outline;
}

TEST(ProfileReport, IsExactToTheByte) {
    CLineInfo line;
    BuildStraight(line, 0, 200000);
    SetVips(line, test::Crest());
    line.m_strNameProject = "국도"_kr;
    line.m_strNameLineEach = "A";
    // Gives chain rows at 50 and 150 m. The multiples at 100 and 200 m are the VIP and the EP, and
    // are printed once, under those labels.
    line.m_dUnitChain = 50000;

    const std::string heads = "구분     측점             계획고       ELEV.";
    const std::string tableHead = heads + "      종거\r\n" + kRule;
    const std::string blockHead = heads + "        종거        경사         길이\r\n\r\n";
    // BP and EP are at height 0, and their height columns stay blank.
    const std::string bp = "BP      0+000.000000                                             ";
    const std::string bvc = "BVC     0+080.000000      1.600        1.600                     ";
    // Slopes of 2 % and -2 % meet at height 2.000. The curve is 40 m long, so it passes 40 * 0.04
    // / 8 = 0.2 m below the VIP, at 1.800, and begins and ends at 2 - 20 * 0.02 = 1.600.
    const std::string vip = "VIP     0+100.000000      1.800        2.000        -0.200       ";
    const std::string evc = "EVC     0+120.000000      1.600        1.600                     ";
    const std::string ep = "EP      0+200.000000                                             ";
    // clang-format off
    const Entries expected = {
        kFrame + "ZORVA 종단 선형 계산서\r\n\r\n사 업 명 : 국도\r\n선 형 명 : A\r\n"
                 "VIP 수량 : 2\r\n단위체인 : 50 (m)\r\n",
        "[BP] STA.   0+000.000000", kRule, blockHead, kRule, bp, kLastRule,
        kRule, tableHead, bp,
        "        0+050.000000      1.000        1.000                     ", kRule,
        "[VIP 1] STA.   0+100.000000", kRule, blockHead, kRule,
        bvc + "2.0000                  ",
        vip + "            40.0000     ",
        evc + "-2.0000                 ", kLastRule,
        kRule, tableHead, bvc, vip, evc, kRule,
        kRule, tableHead,
        "        0+150.000000      1.000        1.000                     ", ep, kRule,
        "[EP] STA.   0+200.000000", kRule, blockHead, kRule, ep, kLastRule,
    };
    // clang-format on
    EXPECT_THAT(Write(line, &CVLine::WriteJongDan), ElementsAreArray(expected));

    CStringArray withNotice;
    // TRUE adds a notice directly after the title, within the head entry.
    line.WriteJongDan(&withNotice, TRUE);
    EXPECT_THAT(ToUtf8(withNotice[0]), HasSubstr("계산서\r\n\r\n※"));
}

TEST(ProfileReport, LosesNoRowAtNegativeStationsAndShowsAVipBetweenChains) {
    CLineInfo line;
    BuildStraight(line, -150000, 70000);
    // Each VIP is station, height, curve length. The curve of 80 m around -65 m runs from -105 to
    // -25 m; the VIP at 30 m has none, so its three rows fall on one station.
    SetVips(line, {{-150000, 0, 0}, {-65000, 900, 80000}, {30000, 0, 0}, {70000, 500, 0}});
    const Entries report = Write(line, &CVLine::WriteJongDan);
    EXPECT_EQ(Outline(report),
              "BP -150 | BP -150, -140, -120 | BVC -105, VIP -65, EVC -25 | "
              "BVC -105, -100, -80, VIP -65, -60, -40, EVC -25 | -20, 0, 20 | "
              "VIP 30, VIP 30, VIP 30 | 40, 60, EP 70 | EP 70 | ");
    // These entries are a bare label without a station. Outline leaves them out, so they are
    // counted here.
    EXPECT_EQ(std::ranges::count(report, "VIP   "), 2);
}

TEST(ProfileReport, LabelsACurveWhoseHalvesDontAddUpExactly) {
    CLineInfo line;
    const double station = 2097100.1;
    // Half of such a length, taken from the station and added again, needn't give the same double.
    // The labels must be found all the same, for each of some 30 lengths.
    for (double length = 150000.1; length < 150003; length += 0.1) {
        SetVips(line, {{0, 0, 0}, {station, 9000, length}, {4000000, 0, 0}});
        CStringArray block;
        line.DataOutJongDanVIPInfo(&block, station);
        // Heading, rule, column head and rule are entries 0 to 3, so the three rows start at 4.
        ASSERT_EQ(block[4].Left(3) + block[5].Left(3) + block[6].Left(3), "BVCVIPEVC") << length;
    }
    // The line still has the last length of the loop. The final VIP, at 4000000, gets no label.
    EXPECT_EQ(line.GetStringVPoint(line.GetStationBvc(1), 0), "BVC");
    EXPECT_EQ(line.GetStringVPoint(line.GetStationEvc(1), 0), "EVC");
    EXPECT_EQ(line.GetStringVPoint(4000000, 0), "");
}

TEST(SuperelevationReport, IsExactToTheByte) {
    CLineInfo line;
    BuildStraight(line, 0, 50500);
    // The left side rises from -2 % to level at 20 m and stays level, so its column is blank from
    // there on. The right side climbs 8 % over 40 m, which makes 2.00 at 20 m, and keeps its last
    // value, 6.00, up to the EP.
    SetSlopes(line.m_LSlop, {{0, -0.02}, {20000, 0.0}});
    SetSlopes(line.m_RSlop, {{0, -0.02}, {40000, 0.06}});

    const std::string blockHead = "구분            측점            경사율(%)\r\n" + kRule;
    const std::string tableHead =
        "구분            측점             좌측(%)     우측(%)\r\n" + kRule;
    // The rows at 20 and 40 m are expected twice: an IP on a chain station ends one table and
    // begins the next. IPs of both sides at one station share a block, as at 0 m.
    const std::string at20 = "               0+020.000000                 2.00         ";
    const std::string at40 = "               0+040.000000                 6.00         ";
    // clang-format off
    const Entries expected = {
        kFrame + "ZORVA 편경사 계산서\r\n\r\n사 업 명    : \r\n선 형 명    : \r\n"
                 "IP 수량(좌) : 1\r\nIP 수량(우) : 1\r\n단위체인    : 20 (m)\r\n",
        "[IP 1(좌측)] STA.   0+000.000000", kRule, blockHead,
        "IP 1(좌측)     0+000.000000    -2.00        ",
        "IP 1(우측)     0+000.000000    -2.00        ", kRule,
        kRule, tableHead,
        "BP             0+000.000000    -2.00        -2.00        ", at20, kRule,
        "[IP 2(좌측)] STA.   0+020.000000", kRule, blockHead,
        "IP 2(좌측)     0+020.000000                 ", kRule,
        kRule, tableHead, at20, at40, kRule,
        "[IP 2(우측)] STA.   0+040.000000", kRule, blockHead,
        "IP 2(우측)     0+040.000000    6.00         ", kRule,
        kRule, tableHead, at40,
        "EP             0+050.500000                 6.00         ", kRule,
    };
    // clang-format on
    EXPECT_THAT(Write(line, &CVLine::WritePyungubae), ElementsAreArray(expected));
}

TEST(SuperelevationReport, ARowIsPrintedAsInterpolatedUnlessItIsLevel) {
    // 0.365 % lies halfway between two printed values: the interpolation at the row's own station
    // rounds it up, the row as stored (0.36499...) would round it down. A level row stays empty
    // where the interpolation leaves -7e-18.
    CLineInfo line;
    BuildStraight(line, 0, 20000);
    SetSlopes(line.m_LSlop, {{0, 0.0}, {20000, 0.06}});
    SetSlopes(line.m_RSlop, {{0, 0.00365}, {10000, 0.01}});
    EXPECT_THAT(Write(line, &CVLine::WritePyungubae),
                testing::Contains("BP             0+000.000000                 0.37         "));
}

TEST(SuperelevationReport, TablesRunFromTheBpToTheEpWhateverTheRows) {
    const struct {
        double bp, ep;
        std::vector<CSlop> left, right;
        const char* outline;
    } cases[] = {
        {-50000, 20000, {}, {}, "BP -50, -40, -20, 0, EP 20 | "},
        {-70000, -10000, {}, {{-45000, 0}}, "IP 1(우측) -45 | BP -70, -60, -40, -20, EP -10 | "},
        {0,
         30000.0004,
         {{0, 0}, {30000, 0}},
         {{0, 0}, {30000, 0}},
         "IP 1(좌측) 0, IP 1(우측) 0 | BP 0, 20 | IP 2(좌측) 30, IP 2(우측) 30 | EP 30 | "},
        {0, 20000, {{0, 0}, {20000, 0}}, {}, "IP 1(좌측) 0 | BP 0, EP 20 | IP 2(좌측) 20 | "},
    };
    for (const auto& c : cases) {
        CLineInfo line;
        BuildStraight(line, c.bp, c.ep);
        SetSlopes(line.m_LSlop, c.left);
        SetSlopes(line.m_RSlop, c.right);
        const Entries report = Write(line, &CVLine::WritePyungubae);
        EXPECT_EQ(Outline(report), c.outline);
        // A side without rows is printed as -2.00. The right column is the last one, so the end of
        // the entry shows it.
        if (c.right.empty()) {
            EXPECT_THAT(report, testing::Contains(testing::EndsWith("-2.00        ")));
        }
    }
}

TEST(VerticalReports, AppendNothingWhenTheyCantBeWritten) {
    for (const auto write : {&CVLine::WriteJongDan, &CVLine::WritePyungubae}) {
        CLineInfo line;
        // No straight has been laid out yet, so there are no stations to report on, and the call
        // must return without an entry.
        SetVips(line, test::Crest());
        CStringArray report;
        (line.*write)(&report, FALSE);

        BuildStraight(line, 0, 200000);
        // Too short a chain is passed over without an exception, even on a valid line.
        line.m_dUnitChain = 0.5;
        (line.*write)(&report, FALSE);

        // No single table is too long, but all of them together are.
        line.m_dUnitChain = 1;
        BuildStraight(line, 0, 12e6);
        // The middle VIP and slope row split 12 million stations into two tables of about 6
        // million. The total has to be checked before anything is appended, or the array would
        // keep half a report.
        SetVips(line, {{0, 0, 0}, {6e6, 0, 0}, {12e6, 0, 0}});
        SetSlopes(line.m_LSlop, {{0, 0}, {6e6, 0}});
        EXPECT_THROW((line.*write)(&report, FALSE), CInvalidArgException);
        EXPECT_TRUE(report.IsEmpty());
    }
}

}  // namespace
}  // namespace kavrel
