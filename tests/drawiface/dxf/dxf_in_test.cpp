/*
 * Feeds small DXF files to CSketra::DxfIn and checks the entities, layers and texts that come out,
 * or the message for a file that is refused. Section and WithEntities put a file together from
 * group codes and values, and the fixture writes it to a temporary folder and reads it into its
 * one drawing. A successful read replaces the drawing, so a test can run through many files in
 * turn. A failed one must leave it untouched.
 */
#include <algorithm>
#include <array>
#include <random>

#include <gmock/gmock.h>

#include "kavrel/platform/ui/scripted_backend.h"

#include "support/drawings.h"
#include "support/files.h"

namespace kavrel {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// In these files "|" stands for a line end.

std::string Section(const std::string& name, const std::string& content) {
    return "0|SECTION|2|" + name + "|" + content + "0|ENDSEC|";
}

/// The entities start on line 5.
std::string WithEntities(const std::string& entities) {
    return Section("ENTITIES", entities) + "0|EOF|";
}

const std::string kLine = "0|LINE|8|road|10|1|20|2|11|3|21|4|";

class DxfIn : public testing::Test {
protected:
    CString Write(std::string file) const {
        std::ranges::replace(file, '|', '\n');
        // The same name is used each time, so a file replaces the one before it and the fault
        // tests know which name a message must show.
        return m_folder.Write("도면.dxf", file);
    }

    // Gives 1 for a file that was read and 0 for one that was not. Without an array for them,
    // messages go to the scripted backend.
    int Read(const std::string& file) { return m_drawing.DxfIn(Write(file), nullptr); }

    template <class Entity>
    const Entity& ReadOne(const std::string& file) {
        EXPECT_EQ(Read(file), 1) << file;
        return test::EntityAt<Entity>(m_drawing, 0);
    }

