/*
 * Writes road documents byte by byte, imports them through a scripted file dialog and compares the
 * alignment set with what the bytes say. The first import fills alignment zero and a later one
 * appends. Tests of refusals store the set before and after, so that a change to it shows as
 * different bytes. The last test leaves the dialog out and checks the document class alone.
 */
#include <limits>

#include <gmock/gmock.h>

#include "kavrel/lineset/vk/document.h"
#include "kavrel/platform/ui/scripted_backend.h"

#include "support/files.h"
#include "support/imports.h"

namespace kavrel {
namespace {

using test::Bytes;
using test::ImportFixture;
using testing::ElementsAre;
using testing::IsEmpty;

/// A road that zigzags through its points with curves of that radius.
std::string Document(int points, int vips, double radius = 0.0) {
    // The layout is a name, a type and four lists, each behind its count: plan points of nine
    // doubles, ground rows, VIPs and slope rows. A row of the last three takes four doubles and an
    // integer. Ground and slope rows stay empty here.
    Bytes bytes;
    bytes.Text("zigzag").I32(0).I32(points);
    for (int i = 0; i < points; ++i)
        bytes.F64({100.0 * i, 50.0 * (i % 2), radius, 0, 0, 0, 0, 0, 0});
    bytes.I32(0).I32(vips);
    for (int i = 0; i < vips; ++i) bytes.F64({0, 0.1 * i, 10, 0}).I32(0);
    return bytes.I32(0).Get();
}

test::Rows RowsOf(const SlopeRows& side) {
    test::Rows rows;
    for (const CSlop* row : side) rows.push_back({row->m_dStation, row->m_dSlop});
    return rows;
}

class VkImport : public testing::Test {
protected:
    int Import(const CString& path) {
        // The answer must be waiting before ImportVK asks for the path.
        ui.AnswerPath(path);
        return set.ImportVK();
    }
    int ImportBytes(const std::string& bytes) { return Import(folder.Write("road.vkd", bytes)); }

