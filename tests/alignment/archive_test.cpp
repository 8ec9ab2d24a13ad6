/*
 * Lays out archives of CLineInfo byte by byte, loads them and compares the fields that come out.
 * One builder follows the layout of versions 27 to 39 and takes counts that may contradict the
 * rows it writes; the other follows an older layout in metres. Loading goes through a helper that
 * also checks where the reader stops. The remaining tests turn to storing, to elements that must
 * survive a load, and to archives that must be refused without a trace.
 */
#include <climits>

#include <gmock/gmock.h>

#include "kavrel/alignment/line_info.h"
#include "kavrel/alignment/owned_arrays.h"

#include "support/alignments.h"
#include "support/files.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using test::Bytes;

// These are only the numbers written as counts. The slots and rows that follow them stay the same,
// so a changed count makes an archive that contradicts itself.
struct Counts {
    int ips = 2;
    int vips = 3;
    int leftRows = 2;
};

// A row is a station, a slope, two integers and four more doubles. Both layouts share it.
void AddSlopeRow(Bytes& bytes, double station, double slope) {
    bytes.F64({station, slope}).I32(0).I32(0).F64({0, 0, 0, 0});
}

/// Every value differs from its default and from its neighbours.
std::string LaidOut(int version, Counts counts = {}) {
    Bytes bytes;
    bytes.U8(version).Text("2.00").Text("국도"_kr).F64({1, 2, 3, 4, 5, 6});
    // A field that came with a later version sits in the middle of the layout, not at its end. One
    // wrong threshold in the reader therefore shifts all that follows and shows up in many values
    // at once.
    if (version >= 35) bytes.F64(7);
    bytes.U16(counts.ips).Text("본선"_kr).Text("").U8(8).I32(9).I32(10);
    if (version >= 36) bytes.I32(11).I32(12);
    bytes.F64(13);
    if (version >= 30) bytes.I32(14);
    if (version >= 29) bytes.I32(15);
    if (version >= 34) bytes.I32(16);
    if (version >= 30) bytes.F64(17);
    bytes.F64(18);
    if (version >= 33) bytes.F64(19);
    if (version >= 28) bytes.F64({20, 21, 22});
    bytes.F64(23);
    if (version >= 37) bytes.F64(24);
    // The slots are written in full whatever the count says: 200 from version 32 on, 80 before.
    // The radius carries the index, so slot 79 holds 34 + 79 = 113 and a shifted slot is noticed.
    for (int i = 0; i < (version >= 32 ? 200 : 80); ++i) {
        bytes.I32(version >= 38 ? 1 : 0).I32(i).F64({30, 31, 32, 33, 34.0 + i, 35, 36, 37, 38});
        if (version >= 38) bytes.F64(39);
    }
    // These slots grew in version 32 as well, but from 100, not from 80.
    bytes.I32(counts.vips);
    for (int i = 0; i < (version >= 32 ? 200 : 100); ++i) bytes.F64({40.0 + i, 41, 42});
    bytes.F64(0).I32(counts.leftRows);
    AddSlopeRow(bytes, 50, 0.01);
    AddSlopeRow(bytes, 51, 0.02);
    // The count of the right side is written while the argument is evaluated, so it lands between
    // the left rows and this row.
    AddSlopeRow(bytes.I32(1), 52, 0.03);
    if (version >= 31) bytes.I32(1).F64({60, 61});
    // Before version 38 the archive ends in 200 bytes without meaning, which the reader still has
    // to consume.
    if (version < 38) bytes.Raw(std::string(200, 'x'));
    return bytes.Get();
}

// A level of 2 or more adds a text and two integers before the slope rows, and extraValues adds
// four doubles for each of the 80 slots. The setting is written three times: it becomes both text
// heights and the cant factor.
std::string LaidOutInMetres(int level, bool extraValues, double setting) {
    const auto unused = [](int size) { return std::string(size, 'x'); };
    Bytes bytes;
    bytes.U8(20).Text("1.0").Text("p").F64({1, 2, 3, 4, 5, 20}).U16(3).U8(9).U8(level).Text("n");
    for (int i = 0; i < 80; ++i) bytes.F64({200.5, 300.25, 10, 11, 12});
    bytes.U8(1).U8(extraValues).U8(0).U8(9);
    for (int i = 0; i < (extraValues ? 80 : 0); ++i) bytes.F64({13, 14, 15, 16});
    bytes.I32(0).F64(setting).Raw(unused(36 * 4)).F64(setting).Raw(unused(29 * 8));
    bytes.I32(2).Raw(unused(39 * 4)).F64(setting).Raw(unused(29 * 8)).I32(2);
    for (int i = 0; i < 100; ++i) bytes.F64({1.0 * i, 21, 22});
    bytes.F64(9).I32(1);
    if (level >= 2) bytes.Text("unused").I32(9).I32(9);
    // One left row and two right rows. Unlike in the later layout, no count stands between them.
    for (const double station : {30, 31, 32}) AddSlopeRow(bytes, station, station / 1000);
    return bytes.Get();
}

