/*
 * Checks the texts made from numbers, stations, angles and glyph indices, and the splitting of
 * settings lines into fields and sections. Most cases are rows of a call and its expected text,
 * which ExpectTexts compares as UTF-8, because the texts themselves are in a two-byte Korean
 * encoding. In that encoding a second byte can equal an ASCII letter, so the settings tests use
 * syllables where a search byte by byte would go astray. Angles are passed as direction vectors
 * and therefore carry a small rounding error.
 */
#include <climits>

#include <gmock/gmock.h>

#include "kavrel/utility/number_text.h"
#include "kavrel/utility/settings_text.h"
#include "kavrel/utility/station_text.h"

#include "support/files.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using testing::ElementsAre;

struct Printed {
    CString text;
    const char* expected;
};

void ExpectTexts(std::initializer_list<Printed> cases) {
    for (const Printed& row : cases) EXPECT_EQ(ToUtf8(row.text), row.expected);
}

// Turns degrees, minutes and seconds into a direction vector, the form from which GetStringDMS
// reads the angle back.
CDPoint Direction(int degrees, int minutes, double seconds) {
    return GetAngVecByRadian(ToRadian(degrees + minutes / 60.0 + seconds / 3600.0));
}

TEST(Texts, Numbers) {
    // Zero gives a blank text in some functions and digits in others. GetStringDouble tests the
    // value before rounding, so -0.00001 is not blank but "-0.0000". GetStringDoubleAuto rounds to
    // one place and drops a final zero: 2.96 becomes 3.0 and then "3".
    ExpectTexts({
        {GetStringDouble(-0.0, 2), ""},
        {GetStringDouble(-0.00001, 4), "-0.0000"},
        {GetStringDouble(-12.3456, 2), "-12.35"},
        {GetStringDoubleAuto(2.96), "3"},
        {GetStringDoubleAuto(-2.25), "-2.3"},
        {GetStringDoubleAuto(-0.04), "-0"},
        {GetStringFixedInt(0, 2), "0.00"},
        {GetStringRoundUp(1.21, 1), "1.3"},
        {GetStringRoundUp(-0.01, 1), "0.0"},
        {GetStringRoundUp(1210, -2), "1300"},
        {GetStringPercent(-0.025, 1), "-2.5"},
        {GetStringThousand(0), ""},
        {GetStringThousand(1004067), "1.004.067"},
        {GetStringThousand(INT_MIN), "-2.147.483.648"},
        {GetStringElevation(123.45, TRUE), "EL. 123.4500"},
        {GetStringElevation(0.0, TRUE), "EL. "},
        {GetStringElevationMM(1234.56, -1, TRUE, TRUE), "EL. 1.2346"},
        {GetStringElevationMM(1234.56, -1, FALSE, FALSE), "1234.6"},
    });
}

TEST(Texts, Stations) {
    // Kilometres are split off before the metres are rounded, so 999.99996 prints as 0K+1000.0000
    // and not as 1K. With an interval, the station number counts whole intervals: 245500 is 12 *
    // 20000 with 5500 mm left, or 12+5.5. An interval of 0 falls back to kilometres, which avoids
    // dividing by it.
    ExpectTexts({
        {GetStringStation(12345.6789, TRUE), "STA. 12K+345.6789"},
        {GetStringStation(-1005.1, TRUE), "STA.-1K+005.1000"},
        {GetStringStation(-0.0, TRUE), "STA. 0K+000.0000"},
        {GetStringStation(999.99996, TRUE), "STA. 0K+1000.0000"},
        {GetStringStation(0.0, FALSE), ""},
        {GetStringStationMM(12345678.9, 6, FALSE, FALSE), " 12+345.678900"},
        {GetStringStationMM(-5000.0, 6, FALSE, FALSE), "  0-005.000000"},
        {GetStringStationMM(-1500000.0, -1, FALSE, FALSE), " -1-500.0"},
        {GetStringStationMM(5000.0, 0, TRUE, FALSE), "STA. 0K+5"},
        {GetStringStationMM(-1.05e9, -1, TRUE, TRUE), "STA.-1K+050.0000"},
        {GetStringStationMMSigned(12005000.0, 1, FALSE, FALSE), "12005.0"},
        {GetStringStationMMSigned(-1005000.0, 1, FALSE, FALSE), "-1-5.0"},
        {GetStringStationNo(245500.0, 20000.0, -1, FALSE, TRUE), "STA NO.12+5.5"},
        {GetStringStationNo(245500.0, 0.0, -1, TRUE, FALSE), "0+245.5000"},
    });

    int km = 0;
    double metres = 0.0;
    // The sign goes to the kilometres; the metres come back as a magnitude.
    SplitStation(-1500.0, km, metres);
    EXPECT_EQ(std::pair(km, metres), std::pair(-1, 500.0));
}

