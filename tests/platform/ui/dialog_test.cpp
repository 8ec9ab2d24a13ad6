/*
 * Runs dialogs, file choosers and template lookups without a screen, with a ScriptedBackend
 * answering in place of the user. RunWith registers one script for the sample templates and then
 * enters DoModal; while that call lasts, the script acts on the controls through a DialogUser. The
 * expectations after it look at the result and at the dialog's members. A backend serves the calls
 * made during its lifetime, so the test of running without one creates none.
 */
#include <gmock/gmock.h>

#include "kavrel/platform/ui/scripted_backend.h"

#include "support/sample_dialog.h"

namespace kavrel {
namespace {

using test::SampleDialog;
using testing::ElementsAre;

// The dialog's own template id decides which of the two registrations applies, so a test can pass
// either kind of dialog. The backend ends with this call and its script with it.
int RunWith(SampleDialog& dialog, const ScriptedBackend::Script& script) {
    ScriptedBackend ui;
    ui.AnswerDialog(SampleDialog::kTemplate, script);
    ui.AnswerDialog(SampleDialog::kTemplateWithoutDefault, script);
    return dialog.DoModal();
}

// Moves the unit from entry 0 to entry 1, which lets a caller tell from dialog.unit alone whether
// the controls were taken over.
void FillIn(DialogUser& user) {
    user.Type(SampleDialog::kPath, "도로.txt"_kr);
    user.SetCheck(SampleDialog::kReverse, true);
    user.Choose(SampleDialog::kUnit, "M");
    user.Choose(SampleDialog::kLayers, "ROAD");
}

TEST(Dialog, ShowsItsMembersAndTakesTheControlsOnOk) {
    SampleDialog dialog;
    dialog.path = "start";
    const int result = RunWith(dialog, [](DialogUser& user) {
        EXPECT_EQ(user.Dialog().GetWindowText(), "보기 대화 상자"_kr);
        EXPECT_EQ(user.Get(SampleDialog::kPath).GetWindowText(), "start");
        EXPECT_EQ(user.Get<CButton>(SampleDialog::kHidden).GetCheck(), 1);
        // The expected order ignores case: in byte order "ROAD" would come before "cl".
        EXPECT_THAT(user.Get<CListBox>(SampleDialog::kLayers).GetItems(),
                    ElementsAre("0", "cl", "ROAD", "중심선"_kr));
        FillIn(user);
        user.Press(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.path, "도로.txt"_kr);
    EXPECT_EQ(dialog.reverse, TRUE);
    EXPECT_EQ(dialog.unit, 1);
    EXPECT_EQ(dialog.chosenLayer, "ROAD");
    // Once the dialog has ended, the control member has no window any more, while the plain values
    // taken on OK stay.
    EXPECT_EQ(dialog.layers.GetSafeHwnd(), nullptr);
}

TEST(Dialog, EveryWayOfEndingGivesItsResult) {
    // The third script does nothing: a script that returns with the dialog still open gives
    // IDCANCEL and does not hang. The last case gets IDOK from Enter although its template differs
    // in the default button.
    const struct {
        UINT templateId;
        ScriptedBackend::Script end;
        int result;
    } cases[] = {
        {SampleDialog::kTemplate, [](DialogUser& user) { user.Press(IDCANCEL); }, IDCANCEL},
        {SampleDialog::kTemplate, &DialogUser::PressEscape, IDCANCEL},
        {SampleDialog::kTemplate, [](DialogUser&) {}, IDCANCEL},
        {SampleDialog::kTemplate, &DialogUser::PressEnter, IDOK},
        {SampleDialog::kTemplateWithoutDefault, &DialogUser::PressEnter, IDOK},
    };
    for (const auto& way : cases) {
        SampleDialog dialog(way.templateId);
        const int result = RunWith(dialog, [&](DialogUser& user) {
            FillIn(user);
            way.end(user);
        });
        EXPECT_EQ(result, way.result);
        // The controls are filled in before either ending, so 0 after IDCANCEL shows that only OK
        // carries them into the members.
        EXPECT_EQ(dialog.unit, way.result == IDOK ? 1 : 0);
    }
}

TEST(Dialog, DoesNotBlockWithoutABackendOrATemplate) {
    EXPECT_EQ(SampleDialog().DoModal(), IDCANCEL);
    // The result -1 keeps a dialog that could not be made apart from one that was merely
    // cancelled.
    EXPECT_EQ(CDialog(SampleDialog::kTemplate).DoModal(), -1);
    EXPECT_EQ(CFileDialog(TRUE).DoModal(), IDCANCEL);
    // With nobody to show it to, the message goes to stderr with a line break added, in the
    // encoding of the plain literal and not of the _kr text.
    testing::internal::CaptureStderr();
    EXPECT_EQ(AfxMessageBox("없습니다"_kr), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "없습니다\n");
}

TEST(Dialog, AnExceptionFromAHandlerClosesItAndItRunsAgainAfresh) {
    SampleDialog dialog;
    dialog.onRun = [] { AfxThrowArchiveException(CArchiveException::endOfFile); };
    EXPECT_THROW(RunWith(dialog, [](DialogUser& user) { user.Press(SampleDialog::kRun); }),
                 CArchiveException);
    // The exception passed through the script and DoModal, and the window must be gone by the time
    // it arrives here.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);

    EXPECT_EQ(RunWith(dialog, &DialogUser::PressEnter), IDOK);
    // The list still reports its items after the dialog has ended. Four and not eight shows that
    // the second run filled it anew instead of adding to the first run's items.
    EXPECT_EQ(dialog.layers.GetCount(), 4);
}

TEST(Dialog, AScriptCanDoOnlyWhatAUserCan) {
    SampleDialog dialog;
    dialog.onInit = [&] { dialog.GetDlgItem(IDOK)->EnableWindow(FALSE); };
    RunWith(dialog, [](DialogUser& user) {
        // Each refusal has its own cause: an id with no control, a disabled button, a hidden check
        // box, a button that is no check box, a list that takes no typing, and a text that is not
        // among the choices.
        EXPECT_THROW(user.Press(12345), CInvalidArgException);
        EXPECT_THROW(user.Press(IDOK), CInvalidArgException);
        EXPECT_THROW(user.SetCheck(SampleDialog::kHidden, false), CInvalidArgException);
        EXPECT_THROW(user.SetCheck(SampleDialog::kRun, true), CInvalidArgException);
        EXPECT_THROW(user.Type(SampleDialog::kLog, "x"), CInvalidArgException);
        EXPECT_THROW(user.Choose(SampleDialog::kUnit, "KM"), CInvalidArgException);
        // Enter with OK disabled does nothing and does not throw, unlike Press, so the dialog is
        // still open for Escape. After that even kRun refuses, as the dialog has ended.
        user.PressEnter();
        EXPECT_FALSE(user.Dialog().HasEnded());
        user.PressEscape();
        EXPECT_THROW(user.Press(SampleDialog::kRun), CInvalidArgException);
    });
}

TEST(Dialog, ASortedListKeepsItsSelectedItem) {
    CListBox list;
    list.Create("", LBS_SORT, CRect());
    // "m" is selected at index 0, "z" goes in after it at 1, and "A" goes in before it at 0. That
    // pushes "m" to 1, and the selection has to move along. Three items have the indices 0 to 2,
    // so selecting 3 fails.
    list.SetCurSel(list.AddString("m"));
    EXPECT_EQ(list.AddString("z"), 1);
    EXPECT_EQ(list.AddString("A"), 0);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.SetCurSel(3), LB_ERR);
}

TEST(Module, TheNewestIsSearchedFirstAndASystemModuleLast) {
    // All three share the id 7, so the address that the search returns tells which module won.
    static constexpr DialogTemplate kDialogs[3][1] = {{{7, "old", 1, 1, "", 9, {}}},
                                                      {{7, "new", 1, 1, "", 9, {}}},
                                                      {{7, "system", 1, 1, "", 9, {}}}};
    static constexpr ModuleResources kModules[] = {{kDialogs[0]}, {kDialogs[1]}, {kDialogs[2]}};
    {
        const test::ScopedModule older(kModules[0]);
        {
            const test::ScopedModule newer(kModules[1]);
            const test::ScopedModule system(kModules[2], TRUE);
            // The system module was added last and still loses to the newer one.
            EXPECT_EQ(AfxFindDialogTemplate(7), kDialogs[1]);
        }
        // The inner scope has withdrawn its two modules, which leaves the older one to be found.
        EXPECT_EQ(AfxFindDialogTemplate(7), kDialogs[0]);
    }
    EXPECT_EQ(AfxFindDialogTemplate(7), nullptr);

    AFX_EXTENSION_MODULE state;
    EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
}

TEST(FileDialog, PassesItsFiltersAndForgetsThePathWhenCancelled) {
    ScriptedBackend ui;
    // One answer serves one run: the first DoModal uses it up, and the second finds none and
    // counts as cancelled.
    ui.AnswerPath("/data/plan.txt");
    CFileDialog dialog(TRUE, "*.txt;*.prn;*.*", nullptr, 6,
                       "평면(*.txt,*.prt)|*.txt;*.prt|전체(*.*)|*.*||"_kr, nullptr);
    dialog.SetTitle("Plan");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), "/data/plan.txt");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "");

    const FileRequest& request = ui.FileRequests().at(0);
    EXPECT_EQ(request.title, "Plan");
    // Of the pattern list "*.txt;*.prn;*.*" only the first entry counts, without its "*.".
    EXPECT_EQ(request.defaultExtension, "txt");
    // The filter text alternates label and patterns between bars and ends with two of them;
    // semicolons split the patterns of one label.
    EXPECT_THAT(request.filters, ElementsAre(FileFilter{"평면(*.txt,*.prt)"_kr, {"*.txt", "*.prt"}},
                                             FileFilter{"전체(*.*)"_kr, {"*.*"}}));
}

}  // namespace
}  // namespace kavrel