/// Loads, and checks that the reader takes all the bytes and no more.
void LoadAll(CLineInfo& line, const std::string& bytes) {
    // The added "!" marks the end. A reader that stops early finds another byte there, and one
    // that goes too far leaves nothing to read.
    CMemFile file(bytes + "!");
    CArchive ar(&file, CArchive::load);
    line.Serialize(ar);
    EXPECT_EQ(ar.Read<BYTE>(), '!');
}

TEST(AlignmentArchive, ReadsEveryVersionInMillimetres) {
    for (int version = 27; version <= 39; ++version) {
        SCOPED_TRACE(version);
        // The value read where the version has the field, otherwise the one expected without it.
        const auto since = [&](int first, double read, double kept) {
            return version >= first ? read : kept;
        };
        CLineInfo line;
        // These values tell a reset from a field left alone. Without a stored value the clothoid
        // step goes back to 600, not 99, while the gauge stays 1067 and the three earth lines
        // stay. The five right slopes must shrink to the one in the archive.
        line.m_dStepClothoid = 99;
        line.m_dGauge = 1067;
        ResizePtrArray<CSlop>(5, line.m_RSlop);
        ResizePtrArray<CVEarthLine>(3, line.m_VEarthLine);
        LoadAll(line, LaidOut(version));

        // Slot 79 is the last that all these versions store. Slot 199 exists only from version 32
        // on.
        const CIPRecord& ip = line.m_pIPRecord[79];
        const std::pair<double, double> values[] = {
            {line.m_xyBp.y, 2},
            {line.m_xyEp.x, 3},
            {line.m_dStaBp, 5},
            {line.m_dUnitChain, 6},
            {line.m_dStepClothoid, since(35, 7, 600)},
            {line.m_nQtyIp, 2},
            {line.m_bRailRoad, 8},
            {line.m_bValidLineInuptData, 9},
            {line.m_bDrawChain, 10},
            {line.m_bTextStation, since(36, 11, 1)},
            {line.m_bTextCoord, since(36, 12, 0)},
            {line.m_dTextHeightChain, 13},
            {line.m_bShow, since(30, 14, 1)},
            {line.m_bOption, since(29, 15, 1)},
            {line.m_bTextCant, since(34, 16, 0)},
            {line.m_dGridCoord, since(30, 17, 100000)},
            {line.m_dFactorCant, 18},
            {line.m_dGauge, since(33, 19, 1067)},
            {line.m_dCantMax, since(28, 20, 160)},
            {line.m_dCantRadiusLimit, since(28, 21, 2000000)},
            {line.m_dCantReduce, since(28, 22, 33)},
            {line.m_dTextHeightIp, 23},
            {line.m_dRunOffFactor, since(37, 24, 1700)},
            {ip.m_nTag, 79},
            {ip.m_xyIp.y, 31},
            {ip.m_dA1, 32},
            {ip.m_dA2, 33},
            {ip.m_dR, 34 + 79},
            {ip.m_dACpx, 35},
            {ip.m_dR2, 36},
            {ip.m_dParabolaFactor, 37},
            {ip.m_dSpeed, 38},
            {line.m_pIPRecord[199].m_dR, since(32, 34 + 199, 0)},
            {line.m_pIPRecord[199].m_dCantMax, since(38, 39, line.m_dCantMax)},
            {line.m_nVIPsu, 3},
            {line.m_dVIPData[99][2], 42},
            {line.m_dVIPData[199][0], since(32, 40 + 199, 0)},
            {line.m_LSlop[1]->m_dSlop, 0.02},
            {line.GetRSlopsu(), 1},
            {line.m_RSlop[0]->m_dStation, 52},
            {line.GetVEarthLinesu(), since(31, 1, 3)},
            {line.m_VEarthLine[0]->m_dEle, since(31, 61, 0)},
        };
        // The message gives the row of the table, since the values alone don't name the field.
        for (const auto& value : values) EXPECT_EQ(value.first, value.second) << &value - values;
        EXPECT_EQ(line.m_strVersion + line.m_strNameProject + line.m_strNameLineEach,
                  "2.00국도본선"_kr);
    }
}

// Equal bytes mean that the unused slots are written back too, not just the two in use.
TEST(AlignmentArchive, WritesVersion38) {
    CLineInfo line;
    LoadAll(line, LaidOut(38));
    EXPECT_EQ(test::Store(line), LaidOut(38));
}