    test::TemporaryFolder m_folder;
    ScriptedBackend m_ui;
    CSketra m_drawing;
};

TEST_F(DxfIn, AsksForTheFileAndReplacesTheDrawing) {
    m_drawing.SetLayer("old");
    m_drawing.Circle(500, 500, 1, FALSE, 0);
    // An empty name asks for the file. No answer is queued yet, so the dialog is cancelled and the
    // circle, which is stored as an arc, stays.
    EXPECT_EQ(m_drawing.DxfIn("", nullptr), 0);
    EXPECT_THAT(test::Kinds(m_drawing), ElementsAre(ETT_ARC));

    m_ui.AnswerPath(Write(WithEntities(kLine)));
    EXPECT_EQ(m_drawing.DxfIn("", nullptr), 1);
    EXPECT_THAT(test::Kinds(m_drawing), ElementsAre(ETT_LINE));
    EXPECT_EQ(m_drawing.FindLayer("old"), nullptr);
    EXPECT_NE(m_drawing.FindLayer("road"), nullptr);
    // The circle at 500 must no longer count in the extent.
    EXPECT_EQ(m_drawing.GetExtRect().right, 3);
    EXPECT_THAT(m_ui.Messages(), IsEmpty());
}

TEST_F(DxfIn, TakesPaddingCommentsAndEitherLineEndUnderAnyLocale) {
    const test::DecimalComma locale;
    // The comment "0" must not pass for a group code, nor the "x" under 1010, which belongs to an
    // application, for a faulty number. Without a group 30, the 38 gives both ends their height,
    // and without a group 8 the line is on layer "0". The last line has no line end, only the old
    // end-of-file character.
    const CObLine& line = ReadOne<CObLine>(
        "999\r|a comment\r|  0\r|SECTION\r|  2\r|ENTITIES\r|  0\r|LINE \r|999\r|0\r| 62\r|     1\r|"
        " 67|0.0| 10\r|  +1.5\r|020|-.25\t|11|1.0E+03|21|4.|38|7|1001|APP|1010|x|"
        "0|ENDSEC|0|EOF\x1A");
    EXPECT_THAT(line.m_xyzStt, IsNear(CVector(1.5, -0.25, 7), 0));
    EXPECT_THAT(line.m_xyzEnd, IsNear(CVector(1000, 4, 7), 0));
    EXPECT_EQ(line.GetsLayer(), "0");
    EXPECT_EQ(line.m_nColor, 1);
}

TEST_F(DxfIn, DecodesTexts) {
    struct Case {
        std::string start, bytes;
        CString expected;
    };
    const std::string korean("도로"_kr.View());
    const std::string western =
        Section("HEADER", "9|$ACADVER|1|AC1018|9|$DWGCODEPAGE|3|ansi_1252|");
    // A file without a header is read in code page 949. A byte order mark wins over the declared
    // code page, and version AC1021 means UTF-8, where "é" becomes "?" for want of a Korean
    // equivalent. \M+3 carries two bytes of code page 949, here 0xB5 0xB5. Codes that are null,
    // cut short or not hexadecimal stay as written. In the last case %%U vanishes, %%065 is the
    // character 65, "^ " is a plain caret and ^J becomes a space, while the unknown %%x and the %%
    // at the end remain.
    const Case cases[] = {
        {"", korean, "도로"_kr},
        {"\xEF\xBB\xBF" + western, "도로", "도로"_kr},
        {Section("HEADER", "9|$ACADVER|1|AC1021|"), "도\\U+B85C é", "도로 ?"_kr},
        {"", "\\M+3B5B5\\U+0000\\U+12G4\\U+12", "도\\U+0000\\U+12G4\\U+12"_kr},
        {"", " %%U30%%D %%c5%%% %%065 %%x 2^ 3^J%%", " 30° Ø5% A %%x 2^3 %%"_kr},
    };
    for (const Case& c : cases) {
        const std::string text = "0|TEXT|10|0|20|0|40|1|1|" + c.bytes + "|";
        EXPECT_EQ(ReadOne<CObText>(c.start + WithEntities(text)).m_strText, c.expected);
    }
}

/// A header that declares code page 1252.
const std::string kWestern = Section("HEADER", "9|$DWGCODEPAGE|3|ANSI_1252|");

/// A file of a line on the layer, and of a text for each of the texts.
std::string TextsOnLayer(const std::string& layer, const std::vector<std::string>& texts) {
    // The line comes first, so text number i is entity i + 1.
    std::string entities = "0|LINE|8|" + layer + "|10|1|20|2|11|3|21|4|";
    for (const std::string& text : texts) entities += "0|TEXT|10|0|20|0|40|1|1|" + text + "|";
    return WithEntities(entities);
}

// Some byte strings are split in two because a hex escape takes in every hex digit that follows:
// "\xDFe" would be one number and not "ß" and "e".
TEST_F(DxfIn, TakesAFileDeclaredWesternAsKoreanOnlyWhenAllItsTextIsKorean) {
    // In code page 1252. The bytes of "ö" and "ß", "ç" and "ã", "°" and "C", "œ" and "u" pair up
    // into characters of code page 949, but not those of every word.
    const std::vector<std::string> western = {
        "Gr\xF6\xDF"
        "e",
        "informa\xE7\xE3o",
        "20\xB0"
        "C",
        "c\x9C"
        "ur",
        "Ma\xDF"
        "stab \xB1"
        "5",
        "\xD8resund \x93\xC6\x94 \x80",
        "d\xE9"
        "clivit\xE9",
    };
    const std::vector<CString> westernTexts = {
        "Größe"_kr,      "informação"_kr,    "20°C"_kr,      "cœur"_kr,
        "Maßstab ±5"_kr, "Øresund “Æ” €"_kr, "déclivité"_kr,
    };
    // In code page 949, with syllables whose second byte is a letter or a digit: 햏 is 0xC1 0x64,
    // 똠 0x8C 0x63.
    const std::vector<CString> korean = {"햏햏"_kr, "도로_똠"_kr, "똠1"_kr, "교량 A1"_kr};
    std::vector<std::string> koreanBytes;
    // View gives the bytes in code page 949, which is how such a text stands in a file.
    for (const CString& text : korean) koreanBytes.emplace_back(text.View());

    const auto expectTexts = [&](const std::string& file, const std::vector<CString>& expected) {
        ASSERT_EQ(Read(file), 1);
        ASSERT_EQ(m_drawing.GetObjects().size(), expected.size() + 1);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(test::EntityAt<CObText>(m_drawing, i + 1).m_strText, expected[i]) << i;
        }
    };
    expectTexts(kWestern + TextsOnLayer("0", western), westernTexts);
    expectTexts(kWestern + TextsOnLayer("0", koreanBytes), korean);
    // One word decides for the file, also in a layer name: "ö" and "h" make no character.
    expectTexts(kWestern + TextsOnLayer("H\xF6he", {western[0]}), {"Größe"_kr});
    EXPECT_EQ(test::EntityAt<CObLine>(m_drawing, 0).GetsLayer(), "Höhe"_kr);
    // A lone 0xB1 at the end of a name is only half a Korean character, so the whole file is
    // Western and the bytes 0x8C 0x63 in the text become "Œ" and "c".
    expectTexts(kWestern + TextsOnLayer("\xB1", {koreanBytes[2]}), {"Œc1"_kr});
    // And where every one pairs up, a Western word is read as Korean too.
    expectTexts(kWestern + TextsOnLayer(koreanBytes[0], {koreanBytes[2], western[0]}),
                {"똠1"_kr, "Gr秤e"_kr});
    EXPECT_EQ(test::EntityAt<CObLine>(m_drawing, 0).GetsLayer(), "햏햏"_kr);

