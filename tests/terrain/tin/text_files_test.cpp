/*
 * Drives the TIN through its text files: what Save and Export write, what Open and Import accept,
 * and what a refused file leaves behind. The fixture puts input into tin.txt of a temporary folder
 * and reads the net back through Save into saved.txt, so most comparisons are between texts. The
 * last two tests need no files and check the rounding and random number helpers by themselves.
 */
#include <functional>

#include "kavrel/platform/ui/scripted_backend.h"
#include "kavrel/terrain/tin/sim_com.h"

#include "net_checker.h"
#include "support/files.h"
#include "support/geometry.h"
#include "support/terrain.h"

namespace kavrel {
namespace {

using test::TrianglesOf;
using testing::ElementsAre;

class TinFiles : public testing::Test {
protected:
    std::string Path(const std::string& name = "tin.txt") const {
        return std::string(m_folder.Path(name).View());
    }
    // Replaces tin.txt on each call and returns its path, so the call can stand as the argument of
    // Open or Import.
    std::string Written(std::string_view text) const {
        m_folder.Write("tin.txt", text);
        return Path();
    }
    // Saves under a name of its own, because tin.txt may still hold the input under test.
    std::string TextOf(const SimCom& tin) const {
        EXPECT_TRUE(tin.Save(Path("saved.txt")));
        return ReadWholeFile(m_folder.Path("saved.txt"));
    }

