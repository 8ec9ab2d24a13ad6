/*
 * Checks a set of alignments: finding, editing, naming, building, saving and offsetting them. The
 * set object is itself alignment zero and the others follow with indices from 1, which explains
 * many of the edge cases here. Edits are compared through the names, which Named puts in and Names
 * reads back. The file tests build bytes by hand in SetFile, then load them or compare them with
 * what the set stores. The offset tests get their parallel alignments from Beside.
 */
#include "kavrel/lineset/line_info_app.h"

#include <climits>
#include <limits>
#include <memory>

#include <gmock/gmock.h>

#include "support/alignments.h"
#include "support/files.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using test::Bytes;
using test::Egg;
using test::Ordinary;

/// One alignment for each of the names, which are separated by blanks.
CLineInfoApp Named(const CString& names) {
    const std::vector<CString> list = names.Tokenize(" ");
    CLineInfoApp set;
    // MakeLineInfo takes the number of alignments beside alignment zero, hence one less than there
    // are names.
    set.MakeLineInfo(std::ssize(list) - 1, 0);
    for (long k = 0; k < set.GetLinesu(); ++k) set.GetLine(k)->SetNameLineEach(list[k]);
    return set;
}

CString Names(const CLineInfoApp& set) {
    CString names;
    for (long k = 0; k < set.GetLinesu(); ++k) names += set.GetLine(k)->GetNameLineEach() + " ";
    // An alignment without a name adds just a blank, which the trim removes, so an empty result
    // does not mean that the set is empty.
    return names.TrimRight();
}

TEST(AlignmentSet, FallsBackToAlignmentZero) {
    const CLineInfoApp set = Named("A B B");
    EXPECT_EQ(set.GetLine("B"), set.GetLine(1));
    // -1 and 3 lie outside the indices 0 to 2, and "b" is not found because case matters. Of two
    // equal names, the check above expects the first.
    for (const CLineInfo* line : {set.GetLine(-1), set.GetLine(3), set.GetLine("b")}) {
        EXPECT_EQ(line, &set);
    }
}

TEST(AlignmentSet, Edits) {
    using Set = CLineInfoApp;
    // Deleting alignment zero moves the next one into its place. An index outside the set changes
    // nothing, and 3 does not append to a set of three. The source may belong to the set itself,
    // so shifting the alignments must not alter what is inserted: index 2 put at 0 gives "C A B
    // C". InsertLine keeps equal names, while += renames what it adds, so a second B becomes B(1).
    // Adding the set to itself does nothing.
    const std::pair<void (*)(Set&), const char*> cases[] = {
        {[](Set& s) { EXPECT_EQ(s.DeleteLineInfo(0), 1); }, "B C"},
        {[](Set& s) { EXPECT_EQ(s.DeleteLineInfo(2), 1); }, "A B"},
        {[](Set& s) { EXPECT_EQ(s.DeleteLineInfo(3) + s.DeleteLineInfo(-1), 0); }, "A B C"},
        {[](Set& s) { s.DeleteMLineArr(), s.DeleteLineInfo(0); }, ""},
        {[](Set& s) { s.MakeLineInfo(1, 0), s.MakeLineInfo(-1, 0); }, "A B"},
        {[](Set& s) { s.InsertLine(0, *s.GetLine(2)); }, "C A B C"},
        {[](Set& s) { s.InsertLine(0, *s.GetLine(0)); }, "A A B C"},
        {[](Set& s) { s.InsertLine(3, *s.GetLine(0)); }, "A B C"},
        {[](Set& s) { s.InsertLine(0, Named("X Y")); }, "X Y A B C"},
        {[](Set& s) { s.InsertLine(1, s); }, "A A B C B C"},
        {[](Set& s) { s += Named("A A X"), s += *s.GetLine(1); }, "A B C A(1) A(2) X B(1)"},
        {[](Set& s) { s += s; }, "A B C"},
        {[](Set& s) { s = Named("X Y"); }, "X Y"},
        {[](Set& s) { s.SetDataDefault(400, -2, -2); }, "line1"},
    };
    for (const auto& [edit, expected] : cases) {
        Set set = Named("A B C");
        edit(set);
        EXPECT_EQ(Names(set), expected);
    }
}

