/*
 * Runs the road project import as a user would: a script types the paths, presses the import
 * button and closes the dialog, and the tests then look at the set, the log and the message boxes.
 * Plan, profile and ground files can be given or left out separately. Records go into alignment
 * zero until that is marked valid, and into a new alignment after that. Where nothing may change,
 * the stored bytes of the set are compared before and after.
 */
#include <gmock/gmock.h>

#include "kavrel/lineset/road_project/import_dialog.h"
#include "kavrel/platform/ui/scripted_backend.h"

#include "support/files.h"
#include "support/imports.h"

namespace kavrel {
namespace {

using Dialog = CImportRoadProjectDlg;
using test::ImportFixture;
using testing::ElementsAre;
using testing::IsEmpty;

std::string Repeated(const std::string& text, int count) {
    std::string all;
    while (count-- > 0) all += text;
    return all;
}

class RoadProjectImport : public testing::Test {
protected:
    // An empty path leaves that file out. The result is 1 for a run that went through, even one
    // without any file, and 0 for a refused one.
    int Import(const CString& plan, const CString& profile = {}, const CString& ground = {}) {
        ui.AnswerDialog(Dialog::IDD, [&](DialogUser& user) {
            user.Type(Dialog::kPlanEdit, plan);
            user.Type(Dialog::kProfileEdit, profile);
            user.Type(Dialog::kGroundEdit, ground);
            user.Press(Dialog::kImportButton);
            // The log is taken between the two presses, so it shows the first run without the
            // lines of the second.
            log = user.Get<CListBox>(Dialog::kResultList).GetItems();
            user.Press(Dialog::kImportButton);  // a second run must add nothing
            user.Press(IDCANCEL);
        });
        return set.ImportRP();
    }

    int ImportExports() {
        return Import(ImportFixture("plan_export.txt"), ImportFixture("profile_export.txt"),
                      ImportFixture("ground.txt"));
    }