    test::TemporaryFolder m_folder;
    ScriptedBackend m_ui;
};

TEST_F(TinFiles, SaveAndExportKeepEveryDigit) {
    SimCom tin;
    tin.NewForImport(1'000'000, 1);
    // A triangle row holds its id, three points, and the centre and radius of its circle. The
    // circle through 0 0, 1e+06 0 and 0 1 has a radius of about 500000.00000025, which is expected
    // as 500000.
    EXPECT_EQ(TextOf(tin),
              "0 0 1e+06 1\n@\n1 0 0 0\n2 1e+06 0 0\n3 0 1 0\n4 1e+06 1 0\n@\n"
              "1 1 2 3 500000 0.5 500000\n2 2 3 4 500000 0.5 500000\n");
    // 0.1 + 0.2 needs 17 digits to be read back as the same double. The export lists these two
    // points without the four corners.
    test::AddPoints(tin, {{200123.456, 0.00001, -3}, {7, 0.1 + 0.2, 0}});
    ASSERT_TRUE(tin.Export(Path()));
    EXPECT_EQ(ReadWholeFile(CString(Path())), "200123.456 1e-05 -3\n7 0.30000000000000004 0\n");
}

TEST_F(TinFiles, AnOpenedTinGoesOnLikeTheSavedOne) {
    SimCom saved;
    test::Triangulate(saved, test::GridPoints(200, 0.1));
    ASSERT_TRUE(saved.Save(Path()));
    SimCom opened;
    ASSERT_TRUE(opened.Open(Path()));
    EXPECT_EQ(opened.m_mapBorder, saved.m_mapBorder);
    EXPECT_EQ(opened.GetMaxX(), saved.GetMaxX());

    // Both nets get the same insertions in the same order, so a difference in the triangles can
    // come only from what the file did not carry over.
    for (SimCom* tin : {&saved, &opened}) {
        test::AddPoints(*tin, test::RandomPoints(50));
        tin->AddPoint(210000, 490000, 0);
    }
    EXPECT_TRUE(test::IsDelaunay(opened));
    EXPECT_EQ(TrianglesOf(opened.GetTriangleMap()), TrianglesOf(saved.GetTriangleMap()));
}

TEST_F(TinFiles, OpenTakesTheFileAsItIsAndInsertionMendsIt) {
    // Ids with gaps and out of order, a point twice, overlapping triangles, and neighbours.
    SimCom tin;
    // The sections are frame, points, triangles and neighbours, parted by @. Points 7 and 11 share
    // a place, and the circle of triangle 3 is given as 0 0 inf, which no calculation from its
    // corners would yield.
    ASSERT_TRUE(tin.Open(
        Written("0 0 9 9\r\n@\r\n7 1 1 5\r\n20 9 1 6\r\n9 1 9 7\r\n8 1e+001 10 8\r\n11 1 1 5\r\n"
                "@\r\n5 7 20 9 5 5 5.6569\r\n3 7 20 8 0 0 inf\r\n@\r\n5 3 0 0\r\n")));
    EXPECT_EQ(TrianglesOf(tin.m_mapTriangle), (test::Triangles{{3, {7, 20, 8}}, {5, {7, 20, 9}}}));
    EXPECT_EQ(tin.m_mapTriangle[5].getR1(), 3);
    EXPECT_EQ(tin.m_mapTriangle[5].getRadius(), 5.6569);
    EXPECT_EQ(CDPoint(tin.GetMinZ(), tin.GetMaxZ()), CDPoint(5, 8));
    // Counter-clockwise from 1 1 by way of 9 1, 10 10 and 1 9. Point 11 lies on 7 and is not
    // listed a second time.
    EXPECT_THAT(test::Values(tin.m_mapBorder), ElementsAre(7, 20, 8, 9));

    // The new id follows the greatest one, 20, not the last one read. The point is about 6.22 from
    // 5 5, outside the stored radius of 5.6569, so triangle 5 stays.
    tin.AddPoint(9.4, 9.4, 0);
    EXPECT_EQ(tin.GetPLastID(), 21);
    EXPECT_TRUE(tin.m_mapTriangle.contains(5));
    // The twin of point 7 is in none of the triangles read, so it goes before the whole net is
    // checked.
    tin.m_mapPoint.erase(11);
    EXPECT_TRUE(test::IsDelaunay(tin));
}

TEST_F(TinFiles, AFailedReadLeavesTheTinAsItWas) {
    SimCom tin;
    tin.NewForImport(10, 10);
    // Cleared here so that the check at the end shows that a failed read does not set the flag.
    tin.SetChanged(false);
    const std::string before = TextOf(tin);
    const std::string points = "0 0 1 1\n@\n1 0 0 0\n2 1 0 0\n3 0 1 0\n";
    const std::string net = points + "@\n1 1 2 3 0.5 0.5 0.7\n";
    // Among these are a frame of three numbers, a row cut short, a decimal comma, a fractional id,
    // an id beyond 32 bits, a triangle on the absent point 4, and neighbour rows that name the
    // absent triangle 2.
    for (const std::string& damaged :
         {std::string(), std::string("0 0 1\n@\n"), points + "4 1 1", points + "4 1 1,5 0\n",
          points + "4 nan 1 0\n", points + "4.5 1 1 0\n", points + "9999999999 1 1 0\n",
          points + "@\n1 1 2 4 0 0 0\n", net + "@\n2 0 0 0\n", net + "@\n1 0 2 0\n",
          net + "@\n@\n1\n"}) {
        EXPECT_FALSE(tin.Open(Written(damaged))) << damaged;
    }
    EXPECT_FALSE(tin.Open(Path("missing")));
    EXPECT_FALSE(tin.Import(Path("missing")));
    // The first record is good and lies within the bounds of 10 by 10. An import that added points
    // as it read them would leave 1 1 1 behind and change the final text.
    for (const char* damaged : {"1 1 1\n2 x 2\n", "1 1 1\n2 2 nan\n", "1 1 1\n2 2 -inf\n",
                                "1 1 1\nnan 2 2\n", "1 1 1\n2 2 1e999\n", "1 1 1\n2 2 2m\n"}) {
        EXPECT_FALSE(tin.Import(Written(damaged))) << damaged;
    }
    // No text: a NUL byte, a line that runs on, and a device that never ends.
    const std::string longLine = "1 1 1" + std::string(kLongestTextLine, ' ') + "\n";
    // The explicit length of 8 keeps the text from ending at its NUL. The long line exceeds the
    // limit by its five leading characters.
    for (const std::string& notText : {points + "4 1 1 0" + std::string(1, '\0') + "\n",
                                       std::string("5 5 5\n\0\n", 8), longLine}) {
        EXPECT_FALSE(tin.Open(Written(notText)));
        EXPECT_FALSE(tin.Import(Written(notText)));
    }
    // The device yields zero bytes without a line break or an end, so the reader has to give up by
    // itself.
    EXPECT_FALSE(tin.Open("/dev/zero"));
    EXPECT_FALSE(tin.Import("/dev/zero"));
    EXPECT_EQ(TextOf(tin), before);
    EXPECT_FALSE(tin.GetChanged());

    EXPECT_FALSE(tin.Save(Path("missing/tin.txt")));
    EXPECT_FALSE(tin.Export(Path("missing/points.txt")));
}

TEST_F(TinFiles, SaveFailsForWhatOpenRefusesAndKeepsTheFile) {
    SimCom tin;
    tin.NewForImport(10, 10);
    const std::string old = TextOf(tin);
    const std::map<std::string, std::function<void(SimCom&)>> unreadable = {
        {"x not a number", [](SimCom& t) { t.m_mapPoint[2].m_dX = NAN; }},
        {"y infinite", [](SimCom& t) { t.m_mapPoint[3].m_dY = HUGE_VAL; }},
        {"z infinite", [](SimCom& t) { t.m_mapPoint[4].m_dZ = -HUGE_VAL; }},
        {"a triangle's point missing", [](SimCom& t) { t.m_mapPoint.erase(4); }},
    };
    for (const auto& [name, write] : unreadable) {
        SimCom damaged = tin;
        write(damaged);
        // saved.txt already holds the text of the sound net, so a Save that emptied the file
        // before finding the fault would be seen in the next check.
        EXPECT_FALSE(damaged.Save(Path("saved.txt"))) << name;
        EXPECT_EQ(ReadWholeFile(m_folder.Path("saved.txt")), old) << name;
    }

    // What Open reads, Save writes.
    const std::map<std::string, std::function<void(SimCom&)>> readable = {
        {"a frame not a number", [](SimCom& t) { t.m_dFrameLeft = NAN; }},
        {"a flat triangle", [](SimCom& t) { t.AddTriangle(1, 2, 2); }},
        {"a point of no triangle", [](SimCom& t) { t.m_mapPoint[9] = simplex0(9, 5, 5, 5); }},
    };
    for (const auto& [name, write] : readable) {
        SimCom written = tin;
        write(written);
        SimCom opened;
        EXPECT_TRUE(opened.Open(Written(TextOf(written)))) << name;
        // Texts are compared because a NaN in the frame would not equal itself as a number.
        EXPECT_EQ(TextOf(opened), TextOf(written)) << name;
    }
}

TEST_F(TinFiles, ImportTakesWholeRecordsStrictlyInsideTheBounds) {
    SimCom tin;
    tin.NewForImport(10, 10);
    // Numbers are taken in threes whatever the line breaks, so +4, 5.5 and -6 make one point.
    // Dropped are 0 5 and 5 10 on the bounds, 11 5 beyond them, the second point at 1 2, and the
    // unfinished 7 7.
    ASSERT_TRUE(tin.Import(Written("1 2 3\n0 5 1\n5 10 1\n11 5 1\n+4\t5.5\n-6\n1 2 9\n7 7")));
    ASSERT_TRUE(tin.Export(Path()));
    EXPECT_EQ(ReadWholeFile(CString(Path())), "1 2 3\n4 5.5 -6\n");
}

TEST(RoundOff, CutsTowardZeroAndNeverOverflows) {
    // The results fit adding half a unit and then cutting: -12345.6 + 0.5 = -12345.1 becomes
    // -12345. Scaling -1e305 by 10000 would overflow, so that value has to come back unchanged.
    const std::pair<double, double> cases[] = {{2.71828, 2.7183},
                                               {-1.23456, -1.2345},
                                               {-0.00005, 0.0},
                                               {500654.32106, 500654.3211},
                                               {-1e305, -1e305}};
    for (auto [value, expected] : cases) {
        RoundOff(value, 4);
        EXPECT_EQ(value, expected);
        // 0.0 equals -0.0, so a negative zero is caught by its sign alone.
        EXPECT_EQ(std::signbit(value), std::signbit(expected));
    }
}

TEST(RandBetween, StaysInItsRangeAndEndsOnAnEmptyOne) {
    EXPECT_NEAR(RandBetween(10, 20), 15.0, 5.0);
    // An empty or reversed range yields its first argument.
    EXPECT_EQ(RandBetween(3, 3), 3.0);
    EXPECT_EQ(RandBetween(3, -8), 3.0);
}

}  // namespace
}  // namespace kavrel