    // Other files are read in code page 949 as they stand.
    expectTexts(TextsOnLayer("0", koreanBytes), korean);
}

/// The file with its line ends, "|", in the forms that `endAt` gives for their numbers.
std::string WithLineEnds(const std::string& file, auto endAt) {
    // Line ends are numbered from 0, so a caller can single out one of them.
    std::string ended;
    std::size_t number = 0;
    for (const char c : file) ended += c == '|' ? std::string(endAt(number++)) : std::string(1, c);
    return ended;
}

TEST_F(DxfIn, TakesCarriageReturnsAndLineFeedsInAnyMix) {
    const std::string road("도로"_kr.View());
    // Neither this file nor the faulty one has an empty line. Around an empty line, the "\r" of
    // one end and the "\n" of the next would meet and read as a single line end.
    const std::string file =
        kWestern + Section("TABLES", "0|TABLE|2|LAYER|0|LAYER|2|" + road + "|62|3|0|ENDTAB|") +
        WithEntities("0|LINE|8|" + road + "|10|1|20|2|11|3|21|4|0|ARC|10|5|20|6|40|7|50|10|51|80|" +
                     "0|TEXT|10|0|20|0|40|1|1|" + std::string("똠1"_kr.View()) + "|999|a comment|");
    const std::string faulty = WithEntities(kLine + "0|POINT|10|1|20|2,5|");
    ASSERT_EQ(Read(file), 1);
    // The reading with line feeds alone is the measure: all other forms must give the same drawing
    // byte for byte.
    const std::string expected = test::BytesOf(m_drawing);
    ASSERT_EQ(m_drawing.GetObjects().size(), 3U);
    ASSERT_EQ(m_drawing.FindLayer(CString(road))->m_nColor, 3);

    const auto expectRead = [&](auto endAt, const std::string& mix) {
        ASSERT_EQ(m_drawing.DxfIn(m_folder.Write("끝.dxf", WithLineEnds(file, endAt)), nullptr), 1)
            << mix;
        EXPECT_EQ(test::BytesOf(m_drawing), expected) << mix;
        EXPECT_EQ(m_drawing.DxfIn(m_folder.Write("끝.dxf", WithLineEnds(faulty, endAt)), nullptr),
                  0);
        EXPECT_THAT(ToUtf8(m_ui.Messages().back().text), HasSubstr("\n22번째 줄")) << mix;
    };
    // Every line end in one form but one, at each place in turn. Carriage returns written twice
    // before a line feed make one line end.
    const struct {
        const char *usual, *odd;
    } mixes[] = {{"\r", "\n"}, {"\n", "\r\n"}, {"\r\n", "\r"}, {"\r\r\n", "\r"}};
    // The faulty file has fewer line ends than this, so for the later places it is simply read in
    // the usual form.
    const auto ends = static_cast<std::size_t>(std::ranges::count(file, '|'));
    for (const auto& mix : mixes) {
        for (std::size_t place = 0; place < ends; ++place) {
            expectRead([&](std::size_t i) { return i == place ? mix.odd : mix.usual; },
                       "odd at " + std::to_string(place));
        }
    }
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        expectRead(
            [&](std::size_t) {
                return std::array{"\r", "\n", "\r\n"}[random() % 3];
            },
            "round " + std::to_string(round));
    }
}

