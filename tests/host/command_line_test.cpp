#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "host/inputs.h"
#include "support/files.h"
#include "support/imports.h"

namespace kavrel {
namespace {

using testing::HasSubstr;

QString Fixture(const char* name) {
    return QString::fromStdString(ToSystemPath(test::ImportFixture(name)));
}

/// Runs the real program, without a display, in a folder of its own.
class HostProgram : public testing::Test {
protected:
    struct Result {
        int exitCode;
        std::string output, errors;
    };

    Result Run(const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
            environment.remove(name);
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(Path(""));
        process.start(KAVREL_HOST, arguments);
        EXPECT_TRUE(process.waitForFinished(-1));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    /// Returns what the program has printed.
    std::string Succeed(const QStringList& arguments) const {
        const Result result = Run(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.errors, "");
        return result.output;
    }

    QString Path(const QString& name) const {
        return QString::fromStdString(m_folder.SystemPath()) + '/' + name;
    }
    std::string Read(const std::string& name) const { return ReadWholeFile(m_folder.Path(name)); }

    CLineInfoApp WrittenSet() const {
        CLineInfoApp set = host::LoadSet(m_folder.Path("out/alignments.set"));
        host::Build(set);
        return set;
    }

    /// A drawing of entities that are given as their groups, parted by blanks.
    void WriteDxf(const std::string& name, const std::string& entities) const {
        std::string text = "0 SECTION 2 ENTITIES " + entities + " 0 ENDSEC 0 EOF ";
        std::ranges::replace(text, ' ', '\n');
        m_folder.Write(name, text);
    }

    test::TemporaryFolder m_folder;
};

TEST_F(HostProgram, WritesTheSampleAndTheSameFromItsSetFile) {
    EXPECT_THAT(Succeed({}), testing::MatchesRegex("(wrote out/[^ \n]+\n){15}"));
    EXPECT_THAT(Read("out/0-plan.txt"), HasSubstr("평면 선형 계산서"));
    EXPECT_THAT(Read("out/1-profile.txt"), HasSubstr("종단 선형 계산서"));
    EXPECT_THAT(Read("out/1-superelevation.txt"), HasSubstr("편경사 계산서"));

    Succeed({"--set", "out/alignments.set", "--out", "결과/again"});
    // The footer of a report tells the time, which may move on between the two runs.
    const auto undated = [&](const std::string& name) {
        const std::string bytes = Read(name);
        return name.ends_with(".txt") ? bytes.substr(0, bytes.rfind("\n// ")) : bytes;
    };
    for (const QString& file : QDir(Path("out")).entryList(QDir::Files)) {
        const std::string name = file.toStdString();
        if (name == "terrain.png") continue;
        EXPECT_TRUE(undated("out/" + name) == undated("결과/again/" + name)) << name;
    }
}

TEST_F(HostProgram, ImportsRoadProjectFilesAndAddsADocumentToALoadedSet) {
    Succeed({"--plan", Fixture("plan_sheet.prt"), "--profile", Fixture("profile_export.txt"),
             "--ground", Fixture("ground.txt")});
    Succeed({"--set", "out/alignments.set", "--vkd", Fixture("road.vkd")});
    const CLineInfoApp set = WrittenSet();
    ASSERT_EQ(set.GetLinesu(), 2);
    for (const long k : {0, 1}) {
        test::ExpectFixturePlan(*set.GetLine(k));
        test::ExpectFixtureProfileAndGround(*set.GetLine(k));
    }
}

TEST_F(HostProgram, ImportsADrawingByLayerAndUnit) {
    WriteDxf("lines.dxf",
             "0 LINE 8 중심선 10 0 20 0 11 100 21 0 0 LINE 8 EDGE 10 0 20 9 11 50 21 9");
    m_folder.Write("lines.dxf", FromUtf8(Read("lines.dxf")).View());

    Succeed({"--dxf", "lines.dxf"});
    EXPECT_EQ(WrittenSet().GetLinesu(), 2);
    Succeed({"--dxf", "lines.dxf", "--layer", "중심선", "--metres"});
    EXPECT_EQ(WrittenSet().GetLinesu(), 1);
    EXPECT_EQ(WrittenSet().GetStationEpLine(), 100'000.0);
}

TEST_F(HostProgram, DrawsATerrainAndAProfileWithoutAPlan) {
    WriteDxf("land.dxf",
             "0 POINT 10 0 20 0 30 5 0 POINT 10 90 20 0 30 9 "
             "0 LWPOLYLINE 90 2 38 20 10 0 20 60 10 90 20 60");
    const std::string output =
        Succeed({"--terrain", "land.dxf", "--profile", Fixture("profile_sheet.prt")});
    EXPECT_THAT(output, HasSubstr("alignment 0: has no valid plan"));
    EXPECT_THAT(QDir(Path("out")).entryList(QDir::Files),
                testing::IsSupersetOf({QString("0-profile.png"), QString("terrain.png")}));
}

TEST_F(HostProgram, PrintsProblemsAndKeepsThePicturesOfALongLineBounded) {
    CLineInfoApp set;
    set.m_xyEp = {2e8, 0.0};
    set.SetQtyIp(1);
    set.m_pIPRecord[0].m_xyIp = {0.0, 1000.0};
    set.m_pIPRecord[0].m_dR = 500'000.0;
    set.SetValidLineInuptData(TRUE);
    host::SaveSet(set, m_folder.Path("long.set"));

    const std::string output = Succeed({"--set", "long.set"});
    EXPECT_THAT(output, HasSubstr("alignment 0: BP 와 IP1"));
    EXPECT_THAT(output, HasSubstr("0-sheet.png (the first 2000 m)"));
    for (const char* picture : {"out/plan.png", "out/0-sheet.png", "out/0-profile.png"}) {
        EXPECT_THAT(QImageReader(Path(picture)).size().width(),
                    testing::AllOf(testing::Ge(1600), testing::Le(16'000)));
    }
}

TEST_F(HostProgram, KeepsItsWindowOpen) {
    QProcess process;  // on the offscreen platform, as these tests are
    process.start(KAVREL_HOST, {"--window"});
    ASSERT_TRUE(process.waitForStarted());
    EXPECT_FALSE(process.waitForFinished(1000)) << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished();
}

TEST_F(HostProgram, RefusesBadInputInOneLineAndWritesNothing) {
    m_folder.Write("junk", "These are\nno data.\n");
    m_folder.Write("no_ep.prt", FromUtf8("\n평 면 선 형  계 산 서\n").View());
    WriteDxf("point.dxf", "0 POINT 10 0 20 0");
    std::string zigzag = "0 LINE 10 0 20 -9 11 9 21 -9";
    for (int i = 0; i < kMaxIps + 2; ++i) {
        zigzag += Formatted(" 0 LINE 10 %d 20 %d 11 %d 21 %d", i, i % 2, i + 1, 1 - i % 2).View();
    }
    WriteDxf("zigzag.dxf", zigzag);

    const std::vector<std::pair<QStringList, std::string>> cases{
        {{"--bogus"}, "unknown option --bogus"},
        {{"--set"}, "--set needs a value"},
        {{"--vkd", "a", "--vkd", "b"}, "twice"},
        {{"--metres"}, "need --dxf"},
        {{"--window"}, "needs a display"},
        {{"--out", "junk/out"}, "junk/out: "},
        {{"--set", "missing"}, "missing: No such file"},
        {{"--set", "junk"}, "junk: the archive"},
        {{"--plan", Fixture("plan_export.txt"), "--ground", "missing"}, "missing: No such file"},
        {{"--plan", "junk"}, "junk: holds no plan"},
        {{"--plan", "no_ep.prt"}, "no_ep.prt: <ERROR> "},
        {{"--profile", "junk"}, "junk: holds no profile"},
        {{"--ground", "junk"}, "junk: holds no ground"},
        {{"--vkd", "junk"}, "junk: the archive"},
        {{"--dxf", "junk"}, "1번째 줄"},
        {{"--dxf", "point.dxf"}, "no open chain"},
        {{"--dxf", "zigzag.dxf"}, "IP 개수(201)"},
        {{"--dxf", Fixture("road.dxf"), "--layer", "ROAD"}, "has no layer ROAD"},
        {{"--terrain", "junk"}, "1번째 줄"},
        {{"--terrain", "zigzag.dxf"}, "no points"},
        {{"--terrain", "point.dxf"}, "cover no area"}};
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Result result = Run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, testing::MatchesRegex("kavrel-host: [^\n]+\n"));
        EXPECT_THAT(result.errors, HasSubstr(reason));
        EXPECT_EQ(result.output, "");
    }
    EXPECT_THAT(Succeed({"--help"}), HasSubstr("Usage: kavrel-host"));
    EXPECT_FALSE(QDir(Path("out")).exists());
}

}  // namespace
}  // namespace kavrel
