/*
 * Loads, imports, builds and saves sets of alignments, and turns a failure into one line of text
 * that begins with the input's name. Each import first opens or reads its files, then lets a
 * ScriptedBackend work the dialog a user would see, and judges the outcome by the return value,
 * the dialog's lists, its messages or the growth of the set. Build then makes the elements of the
 * alignments and collects their problems. RunDxfDialog scripts nothing itself, so it runs with
 * whatever backend is in place.
 */
#include "host/inputs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace host {
namespace {

using namespace kavrel;

constexpr std::string_view kLineEnds = "\r\n";

// Every part has to be unset. A profile or a ground line alone leaves the valid flag off, so the
// flag by itself would let RunDxfDialog delete such an alignment.
bool IsBlankLine(const CLineInfo& line) {
    return !line.IsValidLineInuptData() && line.GetQtyIp() == 0 && line.m_nVIPsu == 0 &&
           line.GetVEarthLinesu() == 0 && line.m_xyBp == line.m_xyEp;
}

/// Raises the system's reason, which the imports don't tell.
void RequireReadable(const CString& path) {
    CFile(path, CFile::modeRead).Close();
}

/// Refuses a file of no text before an import reads it line by line, without a bound.
void RequireText(const CString& path) try {
    // Only the exception counts here; the text is dropped, and the import reads the file again.
    ReadTextFile(path);
} catch (const CNotTextException& error) {
    Fail(path, Formatted("line %ld: this is no text file", error.m_line));
}

CString MessagesOf(const ScriptedBackend& ui) {
    CString all;
    for (const ScriptedBackend::Message& message : ui.Messages()) all += message.text + "\n";
    return all;
}

/// ImportRP takes whatever its dialog has read, since a user would have seen the result list.
void CheckRoadProject(const CImportRoadProjectDlg& dialog) {
    const CString& plan = dialog.m_strPathPlane;
    for (const CString& line : dialog.m_listResult.GetItems()) {
        if (line.View().starts_with("<ERROR> ")) Fail(plan, line);
    }
    const auto hasPoint = [&](const char* name) {
        return std::ranges::count(dialog.m_listIp, CString(name), &CRpIpData::m_strName) > 0;
    };
    // Each check applies only to a file that was given, so a profile alone passes without a BP or
    // an EP.
    if (!plan.IsEmpty() && !(hasPoint("BP") && hasPoint("EP"))) {
        Fail(plan, "holds no plan with a BP and an EP");
    }
    if (!dialog.m_strPathJongDan.IsEmpty() && dialog.m_listVip.empty()) {
        Fail(dialog.m_strPathJongDan, "holds no profile");
    }
    if (!dialog.m_strPathJiban.IsEmpty() && dialog.m_listEarth.empty()) {
        Fail(dialog.m_strPathJiban, "holds no ground line");
    }
}

}  // namespace

// Joins the pieces of the reason with spaces: for input a.dxf, the reason "a.dxf", line end, "no
// lines" becomes "a.dxf: no lines". A piece is left out only if it equals the whole input.
void Fail(const CString& input, const CString& reason) {
    std::string line = ToSystemPath(input) + ":";
    for (const CString& piece : reason.Tokenize(kLineEnds)) {
        if (piece != input) line += " " + ToUtf8(piece);
    }
    throw InputError(line);
}

// The set is passed as a CLineInfo itself and stands for alignment 0, as it does in RunDxfDialog.
bool IsBlank(const CLineInfoApp& set) {
    return set.GetLinesu() <= 1 && IsBlankLine(set);
}

CString Problem::Line() const {
    return Formatted("alignment %ld: %s", alignment, text);
}

CLineInfoApp LoadSet(const CString& path) try {
    CFile file(path, CFile::modeRead);
    CArchive archive(&file, CArchive::load);
    CLineInfoApp set;
    set.Serialize(archive);
    return set;
} catch (const CArchiveException& error) {
    Fail(path, FromUtf8(error.what()));
}

void SaveSet(CLineInfoApp& set, const CString& path) {
    // The set is serialized into memory first, so a failure while storing leaves the file at the
    // path untouched.
    CMemFile memory;
    CArchive archive(&memory, CArchive::store);
    set.Serialize(archive);
    // Closed before the bytes are taken, so that nothing is still held back in the archive.
    archive.Close();
    WriteWholeFile(path, memory.GetBytes());
}