// Lengths are multiplied by 1000, so 200.5 becomes 200500. The parabola factor, the cant factor
// and the slopes are ratios and stay as they are. The cant limit of 160 isn't in this layout.
TEST(AlignmentArchive, ConvertsAnOldVersionFromMetres) {
    CLineInfo line;
    LoadAll(line, LaidOutInMetres(2, true, 3.0));
    const CIPRecord& ip = line.m_pIPRecord[2];
    EXPECT_EQ(ip.m_xyIp, CDPoint(200500, 300250));
    EXPECT_THAT((std::array{ip.m_dA1, ip.m_dA2, ip.m_dR, ip.m_dACpx, ip.m_dR2, ip.m_dParabolaFactor,
                            ip.m_dSpeed, ip.m_dCantMax}),
                testing::ElementsAre(10000, 11000, 12000, 13000, 14000, 15, 16000, 160));
    EXPECT_THAT((std::array{line.m_xyBp.x, line.m_xyEp.y, line.m_dStaBp, line.m_dUnitChain,
                            line.m_dTextHeightChain, line.m_dTextHeightIp, line.m_dFactorCant}),
                testing::ElementsAre(1000, 4000, 5000, 20000, 3000, 3000, 3));
    EXPECT_THAT(line.m_dVIPData[99], testing::ElementsAre(99000, 21000, 22000));
    ASSERT_EQ(line.GetLSlopsu(), 1);
    EXPECT_EQ(line.m_RSlop[1]->m_dStation, 32000);
    EXPECT_EQ(line.m_RSlop[1]->m_dSlop, 0.032);
    EXPECT_FALSE(line.IsValidLineInuptData());
}

// A setting of 0.0 counts as not given and yields 2000, 5000 and 11.8. The speed is absent without
// the extra values and stays 0.
TEST(AlignmentArchive, TheOldestLevelGetsDefaultsForItsEmptySlots) {
    CLineInfo line;
    LoadAll(line, LaidOutInMetres(0, false, 0.0));
    EXPECT_TRUE(line.IsValidLineInuptData());
    EXPECT_THAT((std::array{line.m_dTextHeightChain, line.m_dTextHeightIp, line.m_dFactorCant,
                            line.m_pIPRecord[0].m_dSpeed}),
                testing::ElementsAre(2000, 5000, 11.8, 0));
}

TEST(AlignmentArchive, LeavesTheElementsThatAHostMayHold) {
    for (const std::string& bytes : {LaidOut(38), LaidOutInMetres(2, true, 1.0)}) {
        CLineInfo line = test::EveryKind();
        CLineSplit* element = line.m_arrLineSplit[0];
        element->m_xyReserve1 = {1, 2};  // which no copy of it would have
        LoadAll(line, bytes);
        // An equal address alone could belong to a new element allocated in the old one's place,
        // so the marked reserve point is compared as well.
        ASSERT_EQ(line.m_arrLineSplit[0], element);
        EXPECT_EQ(element->m_xyReserve1, CDPoint(1, 2));
    }
}

TEST(AlignmentArchive, ADamagedArchiveChangesNothing) {
    // Counts one above the slots (201, or 81 before version 32), negative ones, and a row count
    // far beyond the data.
    std::vector<std::string> damaged = {
        LaidOut(38, {.ips = 201}),         LaidOut(38, {.ips = -1}),  LaidOut(31, {.ips = 81}),
        LaidOut(38, {.vips = 201}),        LaidOut(38, {.vips = -1}), LaidOut(38, {.leftRows = -1}),
        LaidOut(38, {.leftRows = INT_MAX})};
    for (const std::string& whole : {LaidOut(38), LaidOut(30), LaidOutInMetres(2, true, 1.0)}) {
        // Cuts 1, 998, 1995 and so on bytes from the end, so that the data runs out in different
        // sections.
        for (std::size_t lost = 1; lost <= whole.size(); lost += 997) {
            damaged.push_back(whole.substr(0, whole.size() - lost));
        }
    }

    CLineInfo line = test::EveryKind();
    const std::string before = test::Store(line);
    const CLineSplit* element = line.GetLineSplitStt();
    // The same object takes all the damaged archives in turn, and its stored bytes and first
    // element must stay as they were after each failure.
    for (const std::string& bytes : damaged) {
        EXPECT_THROW(test::Load(line, bytes), CArchiveException);
        ASSERT_EQ(test::Store(line), before);
        ASSERT_EQ(line.GetLineSplitStt(), element);
    }
}

// One more than the 200 slots of the layout. The count that loading refuses is refused on storing
// too.
TEST(AlignmentArchive, RefusesToStoreWhatItCouldNotLoad) {
    CLineInfo line;
    line.SetQtyIp(201);
    EXPECT_THROW(test::Store(line), CArchiveException);
}

}  // namespace
}  // namespace kavrel