    ScriptedBackend ui;
    CLineInfoApp set;
    test::TemporaryFolder folder;
    std::vector<CString> log;
};

TEST_F(RoadProjectImport, ExportsFillAlignmentZeroAndSheetsGiveTheSameRoadBesideIt) {
    // This is old data for the import to replace: the checks below want m_bRailRoad at 0 and the
    // ground of the fixture file.
    set.SetRailRoad(1);
    set.m_VEarthLine.Add(new CVEarthLine(1, 2));
    EXPECT_EQ(ImportExports(), 1);
    EXPECT_EQ(set.GetLinesu(), 1);

    EXPECT_EQ(Import(ImportFixture("plan_sheet.prt"), ImportFixture("profile_sheet.prt"),
                     ImportFixture("ground.txt")),
              1);
    // Import assigns `log` anew, so these lines belong to the sheets alone. The two that start
    // with an arrow tell that the calculation sheets were recognised.
    EXPECT_THAT(
        log, ElementsAre("Import 작업을 수행합니다."_kr, "평면 선형파일 해석중..."_kr,
                         "  => 평면선형계산서를 이용하여 해석중..."_kr, "종단파일 해석중..."_kr,
                         "  => 종단선형계산서를 이용하여 해석중..."_kr,
                         "평면 종단지반고파일 해석중..."_kr, "Import 작업을 완료하였습니다."_kr));
    ASSERT_EQ(set.GetLinesu(), 2);
    for (const long k : {0, 1}) {
        CLineInfo& line = *set.GetLine(k);
        test::ExpectFixturePlan(line);
        test::ExpectFixtureProfileAndGround(line);
        EXPECT_EQ(line.GetNameProject(), "Road Project Import Line");
        EXPECT_EQ(line.m_bRailRoad, 0);
        EXPECT_EQ(line.m_pIPRecord[0].m_dSpeed, 0);
    }
    EXPECT_THAT(ui.Messages(), IsEmpty());
}

TEST_F(RoadProjectImport, WithoutRecordsNothingChanges) {
    set.SetValidLineInuptData(TRUE);
    const std::string before = test::Store(set);
    ui.AnswerDialog(Dialog::IDD, [](DialogUser& user) {
        user.Type(Dialog::kPlanEdit, ImportFixture("plan_export.txt"));
        // Enter closes the dialog without an import, although a plan was typed, hence the 0 below.
        user.PressEnter();
    });
    EXPECT_EQ(set.ImportRP(), 0);
    EXPECT_EQ(Import(""), 1);
    EXPECT_THAT(log,
                ElementsAre("Import 작업을 수행합니다."_kr, "Import 작업을 완료하였습니다."_kr));
    EXPECT_EQ(test::Store(set), before);
}

TEST_F(RoadProjectImport, BrowsingFillsOnlyItsOwnBox) {
    // One path is queued. The profile button uses it up, so the plan button gets none and must
    // keep the typed text. The cancelled request is recorded too, which makes two.
    ui.AnswerPath("profile.txt");
    ui.AnswerDialog(Dialog::IDD, [](DialogUser& user) {
        user.Type(Dialog::kPlanEdit, "typed");
        user.Press(Dialog::kProfileButton);
        user.Press(Dialog::kPlanButton);  // cancelled
        EXPECT_EQ(user.Get(Dialog::kPlanEdit).GetWindowText(), "typed");
        EXPECT_EQ(user.Get(Dialog::kProfileEdit).GetWindowText(), "profile.txt");
        EXPECT_EQ(user.Get(Dialog::kGroundEdit).GetWindowText(), "");
    });
    set.ImportRP();
    ASSERT_EQ(ui.FileRequests().size(), 2U);
    EXPECT_EQ(ui.FileRequests()[0].title, "종단선형 파일"_kr);
    EXPECT_THAT(ui.FileRequests()[1].filters.at(0).patterns, ElementsAre("*.txt", "*.prt"));
}

TEST_F(RoadProjectImport, CountsOnlyTheIpsThatItFills) {
    // The file is in metres with X and Y the other way round from the rows: X 1, Y 2 gives (2000,
    // 1000). The 9 under "BP 1" and the 8 under "VIP" must not turn up, while "IP 1" and "IPA"
    // both count as IPs. A missing coordinate is 0, as in (4000, 0).
    Import(
        folder.Write("plan.txt", "\nBP 1\nX\n9\nVIP\nX\n8\nIP 1\nX\n1\nY\n2\nIPA\nY\n4\nEP\nY\n7"));
    test::ExpectRowsNear(test::PlanRows(set),
                         {{0, 0, 0}, {2000, 1000, 0}, {4000, 0, 0}, {7000, 0, 0}});
}

TEST_F(RoadProjectImport, CarriesAnEggShapedCurveOver) {
    // \5 is the cell separator. The blank before a number keeps its digits out of the octal
    // escape: "\50" would be a single other character.
    Import(folder.Write("plan.prt",
                        "\n평 면 선 형  계 산 서\nIP\n구 분\5크 로 소 이 드\n"
                        "I P\5X\5 0\5Y\5 900\nR 1\5 300\5A\5 80\5R 2\5 250\n"
                        "EP\nX\5 700\5Y\5 1500"_kr.View()));
    // Metres become millimetres here too. The single A between the two radii goes to m_dACpx.
    EXPECT_EQ(set.m_pIPRecord[0].m_dR, 300'000);
    EXPECT_EQ(set.m_pIPRecord[0].m_dACpx, 80'000);
    EXPECT_EQ(set.m_pIPRecord[0].m_dR2, 250'000);
}

TEST_F(RoadProjectImport, AProfileWithoutAPlanJoinsTheSetAsAnAlignmentThatIsNotValid) {
    // With alignment zero marked valid, the profile goes to index 1 and alignment zero keeps its 0
    // VIPs.
    set.SetValidLineInuptData(TRUE);
    EXPECT_EQ(Import("", ImportFixture("profile_export.txt"), ImportFixture("ground.txt")), 1);
    ASSERT_EQ(set.GetLinesu(), 2);
    EXPECT_EQ(set.m_nVIPsu, 0);
    EXPECT_FALSE(set.GetLine(1)->IsValidLineInuptData());
    test::ExpectFixtureProfileAndGround(*set.GetLine(1));
}

TEST_F(RoadProjectImport, RefusesMoreIpsOrVipsThanTheTablesHold) {
    const auto import = [&](int ips, int vips) {
        // The VIP line at the head of the plan must not count as an IP: together with 200 IP lines
        // it still gives 200.
        return Import(folder.Write("plan.txt", "\nVIP\n" + Repeated("IP\n", ips)),
                      folder.Write("profile.txt", "\n" + Repeated("STATION\n1\n2\n3\n", vips)));
    };
    const std::string before = test::Store(set);
    // Too many records are reported in a message box with their number and the limit of 200. In
    // the second run the plan would fit, but it is not imported without its profile.
    EXPECT_EQ(import(201, 2), 0);
    EXPECT_EQ(import(2, 203), 0);
    EXPECT_EQ(test::Store(set), before);
    ASSERT_EQ(ui.Messages().size(), 2U);
    EXPECT_THAT(ToUtf8(ui.Messages()[0].text), testing::ContainsRegex("^IP.*201.*200"));
    EXPECT_THAT(ToUtf8(ui.Messages()[1].text), testing::ContainsRegex("^VIP.*203.*200"));

    EXPECT_EQ(import(200, 200), 1);
    EXPECT_EQ(set.GetQtyIp(), 200);
    EXPECT_EQ(set.m_nVIPsu, 200);
}

TEST_F(RoadProjectImport, ChangesNothingWhenAFileHoldsAValueThatIsNoNumber) {
    const CString plan = ImportFixture("plan_export.txt");
    const CString ground = ImportFixture("ground.txt");
    const std::string before = test::Store(set);
    const CString profile =
        folder.Write("profile.txt", "\nSTATION\n0\n100\n0\nSTATION\n250\nnan\n0\n");
    EXPECT_EQ(Import(plan, profile, ground), 0);
    EXPECT_THAT(log,
                testing::Contains("<ERROR> " + profile +
                                  " 8번째 줄: \"nan\"은(는) 읽을 수 있는 숫자가 아닙니다."_kr));
    EXPECT_EQ(test::Store(set), before);
    EXPECT_THAT(ui.Messages(), IsEmpty());
    EXPECT_EQ(Import(plan, {}, ground), 1) << "a run without the file imports";
}

}  // namespace
}  // namespace kavrel
