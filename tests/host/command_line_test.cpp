/*
 * Runs the built program as a process and judges it by its exit code, its two output streams and
 * the files it leaves. Each test has a temporary folder, which is also the program's working
 * folder, so relative paths such as out/ lead into it. Run starts the program, Succeed expects a
 * clean exit, and Snapshot records a folder so that a refused run can be shown to have changed
 * nothing. Inputs are fixtures or are written on the spot by WriteDxf and the lambdas of a test.
 * Results are read back through the program's own loader, not by parsing its text.
 */
#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <sys/resource.h>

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

    /// With a limit, writing a file beyond that many bytes fails, as on a full disk.
    Result Run(const QStringList& arguments, rlim_t fileSizeLimit = RLIM_INFINITY) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too, because the tests themselves run on the offscreen platform and
        // the program would inherit it. The case of --window without a display depends on this.
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
            environment.remove(name);
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setChildProcessModifier([fileSizeLimit] {
            // Going beyond the limit raises SIGXFSZ, which would kill the program. Ignored, it
            // lets the write fail with an error that the program can report. Both the ignored
            // signal and the limit survive the exec.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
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

    /// Every file and folder below a folder of the test, with the bytes of each file.
    std::map<std::string, std::string> Snapshot(const std::string& folder) const {
        // Keyed by the path below the root, so comparing two snapshots finds entries that were
        // added, removed or changed, among them leftover temporary files.
        std::map<std::string, std::string> entries;
        const std::filesystem::path root = m_folder.SystemPath() + "/" + folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string name = entry.path().lexically_relative(root).native();
            entries[name] = entry.is_directory()
                                ? "(folder)"
                                : ReadWholeFile(FromSystemPath(entry.path().native()));
        }
        return entries;
    }

    // Reads the set from the file that the program wrote, so the checks cover what was stored, and
    // then builds it as a loaded set needs.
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
        // Cuts off the last line that starts with "// ". Without such a line rfind gives npos, and
        // substr then returns the whole text.
        return name.ends_with(".txt") ? bytes.substr(0, bytes.rfind("\n// ")) : bytes;
    };
    for (const QString& file : QDir(Path("out")).entryList(QDir::Files)) {
        const std::string name = file.toStdString();
        if (name == "terrain.png") continue;
        // Compared outside of the matcher so that a failure prints the file's name and not the
        // bytes of two pictures.
        EXPECT_TRUE(undated("out/" + name) == undated("결과/again/" + name)) << name;
    }
}