TEST(AlignmentSet, CountsNamesUpUntilTheyAreFree) {
    const CLineInfoApp set = Named("A(9) B(99) B(100) C(0) D(3)x E)(1");
    // A count in brackets goes up, and text behind it is lost: D(3)x becomes D(4). B(99) leads to
    // B(100), which is taken and is not counted up further, so (1) is put behind it. C(0) and
    // E)(1, which has no closing bracket after the opening one, get a (1) as well. F is free and
    // stays.
    const std::pair<CString, const char*> cases[] = {{"A(9)", "A(10)"},   {"B(99)", "B(100)(1)"},
                                                     {"C(0)", "C(0)(1)"}, {"D(3)x", "D(4)"},
                                                     {"E)(1", "E)(1(1)"}, {"F", "F"}};
    // The pair is copied because DuplicateNameChange alters its argument in place.
    for (auto [name, expected] : cases) {
        set.DuplicateNameChange(name);
        EXPECT_EQ(name, expected);
    }
}

TEST(AlignmentSet, BuildsAllThatAreValid) {
    CLineInfoApp set = Named("A B C");
    set.GetLine(2)->SetDataDefault(400, -2, -2, FALSE);
    CString errors;
    // The result is 0 for the set as a whole, yet alignment 2 is built: A and B, which have
    // nothing but a name, do not stop the ones after them.
    EXPECT_EQ(set.SetDataIp(errors), 0);
    EXPECT_TRUE(set.GetLine(2)->IsBuilt());
}

// Loading accepts either of these words in the header, and storing writes the Korean ones. Both
// are 14 bytes long.
constexpr std::string_view kKoreanWords = "\xBC\xB1\xC7\xFC \xC1\xA4\xBA\xB8 \xC6\xC4\xC0\xCF";
constexpr std::string_view kJapaneseWords =
    "\x90\xFC\x3F\x8F\xEE\x95\xF1\x83\x74\x3F\x83\x43\x83\x8B";

/// The file of the alignments A, B and C, with that BP in the record of `odd`.
std::string SetFile(std::string_view words, int mark = 1, int count = 2, const char* odd = "",
                    CDPoint oddBp = {}) {
    Bytes bytes;
    // The length byte covers 14 bytes of words and the 16 of " LineType Extend". The count leaves
    // alignment zero out, so 2 goes with three records.
    bytes.U8(30).Raw(words).Raw(" LineType Extend").I32(mark).I32(0).I32(count);
    for (const char* name : {"B", "C", "A"}) {
        CLineInfo line;
        line.SetNameLineEach(name);
        if (CString(name) == odd) line.m_xyBp = oddBp;
        bytes.Raw(test::Store(line));
    }
    return bytes.Get();
}

TEST(SetFile, HoldsAlignmentZeroLast) {
    CLineInfoApp set = Named("W X Y Z");
    test::Load(set, SetFile(kJapaneseWords, 7));
    EXPECT_EQ(Names(set), "A B C");
    // The mark of the file is kept in m_nSetFileVersion, but storing writes 1 again, as the next
    // check shows.
    EXPECT_EQ(set.m_nSetFileVersion, 7);
    EXPECT_EQ(test::Store(set), SetFile(kKoreanWords));
}

TEST(SetFile, AFailedLoadChangesNothing) {
    const std::string whole = SetFile(kKoreanWords, 7);
    // The cases are wrong header words of the right length, a count far beyond the data, and files
    // that end inside the count, halfway and one byte early. Even the last must leave the old
    // names and version, so nothing may reach the set until the whole file is read.
    for (const std::string& bytes :
         {SetFile("another header"), SetFile(kKoreanWords, 7, INT_MAX), whole.substr(0, 40),
          whole.substr(0, whole.size() / 2), whole.substr(0, whole.size() - 1)}) {
        CLineInfoApp set = Named("X Y");
        EXPECT_THROW(test::Load(set, bytes), CArchiveException);
        EXPECT_EQ(Names(set), "X Y");
        EXPECT_EQ(set.m_nSetFileVersion, 1);
    }
}