// The index k is kept in each Problem, and callers use it to find the alignment's source. Two
// lines of text for alignment 2 give two problems, both with alignment 2.
std::vector<Problem> Build(CLineInfoApp& set) {
    std::vector<Problem> problems;
    for (long k = 0; k < set.GetLinesu(); ++k) {
        CLineInfo& line = *set.GetLine(k);
        if (!line.IsValidLineInuptData()) continue;
        CString texts;
        line.SetDataIpLineOne(texts);
        if (!std::isfinite(line.GetStationEpLine())) texts += "\nhas no finite length";
        texts += "\n" + line.GetStringCheckPlaneMsg();
        for (const CString& text : texts.Tokenize(kLineEnds)) problems.push_back({k, text});
    }
    return problems;
}

long RunDxfDialog(CLineInfoApp& set) {
    // The growth of the set tells what the dialog did, not the result of DoModal. If a blank set
    // of 1 grows to 4, alignments 1 to 3 are marked valid and 3 is returned. The blank one is
    // deleted last, since that would shift the indices the loop relies on.
    const long before = set.GetLinesu();
    CReadLineOnDxfDlg(&set).DoModal();
    const long added = set.GetLinesu() - before;
    for (long k = before; k < set.GetLinesu(); ++k) set.GetLine(k)->SetValidLineInuptData(TRUE);
    // Unlike the other imports, this one never fills alignment 0.
    if (added > 0 && IsBlankLine(set)) set.DeleteLineInfo(0);
    return added;
}

void ImportRoadProject(CLineInfoApp& set, const CString& plan, const CString& profile,
                       const CString& ground) {
    using Dialog = CImportRoadProjectDlg;
    for (const CString& path : {plan, profile, ground}) {
        if (!path.IsEmpty()) RequireText(path);
    }
    ScriptedBackend ui;
    // The answers have to be set before ImportRP opens the dialog. The script checks what was read
    // while the dialog still exists, and a refusal leaves ImportRP as an exception.
    ui.AnswerDialog(Dialog::IDD, [&](DialogUser& user) {
        user.Type(Dialog::kPlanEdit, plan);
        user.Type(Dialog::kProfileEdit, profile);
        user.Type(Dialog::kGroundEdit, ground);
        user.Press(Dialog::kImportButton);
        CheckRoadProject(dynamic_cast<const Dialog&>(user.Dialog()));
    });
    // A failure of the import as a whole is reported under the first file given, in the order
    // plan, profile, ground.
    const CString& first = !plan.IsEmpty() ? plan : !profile.IsEmpty() ? profile : ground;
    if (!set.ImportRP()) Fail(first, MessagesOf(ui));
}

void ImportVk(CLineInfoApp& set, const CString& path) try {
    RequireReadable(path);
    ScriptedBackend ui;
    ui.AnswerPath(path);
    if (!set.ImportVK()) Fail(path, MessagesOf(ui));
} catch (const CArchiveException& error) {
    Fail(path, FromUtf8(error.what()));
}

void ImportDxf(CLineInfoApp& set, const CString& path, const CString& layer, bool inMetres) {
    RequireReadable(path);
    ScriptedBackend ui;
    ui.AnswerPath(path);
    ui.AnswerDialog(CReadLineOnDxfDlg::IDD, [&](DialogUser& user) {
        user.Press(CReadLineOnDxfDlg::kReadButton);
        user.Choose(CReadLineOnDxfDlg::kUnitCombo, inMetres ? "M" : "MM");
        user.Press(IDOK);
    });
    // Also registered before the dialog runs. An unknown layer is refused before OK is pressed, so
    // nothing is read from another layer instead.
    ui.AnswerDialog(CSelectLayerDlg::IDD, [&](DialogUser& user) {
        const auto& layers = user.Get<CListBox>(CSelectLayerDlg::kLayerList).GetItems();
        if (layer.IsEmpty()) {
            user.SetCheck(CSelectLayerDlg::kAllCheck, true);
        } else if (std::ranges::count(layers, layer) > 0) {
            user.Choose(CSelectLayerDlg::kLayerList, layer);
        } else {
            Fail(path, "has no layer " + layer);
        }
        user.Press(IDOK);
    });
    const long added = RunDxfDialog(set);
    // Each message of this dialog is about a file or a chain that it has refused.
    if (!ui.Messages().empty()) Fail(path, MessagesOf(ui));
    // Tested after the messages, so that a refusal by the dialog is reported with its own reason
    // rather than this general one.
    if (added == 0) Fail(path, "no open chain of lines and arcs was found");
}

std::unique_ptr<CSketra> LoadSurvey(const CString& path) {
    RequireReadable(path);
    auto survey = std::make_unique<CSketra>();
    // Only the first reason is reported.
    if (CStringArray reasons; !survey->DxfIn(path, &reasons)) Fail(path, reasons[0]);
    if (survey->GetObjectList(ETT_POINT)->IsEmpty() &&
        survey->GetObjectList(ETT_POLYLINE)->IsEmpty()) {
        Fail(path, "holds no points or polylines");
    }
    return survey;
}

}  // namespace host
