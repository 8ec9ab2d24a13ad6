#include "kavrel/platform/ui/data_exchange.h"

#include "kavrel/platform/ui/controls.h"

namespace kavrel {

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
    RequireDlgItem(*pDX->m_pDlgWnd, nIDC);
    if (control.m_hWnd == nullptr) control.SubclassDlgItem(nIDC, pDX->m_pDlgWnd);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    CWnd& control = RequireDlgItem(*pDX->m_pDlgWnd, nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = control.GetWindowText();
    } else if (value != control.GetWindowText()) {
        control.SetWindowText(value);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, BOOL& value) {
    auto& box = RequireDlgItem<CButton>(*pDX->m_pDlgWnd, nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = box.GetCheck();
    } else {
        box.SetCheck(value);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    auto& list = RequireDlgItem<CComboBox>(*pDX->m_pDlgWnd, nIDC);
    if (pDX->m_bSaveAndValidate) {
        index = list.GetCurSel();
    } else {
        list.SetCurSel(index);
    }
}

}  // namespace kavrel
