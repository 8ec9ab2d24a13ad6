/*
 * Drives the DXF import dialog through a scripted user interface and checks which alignments end
 * up in the set. Answers for the file picker, the layer dialog and the reader dialog are queued
 * before the call that needs them, and are used up while DoModal runs. The fixture tests read
 * road.dxf, while the DxfFile tests write small drawings of their own and send them through
 * ImportAll. A new set already holds alignment zero, so GetLinesu is one more than the number of
 * imported alignments.
 */
#include <gmock/gmock.h>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/lineset/dxf/layer_dialog.h"
#include "kavrel/lineset/dxf/reader_dialog.h"
#include "kavrel/platform/ui/scripted_backend.h"

#include "support/files.h"
#include "support/imports.h"

// The drawing is in metres. Its layer "중심선" has a text and a chain: a line, a left arc of 60
// degrees, a line, a right arc of 100 degrees and a line. Its layer "BORDER" has one line.

namespace kavrel {
namespace {

using Reader = CReadLineOnDxfDlg;
using Layers = CSelectLayerDlg;
using testing::ElementsAre;

class DxfImport : public testing::Test {
protected:
    // Both answers have to be queued before the press, because the button asks for the path and
    // then for the layer while Press is still running.
    void Read(DialogUser& user, ScriptedBackend::Script chooseLayer) {
        ui.AnswerPath(test::ImportFixture("road.dxf"));
        ui.AnswerDialog(Layers::IDD, std::move(chooseLayer));
        user.Press(Reader::kReadButton);
    }

    int Run(ScriptedBackend::Script script) {
        ui.AnswerDialog(Reader::IDD, std::move(script));
        return dialog.DoModal();
    }

    int ObjectsInPreview() { return dialog.m_view.GetSketra()->GetObjectMap()->GetCount(); }

    static void ChooseCentreLine(DialogUser& user) {
        user.Choose(Layers::kLayerList, "중심선"_kr);
        user.Press(IDOK);
    }

    static void ChooseAll(DialogUser& user) {
        user.SetCheck(Layers::kAllCheck, true);
        user.Press(IDOK);
    }

