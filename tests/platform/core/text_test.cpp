/*
 * Checks text in the Korean code page, where a character takes one or two bytes and a second byte
 * may look like an ASCII letter. Searching, trimming and cutting must therefore go by characters.
 * Formatting and number parsing are compared with the C library, apart from some cases with fixed
 * results.
 */
#include <climits>
#include <cstdio>
#include <random>

#include <gmock/gmock.h>

#include "kavrel/platform/core/code_page.h"
#include "kavrel/platform/core/cstring.h"

#include "support/files.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using testing::ElementsAre;

TEST(CodePage, ConvertsBothWays) {
    // 똠 lies in the extension of the code page, where second bytes are ASCII letters.
    EXPECT_EQ("a가똠˚´˝"_kr.View(), "a\xB0\xA1\x8C\x63\xA2\xAA\xA2\xA5\xA2\xA9");
    EXPECT_EQ(ToUtf8("a\xB0\xA1\x8C\x63\xA2\xAA"), "a가똠˚");
}

TEST(CodePage, ReplacesWhatItCannotConvertAndKeepsTheRest) {
    // A lead byte with no partner becomes one mark and the space behind it stays; 0xC9 0xA1 is a
    // whole pair and becomes one mark too.
    EXPECT_EQ(ToUtf8("\xB0 1\xFF\xC9\xA1\xB0"), "� 1���");
    EXPECT_EQ(FromUtf8("a😀b\xEA\xB0 \xC0\xAF\xEA"), "a?b?? ??");
}

TEST(CodePage, TellsTextWhoseHighBytesAllPairUpIntoCharacters) {
    // The second byte of an extension syllable may be a letter, but no other ASCII; 0xC9 starts
    // only characters of the user's own.
    for (const char* text : {"", "abc", "a\xB0\xA1\x8C\x63", "\xC1\x64\xF6\xDF"}) {
        EXPECT_TRUE(IsCodePageText(text)) << text;
    }
    for (const char* text :
         {"\xB0", "a\xB0\xA1\xB0", "\xB0 ", "\xDF\x65", "\xC9\xA1", "\x80\x41", "\x8C\x31"}) {
        EXPECT_FALSE(IsCodePageText(text)) << text;
    }
}

TEST(CString, NeverTakesASecondByteForAscii) {
    CString text = " \t똠c똠 \r\n"_kr;
    EXPECT_EQ(text.Trim(), "똠c똠"_kr);
    EXPECT_EQ(text.Find('c'), 2);
    EXPECT_THAT(text.Tokenize("c"), ElementsAre("똠"_kr, "똠"_kr));
    // Four bytes would cut the second 똠 in half, so only three are kept.
    EXPECT_EQ(CutToFit(text.View(), 4), "똠c"_kr.View());
    // Raising the second byte of 똠 from 0x63 to 0x43 would damage the character.
    EXPECT_EQ(text.MakeUpper(), "똠C똠"_kr);
}

TEST(CString, FindsATextOnlyWhereACharacterStarts) {
    // 갂 is 0x81 0x41, 똠 is 0x8C 0x63: their second bytes are "A" and "c".
    EXPECT_EQ("갂"_kr.Find("A"), -1);
    EXPECT_EQ("갂A"_kr.Find("A"), 2);
    EXPECT_EQ("똠c똠cd"_kr.Find("cd"), 5);
    EXPECT_EQ("a똠"_kr.Find(""), 0);

    // Against a walk over the characters, on texts of letters, 갂 and 똠.
    const std::string pieces[] = {"A", "c", "d", "\x81\x41", "\x8C\x63"};
    // The fixed seed gives the same texts in each run.
    std::mt19937 random(7);
    const auto randomText = [&](int most) {
        std::string text;
        for (int n = static_cast<int>(random() % most); n > 0; --n) text += pieces[random() % 5];
        return text;
    };
    for (int i = 0; i < 2000; ++i) {
        const std::string text = randomText(8);
        const std::string wanted = randomText(3);
        int expected = -1;
        // The end is included so that an empty text is found in an empty one.
        for (std::size_t pos = 0; pos <= text.size() && expected < 0;
             pos += CharacterLength(text, pos)) {
            if (std::string_view(text).substr(pos).starts_with(wanted)) expected = int(pos);
        }
        ASSERT_EQ(CString(text).Find(wanted.c_str()), expected) << text << " " << wanted;
    }
}