    ScriptedBackend ui;
    CLineInfoApp set;
    test::TemporaryFolder folder;
};

TEST_F(VkImport, ReplacesTheRowsOfAlignmentZeroAndThenAddsAlignments) {
    // The railway flag and the rows set here must be gone after the import, or the comparisons
    // below fail.
    set.SetRailRoad(1);
    set.m_LSlop.Add(new CSlop(1, 2));
    set.m_RSlop.Add(new CSlop(1, 2));
    set.m_VEarthLine.Add(new CVEarthLine(1, 2));
    EXPECT_EQ(Import(ImportFixture("road.vkd")), 1);
    EXPECT_EQ(set.GetLinesu(), 1);
    EXPECT_EQ(ImportBytes(Document(2, 0)), 1);
    ASSERT_EQ(set.GetLinesu(), 2);
    // Two points are only the begin and the end, so there is no IP between them.
    EXPECT_EQ(set.GetLine(1)->GetQtyIp(), 0);
    EXPECT_EQ(set.GetLine(1)->m_nVIPsu, 0);

    // Checked after the second import, whose name is zigzag: it must leave the values of the first
    // alone.
    EXPECT_EQ(set.GetNameProject(), "시험 노선"_kr);
    EXPECT_EQ(set.m_bRailRoad, 0);
    test::ExpectFixturePlan(set);
    test::ExpectFixtureProfileAndGround(set);
    // The document also has a row between two of the same slope, and one at a repeated station.
    test::Rows left{{1'500'000, -0.02}, {1'812'500, -0.02}, {1'937'500, 0.06},
                    {2'125'000, 0.06},  {2'250'000, -0.02}, {3'000'000, -0.02}};
    test::ExpectRowsNear(RowsOf(set.m_LSlop), left);
    test::Rows right = left;
    right[1][0] = 1'875'000;
    right[2][1] = right[3][1] = -0.06;
    test::ExpectRowsNear(RowsOf(set.m_RSlop), right);
    EXPECT_THAT(ui.Messages(), IsEmpty());
}

TEST_F(VkImport, PutsEachValueOfARailwayIpInItsPlace) {
    Bytes bytes;
    bytes.Text("").I32(2).I32(3).F64({0, 0, 0, 0, 0, 0, 0, 0, 0});
    bytes.F64({2000, 1.5, 800, 1, 2, 3, 4, 0.6, 120}).F64({4000, 900, 0, 0, 0, 0, 0, 0, 0});
    // The document has no such value, so the import must keep the 110 set here.
    set.m_pIPRecord[0].m_dCantMax = 110;
    ImportBytes(bytes.I32(0).I32(0).I32(0).Get());
    const CIPRecord& ip = set.m_pIPRecord[0];
    EXPECT_NE(set.m_bRailRoad, 0);
    // Metres become millimetres, and the factor and the speed are scaled by 1000 too: 0.6 gives
    // 600.
    EXPECT_THAT((std::vector{ip.m_xyIp.x, ip.m_xyIp.y, ip.m_dR, ip.m_dA1, ip.m_dA2, ip.m_dR2,
                             ip.m_dACpx, ip.m_dParabolaFactor, ip.m_dSpeed, ip.m_dCantMax}),
                ElementsAre(2e6, 1500, 8e5, 1000, 2000, 3000, 4000, 600, 120'000, 110));
}

TEST_F(VkImport, ShowsTheProblemsOfTheBuildAndKeepsTheAlignment) {
    // The legs are about 112 m long, but a curve of 500 m needs a tangent of 500 * 0.5 = 250 m at
    // each bend. The build complains, and the import still returns 1.
    EXPECT_EQ(ImportBytes(Document(6, 2, /*radius=*/500.0)), 1);
    ASSERT_EQ(ui.Messages().size(), 1U);
    EXPECT_EQ(ui.Messages()[0].type, MB_ICONEXCLAMATION);
    EXPECT_TRUE(set.IsValidLineInuptData());
    EXPECT_EQ(set.m_nVIPsu, 2);
}

TEST_F(VkImport, ChangesNothingWhenItRefuses) {
    const std::string before = test::Store(set);
    const auto lastMessage = [&] { return ToUtf8(ui.Messages().back().text); };
    EXPECT_EQ(Import(""), 0);
    EXPECT_THAT(ui.Messages(), IsEmpty());
    EXPECT_EQ(Import(folder.Path("none.vkd")), 0);
    EXPECT_EQ(lastMessage(), "파일을 읽을 수 없습니다 !");

    // The begin and the end do not count as IPs: 203 points are 201 IPs, one above the limit of
    // 200, while the 202 points at the end of this test just fit.
    const std::tuple<int, int, const char*> misfits[] = {
        {0, 2, "\\(0\\).*\\(2\\)"},
        {1, 2, "\\(1\\).*\\(2\\)"},
        {203, 2, "^IP.*201.*200"},
        {2, 201, "^VIP.*201.*200"},
    };
    for (const auto& [points, vips, message] : misfits) {
        EXPECT_EQ(ImportBytes(Document(points, vips)), 0);
        EXPECT_THAT(lastMessage(), testing::ContainsRegex(message));
    }
    EXPECT_EQ(test::Store(set), before);
    EXPECT_EQ(ImportBytes(Document(202, 200)), 1);
}

TEST_F(VkImport, ADamagedDocumentRaisesBeforeAnAlignmentIsTouched) {
    const std::string before = test::Store(set);
    for (int list = 0; list < 4; ++list) {
        // A count of 1 fails as well, since at most the 12 bytes of the later counts follow it,
        // fewer than one row takes.
        for (const int count : {-1, 1, INT_MAX}) {
            Bytes bytes;
            bytes.Text("").I32(0);
            for (int i = 0; i < 4; ++i) bytes.I32(i == list ? count : 0);
            EXPECT_THROW(ImportBytes(bytes.Get()), CArchiveException) << list << " " << count;
        }
    }
    EXPECT_EQ(test::Store(set), before);
}

TEST_F(VkImport, RefusesAValueThatIsNoMeasureAtItsByte) {
    const std::string before = test::Store(set);
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // After the name, the type and the count, at byte 11 + 4.
    const std::tuple<int, double, const char*> cases[] = {
        {0, kNan, "15 (0xf)"},
        {10, -kInf, "95 (0x5f)"},
        {4, 2e302, "47 (0x2f)"},
        {17, -1e303, "151 (0x97)"},
    };
    // A field takes 8 bytes, so field 10 lies at 15 + 80 = 95. Two of the values are finite and
    // are refused for their size.
    for (const auto& [field, value, byte] : cases) {
        Bytes bytes;
        bytes.Text("zigzag").I32(0).I32(2);
        for (int i = 0; i < 18; ++i) bytes.F64(i == field ? value : 0.0);
        try {
            ImportBytes(bytes.I32(0).I32(0).I32(0).Get());
            ADD_FAILURE() << field;
        } catch (const CArchiveException& error) {
            EXPECT_THAT(error.what(), testing::EndsWith(std::string(" at byte ") + byte));
        }
    }
    // A station of a ground row, in kilometres.
    Bytes ground;
    ground.Text("").I32(0).I32(2).F64({0, 0, 0, 0, 0, 0, 0, 0, 0}).F64({0, 0, 0, 0, 0, 0, 0, 0, 0});
    // In millimetres 1e303 km would be 1e309, past the largest double.
    ground.I32(1).F64({0, 1e303, 0, 0}).I32(0);
    EXPECT_THROW(ImportBytes(ground.I32(0).I32(0).Get()), CArchiveException);
    EXPECT_EQ(test::Store(set), before);
    EXPECT_EQ(ImportBytes(Document(2, 1)), 1);
}

TEST(VkDocument, StoresWhatItLoads) {
    CVkDocument document;
    document.m_arrPoint.Add(new CVkIpData(1, 2, 3, 4, 5, 6, 7, 8, 9));
    document.m_arrSlope.Add(new CVkStationData(1, 2, 3, 4, 5));
    const std::string stored = test::Store(document);
    Bytes expected;
    expected.Text("").I32(0).I32(1).F64({1, 2, 3, 4, 5, 6, 7, 8, 9}).I32(0).I32(0);
    EXPECT_EQ(stored, expected.I32(1).F64({1, 2, 3, 4}).I32(5).Get());

    // The content loaded first must be replaced by the second load, not added to.
    test::Load(document, ReadWholeFile(ImportFixture("road.vkd")));
    test::Load(document, stored);
    EXPECT_EQ(test::Store(document), stored);
}

}  // namespace
}  // namespace kavrel