    // The dialog is given a pointer to the set, so the set is declared before it and outlives it.
    ScriptedBackend ui;
    CLineInfoApp set;
    Reader dialog{&set};
};

TEST_F(DxfImport, TurnsTheChosenLayerIntoAnAlignmentWithTheChosenOptions) {
    const int result = Run([&](DialogUser& user) {
        Read(user, ChooseAll);
        // A second read replaces the preview. The 6 objects expected below are the text and the
        // five parts of the chain, not these added to the 7 of the first read, and the cancelled
        // third read leaves them in place.
        Read(user, ChooseCentreLine);
        user.Press(Reader::kReadButton);  // cancelled
        EXPECT_EQ(ObjectsInPreview(), 6);
        // In metres the factor is 1000: the end of the chain at x 235,000 becomes 235,000,000 in
        // the rows below.
        user.Choose(Reader::kUnitCombo, "M");
        user.SetCheck(Reader::kReverseCheck, true);
        user.SetCheck(Reader::kRemoveCurveEndsCheck, true);
        user.PressEnter();
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(set.GetLinesu(), 2);
    CLineInfo& line = *set.GetLine(1);
    EXPECT_EQ(line.GetNameLineEach(), "ImportLine_1");
    EXPECT_FALSE(line.IsValidLineInuptData());
    // The rows are BP, three IPs and EP. The 100 degree arc is shared by the two IPs of radius
    // 200,000, where the direction turns by about 10 and 90 degrees, and the 60 degree arc needs
    // one IP. The longer arc comes first because the direction is reversed.
    test::ExpectRowsNear(test::PlanRows(line),
                         {{236'028'081.335, 412'172'415.797, 0},
                          {235'823'166.183, 412'344'360.025, 200'000},
                          {235'634'807.621, 412'453'108.891, 200'000},
                          {235'373'205.081, 412'000'000, 300'000},
                          {235'000'000, 412'000'000, 0}},
                         0.01);
}

TEST_F(DxfImport, AllLayersInMillimetresKeepTheirAnglePoints) {
    Run([&](DialogUser& user) {
        Read(user, ChooseAll);
        EXPECT_EQ(ObjectsInPreview(), 7);
        user.Press(IDOK);
    });
    ASSERT_EQ(set.GetLinesu(), 3);
    test::ExpectRowsNear(test::PlanRows(*set.GetLine(1)),
                         {{234'950, 411'900, 0}, {236'150, 411'900, 0}});
    // The box for removing curve ends is not ticked here, so the chain gives 7 IPs instead of the
    // 3 between BP and EP in the test above.
    EXPECT_EQ(set.GetLine(2)->GetQtyIp(), 7);
}

TEST_F(DxfImport, CancellingAddsNothing) {
    Run([&](DialogUser& user) {
        Read(user, ChooseAll);
        user.Press(IDCANCEL);
    });
    EXPECT_EQ(set.GetLinesu(), 1);
}

/// A DXF file of these entities, each a list of group codes and values.
std::string DxfOf(const std::vector<std::string>& entities) {
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (const std::string& entity : entities) text += entity;
    return text + "0\nENDSEC\n0\nEOF\n";
}

/// The number of alignments that all layers of the file give, and the messages.
std::pair<long, std::vector<CString>> ImportAll(const std::string& dxf, const char* unit) {
    const test::TemporaryFolder folder;
    ScriptedBackend ui;
    CLineInfoApp set;
    CReadLineOnDxfDlg dialog(&set);
    ui.AnswerPath(folder.Write("drawing.dxf", dxf));
    ui.AnswerDialog(Layers::IDD, [](DialogUser& user) {
        user.SetCheck(Layers::kAllCheck, true);
        user.Press(IDOK);
    });
    ui.AnswerDialog(Reader::IDD, [&](DialogUser& user) {
        user.Press(Reader::kReadButton);
        user.Choose(Reader::kUnitCombo, unit);
        user.Press(IDOK);
    });
    dialog.DoModal();
    std::vector<CString> messages;
    for (const auto& message : ui.Messages()) messages.push_back(message.text);
    // Alignment zero is taken off the count.
    return {set.GetLinesu() - 1, messages};
}

TEST(DxfFile, AnArcWithSixDecimalsMeetsItsLinesAlsoWhenItIsMirrored) {
    const std::string before = "0\nLINE\n8\n0\n10\n-100000\n20\n0\n11\n0\n21\n0\n";
    const std::string after =
        "0\nLINE\n8\n0\n10\n150559.4642049413\n20\n40516.18983389155\n11\n237054.0675936441\n"
        "21\n90702.67790220531\n";
    // The arc runs from (0, 0) to about (150559.46, 40516.19), where `after` starts. Rounding an
    // angle to six decimals can move that end by 300000 times 0.0000005 degrees, about 0.0026, so
    // joining cannot ask for equal coordinates.
    const std::string arc =
        "0\nARC\n8\n0\n10\n0\n20\n300000\n40\n300000\n50\n270.0\n51\n300.123456\n";
    // Seen from below: x runs the other way, and so do the angles.
    const std::string mirrored =
        "0\nARC\n8\n0\n10\n0\n20\n300000\n40\n300000\n50\n239.876544\n51\n270.000000\n"
        "210\n0\n220\n0\n230\n-1\n";
    // The mirrored angles are 540 minus the plain ones: 540 - 300.123456 = 239.876544, and 270
    // stays 270. The centre has x = 0, so mirroring does not move it.
    for (const std::string& curve : {arc, mirrored}) {
        EXPECT_EQ(ImportAll(DxfOf({before, curve, after}), "MM").first, 1);
        // With the curve last in the file, the chain has to be found from the end points and not
        // from the order of the entities.
        EXPECT_EQ(ImportAll(DxfOf({after, before, curve}), "MM").first, 1);
    }
}

TEST(DxfFile, ALineWhoseMillimetresOverflowGivesAMessageAndNoAlignment) {
    const std::string line = "0\nLINE\n8\n0\n10\n-1e308\n20\n0\n11\n1e308\n21\n0\n";
    const std::string other = "0\nLINE\n8\n0\n10\n0\n20\n5\n11\n10\n21\n5\n";
    // 1e308 metres times 1000 is beyond the largest double, about 1.8e308. The refusal covers the
    // whole import: `other` is not added either, although the last check shows that it imports by
    // itself. The message gives the point in the units of the drawing.
    const auto [metres, refusals] = ImportAll(DxfOf({other, line}), "M");
    EXPECT_EQ(metres, 0);
    ASSERT_EQ(refusals.size(), 1U);
    EXPECT_THAT(ToUtf8(refusals[0]), testing::HasSubstr("(-1e+308, 0)"));
    EXPECT_EQ(ImportAll(DxfOf({other}), "M"), std::pair(1L, std::vector<CString>{}));
}

TEST(LayerDialog, OffersSortedNamesAndKeepsTheSelectionButNotAllOnCancel) {
    ScriptedBackend ui;
    Layers empty;
    empty.DoModal();
    EXPECT_EQ(empty.m_strLayer, "");

    Layers layers;
    // The names go in unsorted. The first one after sorting, "0", is selected when the dialog
    // opens.
    for (const char* name : {"ROAD", "CL", "0"}) layers.m_arrLayer.Add(name);
    ui.AnswerDialog(Layers::IDD, [&](DialogUser& user) {
        EXPECT_THAT(layers.m_listLayer.GetItems(), ElementsAre("0", "CL", "ROAD"));
        EXPECT_EQ(layers.m_strLayer, "0");
        user.Choose(Layers::kLayerList, "ROAD");
        user.SetCheck(Layers::kAllCheck, true);
        user.PressEscape();
    });
    EXPECT_EQ(layers.DoModal(), IDCANCEL);
    // The chosen name stays in m_strLayer after a cancel, so a caller has to go by the result of
    // DoModal.
    EXPECT_EQ(layers.m_strLayer, "ROAD");
    EXPECT_FALSE(layers.m_bAll);
}

}  // namespace
}  // namespace kavrel