TEST_F(HostProgram, ImportsRoadProjectFilesAndAddsADocumentToALoadedSet) {
    Succeed({"--plan", Fixture("plan_sheet.prt"), "--profile", Fixture("profile_export.txt"),
             "--ground", Fixture("ground.txt")});
    // The three files of the first run make one alignment, and the document adds a second one that
    // must match the same expectations.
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
    // Writes the file again with the layer's name in the encoding of a CString instead of UTF-8.
    m_folder.Write("lines.dxf", FromUtf8(Read("lines.dxf")).View());

    Succeed({"--dxf", "lines.dxf"});
    EXPECT_EQ(WrittenSet().GetLinesu(), 2);
    Succeed({"--dxf", "lines.dxf", "--layer", "중심선", "--metres"});
    EXPECT_EQ(WrittenSet().GetLinesu(), 1);
    // The line is 100 long in the drawing. Read as metres, it ends at station 100 * 1000, since a
    // set counts in millimetres.
    EXPECT_EQ(WrittenSet().GetStationEpLine(), 100'000.0);
}

TEST_F(HostProgram, DrawsATerrainAndAProfileWithoutAPlan) {
    WriteDxf("land.dxf",
             "0 POINT 10 0 20 0 30 5 0 POINT 10 90 20 0 30 9 "
             "0 LWPOLYLINE 90 2 38 20 10 0 20 60 10 90 20 60");
    Succeed({"--terrain", "land.dxf", "--profile", Fixture("profile_sheet.prt")});
    EXPECT_THAT(QDir(Path("out")).entryList(QDir::Files),
                testing::IsSupersetOf({QString("0-profile.png"), QString("terrain.png")}));

    // Three points just off a line make one triangle.
    WriteDxf("triangle.dxf",
             "0 POINT 10 0 20 0 30 1 0 POINT 10 1 20 1 30 2 0 POINT 10 2 20 2.01 30 3");
    // The triangle's area is (1 * 2.01 - 1 * 2) / 2 = 0.005. Points exactly on a line are refused,
    // as diagonal.dxf shows in the last test.
    Succeed({"--terrain", "triangle.dxf", "--out", "triangle"});
    EXPECT_TRUE(QDir(Path("triangle")).exists("terrain.png"));
}

TEST_F(HostProgram, KeepsThePicturesOfALongLineBounded) {
    CLineInfoApp set;
    // 2e8 millimetres are 200 km. At a fixed scale the pictures would grow with the line, so their
    // width is held between two bounds and the sheet stops after 2000 m.
    set.m_xyEp = {2e8, 0.0};
    set.SetQtyIp(1);
    set.m_pIPRecord[0].m_xyIp = {1e8, 1e6};
    set.m_pIPRecord[0].m_dR = 500'000.0;
    set.SetValidLineInuptData(TRUE);
    host::SaveSet(set, m_folder.Path("long.set"));

    EXPECT_THAT(Succeed({"--set", "long.set"}), HasSubstr("0-sheet.png (the first 2000 m)"));
    for (const char* picture : {"out/plan.png", "out/0-sheet.png", "out/0-profile.png"}) {
        EXPECT_THAT(QImageReader(Path(picture)).size().width(),
                    testing::AllOf(testing::Ge(1600), testing::Le(16'000)));
    }
}

// Each of these would have made reports of wrong numbers, or failed after the set was written.
TEST_F(HostProgram, RefusesAlignmentsWithProblemsAndKeepsItsFolderAsItWas) {
    const auto writeSet = [&](const std::string& name, CDPoint bp, CDPoint ip) {
        CLineInfoApp set;
        set.m_xyBp = bp;
        set.m_xyEp = {1e6, 0.0};
        set.SetQtyIp(1);
        set.m_pIPRecord[0].m_xyIp = ip;
        set.m_pIPRecord[0].m_dR = 300'000.0;
        set.SetValidLineInuptData(TRUE);
        host::SaveSet(set, m_folder.Path(name));
    };
    writeSet("nan.set", {NAN, 0.0}, {5e5, 2e5});
    writeSet("far.set", {1e300, 0.0}, {5e5, 2e5});
    const std::string plan = ReadWholeFile(test::ImportFixture("plan_export.txt"));
    const auto writePlan = [&](const std::string& name, const std::string& from,
                               const std::string& to) {
        const std::size_t at = plan.find(from);
        // Ends only this lambda. It makes sure that the fixture still holds the text to be
        // replaced, as replace would throw at npos.
        ASSERT_NE(at, plan.npos);
        m_folder.Write(name, std::string(plan).replace(at, from.size(), to));
    };
    writePlan("left.txt", "R\r\n300.0000", "R\r\n-300.0000");
    writePlan("north.txt", "412150.5000", "1e308");
    writePlan("long_a1.txt", "A1\r\n140.0000", "A1\r\n1e200");
    WriteDxf("far.dxf", "0 LINE 10 0 20 0 11 1e300 21 0");
    test::Bytes document;
    // The 3 is followed by three rows of nine numbers, and the NaN opens the middle row.
    document.Text("nan").I32(0).I32(3).F64({0, 0, 0, 0, 0, 0, 0, 0, 0});
    document.F64({NAN, 100, 300, 0, 0, 0, 0, 0, 0}).F64({200, 0, 0, 0, 0, 0, 0, 0, 0});
    m_folder.Write("nan.vkd", document.I32(0).I32(0).I32(0).Get());

    Succeed({});
    // A file that the program doesn't write itself has to survive a refused run as well.
    m_folder.Write("out/notes.txt", "kept");
    const auto before = Snapshot("out");
    for (const char* input : {"nan.set", "far.set"}) {
        SCOPED_TRACE(input);
        const Result result = Run({"--set", input});
        EXPECT_EQ(result.exitCode, 1);
        // One line or more, each of them naming the input, because a set can have several problems
        // at once.
        EXPECT_THAT(result.errors,
                    testing::MatchesRegex(Formatted("(kavrel-host: %s: [^\n]+\n)+", input).View()));
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(Snapshot("out"), before);
    }
    // The value in north.txt is refused while the text is being read, with its place in the file.
    // left.txt and long_a1.txt are read first, and their alignment is then refused. In the last
    // case the loaded set is good, but the drawing next to it stops the run.
    const std::vector<std::pair<QStringList, std::string>> imports{
        {{"--plan", "left.txt"}, "left.txt: alignment 0: "},
        {{"--plan", "north.txt"}, "north.txt: <ERROR> north.txt 9"},
        {{"--plan", "long_a1.txt"}, "long_a1.txt: alignment 0: "},
        {{"--vkd", "nan.vkd"}, "nan.vkd: "},
        {{"--set", "out/alignments.set", "--dxf", "far.dxf"}, "far.dxf: "}};
    for (const auto& [arguments, says] : imports) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Result result = Run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr("kavrel-host: " + says));
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(Snapshot("out"), before);
    }
    // The folders on the way to the output must not be created either when the input is refused.
    EXPECT_EQ(Run({"--set", "far.set", "--out", "new/deeper/out"}).exitCode, 1);
    EXPECT_FALSE(QDir(Path("new")).exists());
}

// The first file, one between, and the last: the files before it are moved back.
TEST_F(HostProgram, LeavesItsFolderAsItWasWhenAFileCantBeReplaced) {
    Succeed({});
    // The sheets of the sample are the first files that are larger.
    const auto full = Snapshot("out");
    // Files up to 300,000 bytes can still be written, so the run fails at the first sheet, after
    // smaller files have been made. The folder must nevertheless be as it was.
    const Result tooLarge = Run({}, 300'000);
    EXPECT_EQ(tooLarge.exitCode, 1);
    EXPECT_THAT(tooLarge.errors, testing::MatchesRegex("kavrel-host: out/0-sheet.png: [^\n]+\n"));
    EXPECT_EQ(Snapshot("out"), full);

    for (const std::string name : {"alignments.set", "0-plan.txt", "terrain.png"}) {
        SCOPED_TRACE(name);
        const std::string path = m_folder.SystemPath() + "/out/" + name;
        std::filesystem::remove(path);
        // A folder that isn't empty can't be replaced by a file. The subfolder also shows whether
        // its content is left alone.
        std::filesystem::create_directories(path + "/inside");
        const auto before = Snapshot("out");
        const Result result = Run({});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr("kavrel-host: out/" + name + ": "));
        // The list of written files must not be printed when the run fails partway, even for files
        // that came before the failure.
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(Snapshot("out"), before);
        std::filesystem::remove_all(path);
        // Fills the folder again, so that in the next round only the one name is blocked.
        Succeed({});
    }
    // Hidden entries are listed too, so a temporary file or folder left beside out would be
    // noticed.
    EXPECT_THAT(QDir(Path("")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                testing::ElementsAre(QString("out")));
}

TEST_F(HostProgram, KeepsItsWindowOpen) {
    QProcess process;  // on the offscreen platform, as these tests are
    // Started directly and not through Run, which would remove the platform's name from the
    // environment.
    process.start(KAVREL_HOST, {"--window"});
    ASSERT_TRUE(process.waitForStarted());
    // False means that the program is still running after a second. It is then killed and waited
    // for, so that the process has ended before its QProcess is destroyed.
    EXPECT_FALSE(process.waitForFinished(1000)) << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished();
}

TEST_F(HostProgram, RefusesBadInputInOneLineAndWritesNothing) {
    m_folder.Write("junk", "These are\nno data.\n");
    m_folder.Write("no_ep.prt", FromUtf8("\n평 면 선 형  계 산 서\n").View());
    WriteDxf("point.dxf", "0 POINT 10 0 20 0");
    // A separate line that would do as an alignment by itself. It must not hide that the other
    // chain is refused.
    std::string zigzag = "0 LINE 10 0 20 -9 11 9 21 -9";
    // kMaxIps + 2 lines joined end to end have kMaxIps + 1 corners between them, one more than
    // allowed, which is the 201 in the message.
    for (int i = 0; i < kMaxIps + 2; ++i) {
        zigzag += Formatted(" 0 LINE 10 %d 20 %d 11 %d 21 %d", i, i % 2, i + 1, 1 - i % 2).View();
    }
    WriteDxf("zigzag.dxf", zigzag);
    WriteDxf("diagonal.dxf",
             "0 POINT 10 0 20 0 30 1 0 POINT 10 1 20 1 30 2 0 POINT 10 2 20 2 30 3");
    // The middle point comes last, so the check can't depend on the order of the points.
    WriteDxf("along_x.dxf", "0 POINT 10 0 20 0 30 1 0 POINT 10 2 20 0 30 2 0 POINT 10 1 20 0 30 3");
    m_folder.Write("zero.dxf", std::string("0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n\0", 33));
    m_folder.Write("zero.txt", std::string("BP\r\nX\r\n4\0\r\n", 10));

    // The devices never end, so the program has to give up at the first line that is no text
    // instead of reading to the end. Random bytes differ on each run, so for /dev/urandom no line
    // number is expected.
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
        {{"--terrain", "point.dxf"}, "cover no area"},
        {{"--terrain", "diagonal.dxf"}, "diagonal.dxf: the points of the terrain cover no area"},
        {{"--terrain", "along_x.dxf"}, "along_x.dxf: the points of the terrain cover no area"},
        {{"--dxf", "/dev/zero"}, "/dev/zero: DXF 파일을 읽을 수 없습니다. 1번째 줄: 텍스트"},
        {{"--dxf", "/dev/urandom"}, "/dev/urandom: DXF 파일을 읽을 수 없습니다."},
        {{"--terrain", "/dev/zero"}, "/dev/zero: DXF 파일을 읽을 수 없습니다. 1번째 줄: 텍스트"},
        {{"--dxf", "zero.dxf"}, "zero.dxf: DXF 파일을 읽을 수 없습니다. 8번째 줄: 텍스트"},
        {{"--plan", "/dev/urandom"}, "/dev/urandom: line "},
        {{"--profile", "/dev/zero"}, "/dev/zero: line 1: this is no text file"},
        {{"--ground", "zero.txt"}, "zero.txt: line 3: this is no text file"}};
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Result result = Run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        // Exactly one line, even where the input itself has several.
        EXPECT_THAT(result.errors, testing::MatchesRegex("kavrel-host: [^\n]+\n"));
        EXPECT_THAT(result.errors, HasSubstr(reason));
        EXPECT_EQ(result.output, "");
    }
    EXPECT_THAT(Succeed({"--help"}), HasSubstr("Usage: kavrel-host"));
    // Checked after the whole list, so none of the refused runs, nor --help, may have created the
    // folder.
    EXPECT_FALSE(QDir(Path("out")).exists());
}

}  // namespace
}  // namespace kavrel
