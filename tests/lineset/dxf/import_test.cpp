#include <gmock/gmock.h>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/lineset/dxf/layer_dialog.h"
#include "kavrel/lineset/dxf/reader_dialog.h"
#include "kavrel/platform/ui/scripted_backend.h"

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

    ScriptedBackend ui;
    CLineInfoApp set;
    Reader dialog{&set};
};

TEST_F(DxfImport, TurnsTheChosenLayerIntoAnAlignmentWithTheChosenOptions) {
    const int result = Run([&](DialogUser& user) {
        Read(user, ChooseAll);
        Read(user, ChooseCentreLine);
        user.Press(Reader::kReadButton);  // cancelled
        EXPECT_EQ(ObjectsInPreview(), 6);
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
    EXPECT_EQ(set.GetLine(2)->GetQtyIp(), 7);
}

TEST_F(DxfImport, CancellingAddsNothing) {
    Run([&](DialogUser& user) {
        Read(user, ChooseAll);
        user.Press(IDCANCEL);
    });
    EXPECT_EQ(set.GetLinesu(), 1);
}

TEST(LayerDialog, OffersSortedNamesAndKeepsTheSelectionButNotAllOnCancel) {
    ScriptedBackend ui;
    Layers empty;
    empty.DoModal();
    EXPECT_EQ(empty.m_strLayer, "");

    Layers layers;
    for (const char* name : {"ROAD", "CL", "0"}) layers.m_arrLayer.Add(name);
    ui.AnswerDialog(Layers::IDD, [&](DialogUser& user) {
        EXPECT_THAT(layers.m_listLayer.GetItems(), ElementsAre("0", "CL", "ROAD"));
        EXPECT_EQ(layers.m_strLayer, "0");
        user.Choose(Layers::kLayerList, "ROAD");
        user.SetCheck(Layers::kAllCheck, true);
        user.PressEscape();
    });
    EXPECT_EQ(layers.DoModal(), IDCANCEL);
    EXPECT_EQ(layers.m_strLayer, "ROAD");
    EXPECT_FALSE(layers.m_bAll);
}

}  // namespace
}  // namespace kavrel
