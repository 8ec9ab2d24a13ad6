/*
 * Runs the dialog's buttons. A browse button only puts the chosen path into an edit field; the
 * import button then fetches the paths from the fields, runs the readers on them and leaves
 * records and flags behind for the caller. Readers and buttons report through the same result
 * list.
 */
#include "kavrel/lineset/road_project/import_dialog.h"

#include "kavrel/drawiface/controls/file_dialog.h"

namespace kavrel {

MessageMap CImportRoadProjectDlg::GetMessageMap() const {
    static constexpr MessageMapEntry kMap[] = {
        On<&CImportRoadProjectDlg::OnButtonImport>(BN_CLICKED, kImportButton),
        On<&CImportRoadProjectDlg::OnButtonFilePlane>(BN_CLICKED, kPlanButton),
        On<&CImportRoadProjectDlg::OnButtonFileJongDan>(BN_CLICKED, kProfileButton),
        On<&CImportRoadProjectDlg::OnButtonFileJiban>(BN_CLICKED, kGroundButton),
    };
    return kMap;
}

// UpdateData comes through here. It ties m_listResult to its control, which AddLog depends on, and
// moves the three paths between fields and members.
void CImportRoadProjectDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kResultList, m_listResult);
    DDX_CBIndex(pDX, kFormatCombo, m_nFormat);
    DDX_Text(pDX, kProfileEdit, m_strPathJongDan);
    DDX_Text(pDX, kPlanEdit, m_strPathPlane);
    DDX_Text(pDX, kGroundEdit, m_strPathJiban);
}

void CImportRoadProjectDlg::OnButtonImport() {
    UpdateData(TRUE);
    AddLog("Import 작업을 수행합니다."_kr);
    // The dialog can run several imports, so a refusal in an earlier run must not outlast a
    // corrected file.
    m_bRefused = FALSE;
    // The return values are dropped: a refusal shows in m_bRefused. A path left empty skips its
    // reader, so records from an earlier run stay.
    if (!m_strPathPlane.IsEmpty()) ReadLinePlane();
    if (!m_strPathJongDan.IsEmpty()) ReadJongDan();
    if (!m_strPathJiban.IsEmpty()) ReadJiban();
    AddLog("Import 작업을 완료하였습니다."_kr);
    m_bDone = TRUE;
}

void CImportRoadProjectDlg::OnButtonFilePlane() {
    Browse(kPlanEdit, "평면선형 파일"_kr,
           "평면선형 Export 파일(*.txt,*.prt)|*.txt;*.prt|전체파일(*.*)|*.*||"_kr,
           "*.txt;*.prn;*.*");
}

void CImportRoadProjectDlg::OnButtonFileJongDan() {
    Browse(kProfileEdit, "종단선형 파일"_kr,
           "종단선형 Export 파일(*.txt,*.prt)|*.txt;*.prt|전체파일(*.*)|*.*||"_kr, "*.txt;*.*");
}

void CImportRoadProjectDlg::OnButtonFileJiban() {
    Browse(kGroundEdit, "종단지반고 파일"_kr,
           "종단지반고 Export 파일(*.txt,*.prt)|*.txt;*.prt|전체파일(*.*)|*.*||"_kr, "*.txt;*.*");
}

void CImportRoadProjectDlg::Browse(int editId, const CString& title, const CString& filter,
                                   const char* extensions) {
    CQmFileDialogBase dialog(TRUE, extensions, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                             filter, nullptr);
    dialog.SetTitle(title);
    if (dialog.DoModal() != IDOK) return;
    // The path goes to the field and not to the member, which the next UpdateData(TRUE) would
    // overwrite from the field anyway.
    CEdit& edit = RequireDlgItem<CEdit>(*this, editId);
    edit.SetWindowText(dialog.GetPathName());
    edit.SetSel(0, -1);
}

void CImportRoadProjectDlg::AddLog(const CString& strLine) {
    m_listResult.SetCurSel(m_listResult.AddString(strLine));
}

}  // namespace kavrel