TEST(CString, BringsPositionsIntoTheText) {
    const CString text = "abc";
    // Mid(-2, 2) starts at 0 and still takes two characters.
    EXPECT_EQ(text.Left(-1) + "|" + text.Left(9) + "|" + text.Mid(-2, 2) + "|" + text.Mid(7),
              "|abc|ab|");
    EXPECT_THAT(CString(",,a;,b,").Tokenize(",;"), ElementsAre("a", "b"));
    EXPECT_EQ(CString("  ").Trim(), "");
}

TEST(Format, AgreesWithPrintf) {
    std::mt19937_64 random(1);
    // Ties such as 0.5 and 2.5 show the rounding to even, and 1e300 with ten decimals needs 312
    // characters of the 512.
    std::vector<double> values = {0.0, -0.0, 0.5, 2.5, 999.99996, 1e300, -HUGE_VAL, 5e-324};
    for (int i = 0; i < 500; ++i) {
        // The exponents run from -90 to -11, so the values reach from tiny fractions to about
        // 2^52, with either sign.
        values.push_back(std::ldexp(static_cast<long>(random()), i % 80 - 90));
    }
    char expected[512];
    for (const double value : values) {
        for (const char* format :
             {"%lf", "%.0f", "%22.10f", "%-14.3lf|", "%+09.2f", "% .1f%%", "%g", "%.15g", "%e"}) {
            std::snprintf(expected, sizeof expected, format, value);
            ASSERT_EQ(Formatted(format, value), expected) << format;
        }
    }
    EXPECT_EQ(Formatted("%3ld|%02d|%-3d|%03d|%.*f", 7, 5L, BYTE{1}, -4, 2, 3),
              "  7|05|1  |-04|3.00");
}

TEST(Format, CountsBytesAndMayReadItsOwnText) {
    CString text = "측점"_kr;
    // The text is also its own argument, so it must be read before it is overwritten. Its two
    // characters are four bytes, which leaves two spaces in a width of 6.
    text.Format("%6s|%-6s|%s", text, text, "x");
    EXPECT_EQ(text, "  측점|측점  |x"_kr);
}

TEST(Format, RefusesArgumentsThatDoNotFit) {
    EXPECT_THROW(Formatted("%d", 1.5), CInvalidArgException);
    EXPECT_THROW(Formatted("%s", 1), CInvalidArgException);
    EXPECT_THROW(Formatted("%f %f", 1.0), CInvalidArgException);
    EXPECT_THROW(Formatted("100%"), CInvalidArgException);
}

TEST(Parse, ReadsTheNumberAtTheStart) {
    for (const char* text : {"", " \t+1.5e3x", "-.25", "1.", "1e", "--1", "+-1", "x1", ".", "1e999",
                             "-1e999", "0.001e-999", "12,5"}) {
        EXPECT_EQ(ParseDouble(text), std::atof(text)) << text;
    }
    // The C library would give a NaN here.
    EXPECT_EQ(ParseDouble("nan"), 0.0);
    EXPECT_EQ(ParseInt(" -12.9"), -12);
    EXPECT_EQ(ParseInt("x"), 0);
    EXPECT_EQ(ParseInt("99999999999"), INT_MAX);
    EXPECT_EQ(ParseInt("-2147483648"), INT_MIN);
}

TEST(Locale, ADecimalCommaChangesNothing) {
    const test::DecimalComma comma;
    // Without a comma locale in force the checks below would prove nothing.
    ASSERT_EQ(std::atof("1,5"), 1.5);
    EXPECT_EQ(Formatted("%.2f %g", 1234.5, 0.25), "1234.50 0.25");
    EXPECT_EQ(ParseDouble("1234.5"), 1234.5);
}

}  // namespace
}  // namespace kavrel