TEST_F(DxfIn, PlacesAlignedAndMirroredTexts) {
    struct Case {
        std::string groups;
        CDPoint at;
        double angle;
        long align;
    };
    // Texts are stored by their baseline, so a vertical alignment becomes a shift: 6 down from the
    // top, 3 from the middle, 2 up from the bottom. At 90 degrees the shift from the top runs
    // along x, giving 26. The second point counts only with an alignment, and the alignment only
    // with a second point. Code 3 centres the text between both points. A mirrored text is stored
    // readable with start and end exchanged, an upside-down one is also turned by 180 degrees, and
    // two mirrorings cancel out, as in the last two cases.
    const Case cases[] = {
        {"11|0|21|0|", {1, 2}, 0, kAlignStart},
        {"72|2|", {1, 2}, 0, kAlignStart},
        {"72|2|73|3|50|90|11|20|21|30|", {26, 30}, 90, kAlignEnd},
        {"73|1|11|20|21|30|", {20, 32}, 0, kAlignStart},
        {"72|4|11|20|21|30|", {20, 27}, 0, kAlignMiddle},
        {"72|3|11|1|21|-8|", {1, -3}, 270, kAlignMiddle},
        {"71|2|", {1, 2}, 0, kAlignEnd},
        {"71|4|", {1, 2}, 180, kAlignEnd},
        {"71|2|230|-1|", {-1, 2}, 0, kAlignStart},
        {"72|2|73|3|11|20|21|30|230|-1|", {-20, 24}, 0, kAlignStart},
    };
    for (const Case& c : cases) {
        const auto& text = ReadOne<CObText>(WithEntities("0|TEXT|1|A|10|1|20|2|40|6|" + c.groups));
        EXPECT_THAT(test::Plan(text.m_xyzPoint), IsNear(c.at, 1e-12)) << c.groups;
        EXPECT_NEAR(text.m_style.angle, c.angle, 1e-12) << c.groups;
        EXPECT_EQ(text.m_style.alignHorz, c.align) << c.groups;
    }
}

TEST_F(DxfIn, BringsTheAnglesOfAnArcIntoOneTurn) {
    struct Case {
        std::string groups;
        double start, sweep;
    };
    // The start is brought into 0 to 360 and the sweep runs counter-clockwise: from -30 to 390 is
    // 330 over 60. Angles a full turn apart make a whole circle, not an empty arc, even where
    // 152.2 rounds. A direction that points down mirrors the arc, so 350 to 20 starts at 180 - 20
    // = 160. That direction may be of any length and slightly off, and a zero one counts as
    // upright.
    const Case cases[] = {
        {"50|-30|51|390|", 330, 60},
        {"50|270|51|0|", 270, 90},
        {"50|152.2|51|512.2|", 152.2, 360},
        {"50|350|51|20|230|-1|", 160, 30},
        {"50|10|51|20|210|1e-12|220|0|230|-3|", 160, 10},
        {"50|10|51|20|210|0|220|0|230|0|", 10, 10},
    };
    for (const Case& c : cases) {
        const auto& arc = ReadOne<CObArc>(WithEntities("0|ARC|10|0|20|0|40|1|" + c.groups));
        EXPECT_EQ(arc.m_dAngStt, c.start) << c.groups;
        EXPECT_EQ(arc.m_dAngSweep, c.sweep) << c.groups;
    }
}

TEST_F(DxfIn, KeepsTheHeightsThatAFlatPolylineHasInItsVertices) {
    const auto& polyLine = ReadOne<CObPolyLine>(
        WithEntities("0|POLYLINE|10|0|20|0|30|0|0|VERTEX|10|1|20|2|30|55|0|SEQEND|"));
    EXPECT_EQ(polyLine.m_arrVertex[0].z, 55);
}

TEST_F(DxfIn, PassesOverEmptyAndInvisibleEntities) {
    // None of these is a fault, so the read succeeds with an empty drawing: an arc from 45 to 45,
    // a circle of radius 0, polylines without vertices and a line marked invisible by group 60.
    EXPECT_EQ(Read(WithEntities("0|ARC|10|0|20|0|40|1|50|45|51|45|0|CIRCLE|10|0|20|0|40|0|"
                                "0|LWPOLYLINE|90|0|0|POLYLINE|0|SEQEND|" +
                                kLine + "60|1|")),
              1);
    EXPECT_THAT(m_drawing.GetObjects(), IsEmpty());
}

TEST_F(DxfIn, MatchesLayersWhateverTheirCase) {
    const std::string layers =
        "0|TABLE|2|LAYER|0|LAYER|2|Road|70|1|62|4|0|LAYER|2|0|62|2|0|ENDTAB|";
    const auto& line =
        ReadOne<CObLine>(Section("TABLES", layers) + WithEntities(kLine + "62|30|420|16744464|"));
    // The line says "road" but takes the spelling of the table, and no third layer is added.
    EXPECT_EQ(line.GetsLayer(), "Road");
    EXPECT_EQ(line.m_nColor, kColorRgb);
    // Group 420 wins over 62. Its value 16744464 is 0xFF8010 with red on top, while the stored
    // number has blue on top, hence 0x1080FF.
    EXPECT_EQ(line.m_dwRgb, 0x1080FFu);
    EXPECT_EQ(m_drawing.GetLayerArray()->GetCount(), 2);
    EXPECT_EQ(m_drawing.FindLayer("0")->m_nColor, 2);
    EXPECT_FALSE(m_drawing.FindLayer("Road")->m_bVisible) << "it is frozen";
}