TEST(SetFile, RefusesANegativeCountAndNumbersThatAreNotFiniteAtTheirByte) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The header takes 1 + 30 bytes and is followed by three 32-bit numbers, 43 bytes in all. The
    // count is the third number, at 31 + 8 = 39.
    constexpr std::size_t kFrame = 31 + 3 * 4;
    // The three records are equally long because their names have one letter each, so a third of
    // the remaining bytes leads to the record of C.
    const std::size_t second = kFrame + (SetFile(kKoreanWords).size() - kFrame) / 3;
    // The BP follows the version byte, the version text "2.01" and an empty project name.
    const std::size_t bpInRecord = 1 + 5 + 1;
    // For C the x of 1.0 is valid, so the error lies 8 bytes further on, at y. In the last case
    // the file ends 3 bytes into that record, and the message gives the byte where the record
    // starts.
    const std::tuple<std::string, std::string> cases[] = {
        {SetFile(kKoreanWords, 1, -5), "a count of -5 at byte 39 (0x27)"},
        {SetFile(kKoreanWords, 1, 2, "C", {1.0, kNan}),
         "not finite at byte " + std::to_string(second + bpInRecord + 8)},
        {SetFile(kKoreanWords, 1, 2, "A", {-kInf, 0.0}), "not finite at byte"},
        {SetFile(kKoreanWords).substr(0, second + 3),
         "early: in the alignment at byte " + std::to_string(second)},
    };
    for (const auto& [bytes, reason] : cases) {
        CLineInfoApp set = Named("X Y");
        try {
            test::Load(set, bytes);
            ADD_FAILURE() << reason;
        } catch (const CArchiveException& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(reason));
        }
        EXPECT_EQ(Names(set), "X Y");
        EXPECT_EQ(set.m_xyBp, CDPoint());
    }
}

std::unique_ptr<CLineInfo> Beside(const CLineInfo& line, double offset) {
    CLineInfoApp set;
    // The line lands at index 1, behind alignment zero. The caller owns the returned alignment,
    // which has to stay usable after this set is gone.
    set += line;
    return std::unique_ptr<CLineInfo>(set.GetLineByOffset(1, offset));
}

TEST(OffsetAlignment, RunsBesideItsSourceWithoutSteps) {
    const CLineInfo source = test::WithStraights({Ordinary(0.6, 5e5, 2e5, 2e5), Ordinary(-0.4, 5e5),
                                                  Egg(1, 8e5, 4e5, 3e5), Egg(-1, 4e5, 8e5, 3e5)},
                                                 1e5, test::Route(test::kMapOrigin, 1.0));
    for (const double offset : {3500.0, -3500.0}) {
        const auto copy = Beside(source, offset);
        for (double station = 1; station < copy->GetStationEpLine(); station += 5000) {
            // The parallel of a clothoid is not quite a clothoid.
            const long type = copy->GetTypeLine(station);
            // Measured back to the source, the distance must have the sign of the offset as well
            // as its size.
            EXPECT_NEAR(source.GetDisMatchVerticalByXy(copy->GetXyLine(station)), offset,
                        type == kTypeStraight ? 0.001 : 3.0);
        }
        for (long ip = 0; ip < copy->GetQtyIp(); ++ip) {
            for (const LINE_POINT key : {LINE_BTC, LINE_ETC}) {
                const double station = copy->GetStationLinePointByIp(ip, key);
                // The two points lie just before and just after a joint, so a sideways step
                // between neighbouring elements would show as a distance above 0.001.
                EXPECT_THAT(copy->GetXyLine(station - 1e-4),
                            IsNear(copy->GetXyLine(station + 1e-4), 0.001));
            }
        }
    }
    // The radius grows from 500000 to 503500. The clothoid is 2e5 * 2e5 / 5e5 = 80000 long and
    // turns by 0.08, so its parallel is 3500 * 0.08 = 280 longer, which is the factor 1.0035. A is
    // the root of radius times length, about 201049.7.
    EXPECT_NEAR(Beside(source, 3500)->m_pIPRecord[0].m_dA2,
                std::sqrt(503500 * 1.0035 * 2e5 * 2e5 / 5e5), 1e-9);
}

TEST(OffsetAlignment, OfAStraightAndOfACurveThatCollapses) {
    // The line runs along +x and its parallel ends at y = -50, so a positive offset lies to the
    // right of the direction of travel.
    EXPECT_EQ(Beside(test::Route().Leg(1000).Build(), 50)->m_xyEp, CDPoint(1000, -50));

    // The radius of 5000 is smaller than the offset of 6000 towards the inside, so no curve is
    // left. Both legs lose 6000 * tan(45 degrees) and meet in a corner at (94000, 6000).
    const auto inner =
        Beside(test::Route().Leg(1e5).At(Ordinary(kPi / 2, 5000, 2000)).Leg(1e5).Build(), -6000);
    EXPECT_NEAR(inner->GetStationEpLine(), 2 * 94000, 1e-6);
    EXPECT_THAT(inner->GetXyLine(94000), IsNear(CDPoint(94000, 6000), 1e-6));
}

}  // namespace
}  // namespace kavrel
