// The input is a DXF file. It is chained into alignments and taken as a terrain. The lowest bits of
// its size choose the options of the import.

#include "kavrel/lineset/dxf/layer_dialog.h"
#include "kavrel/lineset/dxf/reader_dialog.h"
#include "kavrel/platform/ui/scripted_backend.h"

#include "fuzz/support/harness.h"
#include "fuzz/support/tours.h"

namespace kavrel::fuzz {
namespace {

void ImportAlignments(ScriptedBackend& ui, const CString& path, std::size_t options) {
    using Reader = CReadLineOnDxfDlg;
    // The answers have to be in place before DoModal below, which runs the dialogs they serve.
    ui.AnswerPath(path);
    ui.AnswerDialog(CSelectLayerDlg::IDD, [&](DialogUser& user) {
        // Either bit ticks the box, so sizes 8, 16 and 24 do and size 7 doesn't.
        user.SetCheck(CSelectLayerDlg::kAllCheck, (options & 0b11000) != 0);
        user.Press(IDOK);
    });
    ui.AnswerDialog(Reader::IDD, [&](DialogUser& user) {
        user.Press(Reader::kReadButton);
        // Size 5 is 0b00101: metres, not reversed, curve ends removed.
        user.Choose(Reader::kUnitCombo, (options & 0b001) != 0 ? "M" : "MM");
        user.SetCheck(Reader::kReverseCheck, (options & 0b010) != 0);
        user.SetCheck(Reader::kRemoveCurveEndsCheck, (options & 0b100) != 0);
        user.Press(IDOK);
    });
    CLineInfoApp set;
    Reader(&set).DoModal();

    set.DeleteLineInfo(0);
    // With a single line left, both entries are that line, and it is set valid twice.
    for (CLineInfo* line : {set.GetLine(0), set.GetLine(set.GetLinesu() - 1)}) {
        line->SetValidLineInuptData(TRUE);
    }
    Tour(set);
}

void MakeTerrain(CSketra& drawing) {
    CMapManage terrain;
    terrain.MakePointArray(&drawing, ETT_POINT, "", TRUE);
    terrain.ReadTrianglePoint(&drawing, ETT_POLYLINE, "", FALSE, 0);
    terrain.MakeGridLine(drawing.GetExtRect());
    terrain.DoInterpolation();
    Tour(terrain);
}

}  // namespace

void Run(std::string_view input) {
    ScriptedBackend ui;
    const CString path = ScratchFile("input.dxf", input);
    CSketra drawing;
    if (!drawing.DxfIn(path, nullptr)) return;
    // The count is dropped: the call is there to trace every entity of the drawing.
    CountShapes(drawing);
    // The terrain is made from the loaded drawing, while the import reads the file again by its
    // path.
    MakeTerrain(drawing);
    ImportAlignments(ui, path, input.size());
}

}  // namespace kavrel::fuzz