TEST(Texts, AnglesAreCutOffAfterTheLastField) {
    // Digits are cut, not rounded: 7.89 gives 7.8, and 10˚20´ comes back from its vector a hair
    // too small and prints 19´59.9˝. GetStringDMS takes an angle just short of a full turn as 0,
    // but GetStringDMSDash does not. Ten places asked for come out as two.
    ExpectTexts({
        {Direction(45, 30, 0).GetStringDMS(1, FALSE), " 45˚30´00.0˝"},
        {Direction(245, 3, 7.89).GetStringDMS(1, TRUE), "245%%d03'07.8\""},
        {Direction(10, 20, 0).GetStringDMS(1, FALSE), " 10˚19´59.9˝"},
        {Direction(359, 59, 59.9999).GetStringDMS(1, FALSE), "  0˚00´00.0˝"},
        {CDPoint().GetStringDMS(1, FALSE), "  0˚00´00.0˝"},
        {Direction(1, 2, 3.055).GetStringDMS(10, FALSE), "  1˚02´03.05˝"},
        {Direction(359, 59, 59.9999).GetStringDMSDash(1), "359-59-59-9"},
    });
    // Pins the raw bytes of the three marks. The literal is split because a hex escape would
    // swallow the digits that follow it.
    EXPECT_EQ(CDPoint().GetStringDMS(1, FALSE),
              "  0\xA2\xAA"
              "00\xA2\xA5"
              "00.0\xA2\xA9");
}

TEST(Texts, KeepTheirPointUnderADecimalComma) {
    // Has to be a named object: it must live until the end of the test for the texts below to be
    // made under it.
    const test::DecimalComma comma;
    ExpectTexts({
        {GetStringDouble(1234.5, 2), "1234.50"},
        {GetStringStation(1005.25, TRUE), "STA. 1K+005.2500"},
        {GetStringStationNo(25500.0, 20000.0, 1, FALSE, FALSE), "1+5.5"},
    });
}

TEST(Texts, EachListOfGlyphsEndsInDigits) {
    // Indices count from 1. Past the end of a list, at 0 or for a list that does not exist, the
    // number itself is printed.
    ExpectTexts({
        {GetStringGlyph(15, 0), "⑮"},
        {GetStringGlyph(26, 1), "ⓩ"},
        {GetStringGlyph(26, 2), "⒵"},
        {GetStringGlyph(14, 3), "㉻"},
        {GetStringGlyph(14, 4), "㉭"},
        {GetStringGlyph(14, 5), "㈍"},
        {GetStringGlyph(16, 0), "16"},
        {GetStringGlyph(0, 1), "0"},
        {GetStringGlyph(2, 6), "2"},
    });
}

TEST(Texts, BlanksGoOnEitherSide) {
    CString text = "ab";
    AddSpaceString(text, 3, TRUE);
    AddSpaceString(text, 1, FALSE);
    // A negative count adds nothing.
    AddSpaceString(text, -1, FALSE);
    EXPECT_EQ(text, "   ab ");
}

TEST(SettingsText, SplitsFieldsBeforeTheComment) {
    CStringArray fields;
    const auto split = [&](const CString& text, char separator, BOOL skipEmpty) {
        // Each call replaces the contents of the shared array, so the fields are copied out before
        // the next call.
        EXPECT_TRUE(SplitString(fields, text, separator, ";", skipEmpty));
        return std::vector(fields.begin(), fields.end());
    };
    EXPECT_THAT(split("a, b,,c ;rest", ',', TRUE), ElementsAre("a", "b", "c"));
    EXPECT_THAT(split(",a\t,", ',', FALSE), ElementsAre("", "a", ""));
    // The second byte of this syllable is a "c".
    EXPECT_THAT(split("똠c1"_kr, 'c', FALSE), ElementsAre("똠"_kr, "1"));
    // And that of 갂 an "A", which is no comment mark.
    EXPECT_TRUE(SplitString(fields, "갂 1,2A3"_kr, ',', "A", TRUE));
    EXPECT_THAT(std::vector(fields.begin(), fields.end()), ElementsAre("갂 1"_kr, "2"));

    // Both calls fail, one for want of text before the comment and one for an empty comment mark.
    // The two fields from the call above stay in place.
    EXPECT_FALSE(SplitString(fields, "  ;a", ',', ";", FALSE));
    EXPECT_FALSE(SplitString(fields, "a", ',', "", FALSE));
    EXPECT_EQ(fields.GetSize(), 2);
}

TEST(SettingsText, FindsTheLinesOfASection) {
    CStringArray lines;
    for (const char* line : {"[A]", "1", "[2", "[B]", "3"}) lines.Add(line);
    // The pair is the first line after the header and the line past the last. A line that merely
    // starts with a bracket, such as "[2", ends the section, and a missing section gives an empty
    // range at the end.
    EXPECT_THAT(FindSectionLines(lines, "[A]"), testing::FieldsAre(1, 2));
    EXPECT_THAT(FindSectionLines(lines, "[B]"), testing::FieldsAre(4, 5));
    EXPECT_THAT(FindSectionLines(lines, "[C]"), testing::FieldsAre(5, 5));

    CStringArray korean;
    for (const CString& line : {"갂"_kr, "A"_kr, "1"_kr, "[갂]"_kr}) korean.Add(line);
    EXPECT_THAT(FindSectionLines(korean, "A"), testing::FieldsAre(2, 2));
}

}  // namespace
}  // namespace kavrel