TEST_F(DxfIn, NamesTheLineOfAFaultAndChangesNothing) {
    struct Case {
        std::string file;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"", 1, "끝났습니다"},
        {"Binary DXF\r|\x1A\0\0SECTION"s, 2, "ASCII"},
        {"1|2|3|4|", 1, "DXF 파일이 아닙니다"},
        {kLine + "0|EOF|", 2, "SECTION"},
        {"0|SECTION|2|ENTITIES|" + kLine + "0|EOF|", 18, "ENDSEC"},
        {WithEntities(kLine + "0|POINT|10|1|2.5|"), 21, "그룹 코드"},
        {WithEntities(kLine + "0|POINT|10|1|20|2,5|"), 22, "숫자"},
        {WithEntities("0|POINT|10|1|20|nan|"), 10, "숫자"},
        {WithEntities("0|POINT|10|1e999|20|0|"), 8, "숫자"},
        {WithEntities("0|POINT|10||20|0|"), 8, "숫자"},
        {WithEntities(kLine + "62|1.5|"), 18, "정수"},
        {WithEntities(kLine + "62|1e300|"), 18, "정수"},
        {WithEntities(kLine + "60|-2147483649|"), 18, "정수"},
        {WithEntities(kLine + "420|4294967296|"), 18, "정수"},
        {WithEntities("0|TEXT|10|1|20|2|40|1|72|2.5|11|1|21|2|"), 14, "정수"},
        {WithEntities("0|LINE|10|1|20|2|11|3|"), 6, "LINE에 그룹 코드 21"},
        {WithEntities("0|CIRCLE|10|1|20|2|40|-3|"), 12, "반지름"},
        {WithEntities("0|LWPOLYLINE|90|2000000000|10|1|20|2|"), 6, "개수"},
        {WithEntities("0|LWPOLYLINE|10|1|10|3|20|4|"), 10, "짝"},
        {WithEntities("0|POLYLINE|0|VERTEX|10|1|20|2|" + kLine), 14, "SEQEND"},
    };
    m_drawing.Circle(1, 2, 3, FALSE, 0);
    // The whole drawing is kept as bytes, so that a layer, setting or entity taken over from a
    // refused file shows up in the comparison below.
    const std::string before = test::BytesOf(m_drawing);
    for (const Case& c : cases) {
        // Each refused file must have left a message, so the test stops here if one was read after
        // all, before back() gives an older message.
        ASSERT_EQ(Read(c.file), 0) << c.file;
        const std::string message = ToUtf8(m_ui.Messages().back().text);
        EXPECT_THAT(message, HasSubstr("도면.dxf\n" + std::to_string(c.line) + "번째 줄"))
            << c.file;
        EXPECT_THAT(message, HasSubstr(c.says)) << c.file;
    }
    EXPECT_THAT(m_ui.Messages(), SizeIs(std::size(cases)));
    EXPECT_EQ(test::BytesOf(m_drawing), before);
    EXPECT_EQ(m_drawing.FindLayer("road"), nullptr);
}

TEST_F(DxfIn, RefusesAMissingFileAndOneCutOffAnywhere) {
    CStringArray messages;
    // With an array given, the message goes there and the user sees nothing.
    EXPECT_EQ(m_drawing.DxfIn(m_folder.Path("missing.dxf"), &messages), 0);
    EXPECT_THAT(ToUtf8(messages[0]), HasSubstr("missing.dxf\n파일이 없습니다"));
    EXPECT_THAT(m_ui.Messages(), IsEmpty());

    const std::string file = WithEntities(kLine + "0|POLYLINE|0|VERTEX|10|1|20|2|0|SEQEND|");
    for (std::size_t size = 0; size < file.size(); ++size) {
        // Only the very last line end may be missing. Any shorter piece, even one that ends in
        // "EO", is refused and not read in part.
        EXPECT_EQ(Read(file.substr(0, size)), size == file.size() - 1) << size;
    }
}

}  // namespace
}  // namespace kavrel
