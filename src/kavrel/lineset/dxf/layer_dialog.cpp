/*
 * Offers the caller's layer names in a list box and copies each newly selected name into
 * m_strLayer.
 */
#include "kavrel/lineset/dxf/layer_dialog.h"

namespace kavrel {

MessageMap CSelectLayerDlg::GetMessageMap() const {
    static constexpr MessageMapEntry kMap[] = {
        On<&CSelectLayerDlg::OnSelchangeListLayer>(LBN_SELCHANGE, kLayerList),
    };
    return kMap;
}

void CSelectLayerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLayerList, m_listLayer);
    DDX_Check(pDX, kAllCheck, m_bAll);
}

BOOL CSelectLayerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const CString& name : m_arrLayer) m_listLayer.AddString(name);
    // Selecting from code sends no LBN_SELCHANGE, so the handler is called directly. An empty list
    // has no entry 0 and the call is skipped.
    if (m_listLayer.SetCurSel(0) != LB_ERR) OnSelchangeListLayer();
    return TRUE;
}

void CSelectLayerDlg::OnSelchangeListLayer() {
    m_listLayer.GetText(m_listLayer.GetCurSel(), m_strLayer);
}

}  // namespace kavrel
