// The input is the plan, the profile and the ground file of a Road Project design.

#include "kavrel/lineset/road_project/import_dialog.h"
#include "kavrel/platform/ui/scripted_backend.h"

#include "fuzz/support/harness.h"
#include "fuzz/support/tours.h"

namespace kavrel::fuzz {

void Run(std::string_view input) {
    using Dialog = CImportRoadProjectDlg;
    ScriptedBackend ui;
    ui.AnswerDialog(Dialog::IDD, [&](DialogUser& user) {
        user.Type(Dialog::kPlanEdit, ScratchFile("plan.txt", NextFile(input)));
        user.Type(Dialog::kProfileEdit, ScratchFile("profile.txt", NextFile(input)));
        user.Type(Dialog::kGroundEdit, ScratchFile("ground.txt", input));
        user.Press(Dialog::kImportButton);
    });
    CLineInfoApp set;
    if (set.ImportRP()) Tour(set);
}

}  // namespace kavrel::fuzz
