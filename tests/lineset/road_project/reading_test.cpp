/*
 * Tests how the road project reader turns text into records, from single cells up to whole plan,
 * profile and ground files. The cell tests call the static search methods on a file in memory,
 * with a line variable as the cursor that carries over from call to call. The file tests write a
 * text to disk, point one or more paths of the dialog at it and run OnButtonImport or a single
 * reader, without showing the dialog. They then check the record lists, the IP count and the log,
 * in which errors start with "<ERROR> ".
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "kavrel/lineset/road_project/import_dialog.h"

#include "support/files.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using Dialog = CImportRoadProjectDlg;
using testing::ElementsAre;
using testing::IsEmpty;

/// The bytes of a file from a text in which "|" stands for the separator of cells.
std::string FileBytes(std::string text) {
    // The swap is made while the text is still UTF-8, where no byte of a Korean character can
    // equal '|'.
    std::ranges::replace(text, '|', '\x05');
    return std::string(FromUtf8(text).View());
}

/// A dialog that has run all three readers on a file with this text below its first line.
class Reading : public Dialog {
public:
    explicit Reading(const std::string& text) {
        const test::TemporaryFolder folder;
        m_strPathPlane = m_strPathJongDan = m_strPathJiban =
            folder.Write("road.txt", FileBytes("first line\n" + text));
        OnButtonImport();
    }
    /// Only the reader of that path.
    Reading(CString Dialog::*path, const std::string& text) {
        const test::TemporaryFolder folder;
        this->*path = folder.Write("road.txt", FileBytes("first line\n" + text));
        OnButtonImport();
    }

    std::vector<CString> Errors() const {
        std::vector<CString> errors = m_listResult.GetItems();
        // Find gives 0 when the line starts with the tag. Lines without it, or with it further in,
        // are dropped.
        std::erase_if(errors, [](const CString& line) { return line.Find("<ERROR> ") != 0; });
        return errors;
    }
};

struct Text {
    explicit Text(const std::string& text) : file(FileBytes(text)) {}

    // The archive reads from the file, so the file has to be declared first. `line` is the cursor
    // and starts out empty.
    CMemFile file;
    CArchive ar{&file, CArchive::load};
    CString line;
};

TEST(RoadProjectCells, SearchesStartAtTheCursorLineAndNeverGoBack) {
    // The search for Y passes the X in the third line and stops in the fourth, so the X found next
    // is the one in the fourth. The empty cell behind that X is skipped, which gives "1", but the
    // cell with a blank behind "A 1" counts and gives "". Cells are trimmed before they are
    // compared, yet "A  1" with two blanks is no match.
    Text text("X 9\n\nZ|X\n|X||1| Y |2|\nA  1|3| A 1 | |4\nY|5");
    EXPECT_EQ(Dialog::FindAfter("Y", text.line, text.ar), "2");
    EXPECT_EQ(Dialog::FindAfter("X", text.line, text.ar), "1");
    const CString keys[] = {"Y", "X"};
    EXPECT_EQ(Dialog::FindAfter(2, keys, text.line, text.ar), "1") << "the leftmost key wins";
    EXPECT_EQ(Dialog::FindAfter("A 1", text.line, text.ar), "") << "a blank cell keeps its place";
    EXPECT_EQ(Dialog::FindAfter("Y", text.line, text.ar), "5");
    EXPECT_EQ(Dialog::FindAfter("X", text.line, text.ar), "");
    EXPECT_EQ(text.line, "");
}

TEST(RoadProjectCells, AKeyInTheLastCellEndsOnlyTheSearchForAllCells) {
    const CString key = "K";
    Text one("a|K\nK| 1 |2");
    EXPECT_EQ(Dialog::FindAfter(key, one.line, one.ar), "1");

    // The first call ends at "a|K" with no cells, but has to move the cursor past that line, or
    // the second call would end there too. The third call finds the same line again, because a
    // search starts at the cursor line, and its cells are added to those already in the array.
    Text all("a|K\nK| 1 |2");
    CStringArray cells;
    Dialog::FindAllAfter(1, &key, all.line, cells, all.ar);
    EXPECT_TRUE(cells.IsEmpty());
    Dialog::FindAllAfter(1, &key, all.line, cells, all.ar);
    Dialog::FindAllAfter(1, &key, all.line, cells, all.ar);
    EXPECT_EQ(std::vector(cells.begin(), cells.end()), (std::vector<CString>{"1", "2", "1", "2"}));
}

TEST(RoadProjectCells, StationsAreKilometresAndMetresOrAPlainNumber) {
    // The part before the sign counts thousands, and a minus applies to the whole: "1-200" is
    // -(1000 + 200), not 800. A sign at the very start belongs to a plain number. With two signs
    // inside, "1+2+3" gives just the leading 1.
    const std::pair<const char*, double> cases[] = {
        {"1+234.5", 1234.5}, {"12+5", 12005},  {"0-050.000", -50},
        {"1-200", -1200},    {"250.5", 250.5}, {"-250.5", -250.5},
        {"+40", 40},         {"1+2+3", 1},     {"", 0},
    };
    for (const auto& [text, metres] : cases) {
        EXPECT_EQ(Dialog::GetStationByString(text), metres) << text;
    }
}

TEST(RoadProjectFiles, ALoneCarriageReturnEndsALineAndKeepsTheNextDigit) {
    // After a carriage return the reader has to look whether a line feed follows. If it dropped
    // the character it finds instead, 120 would be read as 20.
    EXPECT_THAT(Reading("STATION\r120\r55.5\r\nSTATION\r\n340\n56").m_listEarth,
                ElementsAre(CRpEarthData{120, 55.5}, CRpEarthData{340, 56}));
}

TEST(RoadProjectFiles, OnlyAFileThatOpensReplacesTheRecords) {
    const test::TemporaryFolder folder;
    const CString good = folder.Write("good.txt", "STATION\n1\n2\nSTATION\n3\n4\n");
    Dialog dialog;
    const auto read = [&](const CString& path) {
        dialog.m_strPathJiban = path;
        return dialog.ReadJiban();
    };
    const auto lastLog = [&] { return dialog.m_listResult.GetItems().back(); };

    EXPECT_TRUE(read(good));
    // A path that does not exist and a file that cannot be opened have different messages, and
    // both leave the earlier records alone. The empty file further down does open, so it clears
    // them, although the reader returns false for it too.
    EXPECT_FALSE(read("  " + folder.Path("none.txt")));
    EXPECT_EQ(lastLog(), folder.Path("none.txt") + " 파일이 존재하지 않습니다."_kr);
    EXPECT_FALSE(read("  " + good));
    EXPECT_EQ(lastLog(), "  " + good + " 을 읽을수 없습니다."_kr);
    EXPECT_THAT(dialog.m_listEarth, ElementsAre(CRpEarthData{3, 4})) << "line 1 is never data";

    EXPECT_FALSE(read(folder.Write("empty.txt", "")));
    EXPECT_THAT(dialog.m_listEarth, IsEmpty());
}

TEST(RoadProjectPlanExport, ReadsIrregularBlocks) {
    // The R above the first name goes into the BP record. The line after X is the key Y and not a
    // value, so X stays 0 and Y is still read. Names are trimmed and put in capitals. "bp-ip"
    // gives two records, of which the second takes the values, but it raises the IP count just
    // once.
    const Reading reading("R\n7\n bp \nX\nY\n 2 \nip3\nSpeed\n80\nbp-ip\nA2\n5\nEP\nX\n6\nX");
    EXPECT_THAT(reading.m_listIp, ElementsAre(CRpIpData{.m_strName = "BP", .m_dY = 2, .m_dR = 7},
                                              CRpIpData{.m_strName = "IP3", .m_dSpeed = 80},
                                              CRpIpData{.m_strName = "BP-IP"},
                                              CRpIpData{.m_strName = "BP-IP", .m_dA2 = 5},
                                              CRpIpData{.m_strName = "EP", .m_dX = 6}));
    EXPECT_EQ(reading.m_nQtyIp, 2);
}

TEST(RoadProjectPlanSheet, ReadsEveryFormOfIpBlock) {
    const std::string clothoid = "구 분|크 로 소 이 드\nI P|X|1|Y|2\n";
    const CString unknownKind = "<ERROR> IP 곡선 종류를 알 수 없습니다."_kr;
    const CString badEgg = "<ERROR> IP에서 크로소이드 난형 관련 정보가 비정상적입니다."_kr;
    // A clothoid with R 1 and R 2 is an egg. If one radius is 0, the other becomes R and the egg's
    // A moves to A1 or A2: R 1 = 0, A = 80, R 2 = 250 gives R 250 and A1 80. With A = 0, R 1 alone
    // is left as a circle. An R above the "I P" row is not used, hence 300 and not 999. A block
    // with an error still gives a record with its name and the coordinates read so far.
    const struct {
        std::string block;
        CRpIpData expected;  // name, X, Y, R, R2, A1, A2, egg A
        std::vector<CString> errors = {};
    } cases[] = {
        {"I  P|X|1|구  분|원  곡  선\nY|2|R|300", {"IP", 1, 2, 300}},
        {"I P|X|1\n구 분|크 로 소 이 드|Y|2\nI P|X|8|Y|9\nA 1|70|A 2|80|R|300",
         {"IP", 1, 2, 300, 0, 70, 80}},
        {"구 분|원 곡 선\nR|999\nI P|X|1|Y|2|R|300", {"IP", 1, 2, 300}},
        {clothoid + "R 1|300|A|80\nR 2|250", {"IP", 1, 2, 300, 250, 0, 0, 80}},
        {clothoid + "R 1|0|A|80|R 2|250", {"IP", 1, 2, 250, 0, 80}},
        {clothoid + "R 1|300|A|80|R 2|0", {"IP", 1, 2, 300, 0, 0, 80}},
        {clothoid + "R 1|300|A|0|R 2|250", {"IP", 1, 2, 300}},
        {clothoid + "R 1|300|A|0|R 2|0", {"IP", 1, 2}, {badEgg}},
        {clothoid, {"IP", 1, 2}, {badEgg}},
        {clothoid + "A 1|0",
         {"IP", 1, 2},
         {"<ERROR> IP에서 크로소이드 관련 정보가 비정상적입니다."_kr}},
        {"구 분|직 선", {"IP"}, {unknownKind}},
        {"", {"IP"}, {"<ERROR> IP 데이타 \"구 분\"자를 인식할 수 없습니다."_kr, unknownKind}},
    };
    for (const auto& [block, expected, errors] : cases) {
        SCOPED_TRACE(block);
        // BP and EP are complete in every case, so the errors found come from the IP block alone.
        // They stand before the IP, and the list keeps the order of the file.
        const Reading reading("평 면 선 형  계 산 서\nBP\nX|3|Y|4\nep\nX|5|Y|6\nIP 1\n" + block);
        EXPECT_THAT(reading.m_listIp,
                    ElementsAre(CRpIpData{"BP", 3, 4}, CRpIpData{"EP", 5, 6}, expected));
        EXPECT_EQ(reading.m_nQtyIp, 1);
        EXPECT_EQ(reading.Errors(), errors);
    }
}

TEST(RoadProjectPlanSheet, LosesACircleThatIsCutShortAndNamesTheMissingEnds) {
    // The BP stands above the title of the sheet and is therefore not read. The circle ends before
    // its "I P" row, so it leaves no record and does not count.
    const Reading reading("BP\nX\n1\n평 면 선 형  계 산 서\nIP 1\n구 분|원 곡 선\n----");
    EXPECT_THAT(reading.m_listIp, IsEmpty());
    EXPECT_EQ(reading.m_nQtyIp, 0);
    EXPECT_THAT(reading.Errors(), ElementsAre("<ERROR> BP 가 존재하지 않습니다."_kr,
                                              "<ERROR> EP 가 존재하지 않습니다."_kr));
}

TEST(RoadProjectProfile, KeepsOnlyCompleteRows) {
    const std::string sheet = "계 획 고 계 산 서\n";
    const std::string vip = "VIP|1+250|a|b|103|c|d|e|80\n";
    // A row that lacks its last value is dropped, such as 300, 101 or the E P row without a cell
    // after 104. The "1" behind the title in the second case makes the file an export, not a
    // sheet. Under a sheet heading only the first VIP row is taken: a second one adds nothing, and
    // it does not replace an incomplete first one.
    const std::pair<std::string, std::vector<CRpVipData>> cases[] = {
        {"station 1\n1\n100.5\n80\nSTATION\n300\n101", {{1, 100.5, 80}}},
        {"계 획 고 계 산 서  1\nVIP  STATION\n1\n2\n3", {{1, 2, 3}}},
        {sheet + "VIP  STATION\n" + vip + vip, {{1250, 103, 80}}},
        {sheet + "VIP  STATION\nVIP|1+250|a|b|103|c|d|e\n" + vip, {}},
        {sheet + "B P\nBP|0-050|a|b|102|c\nE P\nE P|2+000|a|b|104", {{-50, 102, 0}}},
    };
    for (const auto& [text, rows] : cases) EXPECT_EQ(Reading(text).m_listVip, rows) << text;
}

TEST(RoadProjectFiles, RefuseAValueThatIsNoNumberWithTheFileAndLineAndKeepNoRecord) {
    const std::string planSheet = "평 면 선 형  계 산 서\nBP\nX|3|Y|4\nEP\nX|5|Y|6\nIP 1\n";
    const std::string clothoid = planSheet + "구 분|크 로 소 이 드\nI P|X|1|Y|2\n";
    const std::string profileSheet = "계 획 고 계 산 서\nVIP  STATION\nVIP|";
    // The first line of every file is "first line"; @ stands for the value.
    const struct {
        CString Dialog::*path;
        std::string text;
        long line;
    } fields[] = {
        {&Dialog::m_strPathPlane, "BP\nX\n@\nY\n2", 4},
        {&Dialog::m_strPathPlane, "IP1\nX\n1\nY\n@", 6},
        {&Dialog::m_strPathPlane, "IP1\nR\n@", 4},
        {&Dialog::m_strPathPlane, "IP1\nA1\n@", 4},
        {&Dialog::m_strPathPlane, "IP1\nA2\n@", 4},
        {&Dialog::m_strPathPlane, "EP\nSPEED\n@", 4},
        {&Dialog::m_strPathPlane, planSheet.substr(0, planSheet.find("Y|4")) + "Y|@", 4},
        {&Dialog::m_strPathPlane, planSheet + "I  P|X|@|구  분|원  곡  선\nY|2|R|300", 8},
        {&Dialog::m_strPathPlane, planSheet + "구 분|원 곡 선\n-\nI P|X|1|Y|2|R|@", 10},
        {&Dialog::m_strPathPlane, clothoid + "A 1|70|A 2|@|R|300", 10},
        {&Dialog::m_strPathPlane, clothoid + "R 1|300|A|80\nR 2|@", 11},
        {&Dialog::m_strPathJongDan, "STATION\n@\n100\n0", 3},
        {&Dialog::m_strPathJongDan, "STATION\n0\n100\n0\nSTATION\n1\n2\n@", 9},
        {&Dialog::m_strPathJongDan, profileSheet + "@|a|b|103|c|d|e|80", 4},
        {&Dialog::m_strPathJongDan, profileSheet + "1+250|a|b|@|c|d|e|80", 4},
        {&Dialog::m_strPathJongDan, profileSheet + "1+250|a|b|103|c|d|e|@", 4},
        {&Dialog::m_strPathJongDan, "계 획 고 계 산 서\nE P\nEP|0+@|a|b|104|c", 4},
        {&Dialog::m_strPathJiban, "STATION\n10\n55.2\nSTATION\n@\n56", 6},
        {&Dialog::m_strPathJiban, "STATION\n10\n@", 4},
    };
    // "1e999" is too large for a double. "1e306" is not, but becomes so when metres are turned
    // into millimetres, times 1000. "12.5 m" starts like a number, so the whole text has to be
    // checked and not just its beginning.
    const char* values[] = {"abc",    "nan",   "inf",   "-INF", "1e999",
                            "12.5 m", "1+250", "1e306", "0x10"};
    const test::TemporaryFolder folder;
    for (const auto& [path, text, line] : fields) {
        for (const std::string value : values) {
            // In the station cell of a VIP row "1+250" is a proper value, 1250, so that pair is
            // left out. In the field "0+@" it stays in, because "0+1+250" has to be refused.
            const bool isStation = text.find("|@|a|b|") != std::string::npos;
            if (isStation && value == "1+250") continue;
            std::string withValue = text;
            withValue.replace(withValue.find('@'), 1, value);
            SCOPED_TRACE(withValue);
            Dialog dialog;
            // One record in each list shows afterwards which readers ran: a refused file must
            // empty its own list, while the two without a path must keep theirs.
            dialog.m_listIp.resize(1);
            dialog.m_listVip.resize(1);
            dialog.m_listEarth.resize(1);
            dialog.*path = folder.Write("road.txt", FileBytes("first line\n" + withValue));
            dialog.OnButtonImport();
            EXPECT_TRUE(dialog.m_bRefused);
            const std::vector<CString> log = dialog.m_listResult.GetItems();
            const CString refusal = Formatted("<ERROR> %s %ld번째 줄: \""_kr, dialog.*path, line);
            // The refusal must appear exactly once, with the path, the line and the value. The
            // value is looked for behind position 0 because the entry starts with the tag.
            EXPECT_EQ(std::ranges::count_if(
                          log,
                          [&](const CString& entry) {
                              return entry.Find(refusal) == 0 && entry.Find(CString(value)) > 0 &&
                                     entry.Find("읽을 수 있는 숫자가 아닙니다."_kr) > 0;
                          }),
                      1)
                << ToUtf8(log.back());
            const bool isPlan = path == &Dialog::m_strPathPlane;
            EXPECT_EQ(dialog.m_listIp.empty(), isPlan);
            EXPECT_EQ(dialog.m_listVip.empty(), path == &Dialog::m_strPathJongDan);
            EXPECT_EQ(dialog.m_listEarth.empty(), path == &Dialog::m_strPathJiban);
            EXPECT_TRUE(!isPlan || dialog.m_nQtyIp == 0);
        }
    }
}

TEST(RoadProjectFiles, ReadAnEmptyValueAndOneThatTheFileEndsBeforeAsZero) {
    // A line of blanks gives 0, and so does the Y at the end of the file, which has no line after
    // it. A plus sign, an exponent and surrounding blanks or tabs are accepted.
    const Reading plan(&Dialog::m_strPathPlane, "BP\nX\n  \nY\n+2 \nEP\nX\n\t-1.5e3\nY");
    EXPECT_FALSE(plan.m_bRefused);
    EXPECT_THAT(plan.m_listIp, ElementsAre(CRpIpData{"BP", 0, 2}, CRpIpData{"EP", -1500, 0}));
    // The cells without a value hold a blank here, as a cell with nothing at all between its
    // separators would be skipped and the later ones would move up.
    const Reading sheet(
        &Dialog::m_strPathJongDan,
        "계 획 고 계 산 서\nB P\nBP| | a |b| |c\nVIP  STATION\nVIP|1+0|a|b|.5|c|d|e| ");
    EXPECT_THAT(sheet.m_listVip, ElementsAre(CRpVipData{0, 0, 0}, CRpVipData{1000, 0.5, 0}));
    EXPECT_THAT(sheet.Errors(), IsEmpty());
}

}  // namespace
}  // namespace kavrel
