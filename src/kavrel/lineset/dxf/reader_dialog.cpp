/*
 * Ties the controls to the dialog's members: a read reduces the preview's drawing to one layer or
 * all of them, and OK turns what is left into alignments. m_listObject holds pointers into that
 * drawing, so the two have to change together.
 */
#include "kavrel/lineset/dxf/reader_dialog.h"

#include "kavrel/lineset/dxf/layer_dialog.h"

namespace kavrel {

CReadLineOnDxfDlg::CReadLineOnDxfDlg(CLineInfoApp* pApp, CWnd* pParent)
    : CDialog(IDD, pParent), m_pApp(pApp) {
    m_view.m_bViewOnly = TRUE;
}

MessageMap CReadLineOnDxfDlg::GetMessageMap() const {
    static constexpr MessageMapEntry kMap[] = {
        On<&CReadLineOnDxfDlg::OnButtonReaddxf>(BN_CLICKED, kReadButton),
    };
    return kMap;
}

void CReadLineOnDxfDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kAddMoreCheck, m_bAddMore);
    DDX_CBIndex(pDX, kUnitCombo, m_nUnit);
    DDX_Check(pDX, kReverseCheck, m_bReverse);
    DDX_Check(pDX, kRemoveCurveEndsCheck, m_bRemoveCurveEnds);
    DDX_SktControl(pDX, kPreview, m_view);
}

void CReadLineOnDxfDlg::OnButtonReaddxf() {
    CSketra& drawing = *m_view.GetSketra();
    if (!drawing.DxfIn("", nullptr)) return;
    // The objects listed so far have gone with the old drawing.
    m_listObject.RemoveAll();

    CSelectLayerDlg layers;
    for (const auto& [name, layer] : *drawing.GetLayerArray()) layers.m_arrLayer.Add(name);
    layers.DoModal();

    for (CDrawObject* object : drawing.GetObjects()) {
        if (layers.m_bAll || object->GetsLayer() == layers.m_strLayer) {
            m_listObject.AddTail(object);
        } else {
            // What isn't listed leaves the drawing too, so that the preview shows just the objects
            // that OK will use.
            drawing.RemoveObject(object);
        }
    }
    m_view.ZoomAll();
}

void CReadLineOnDxfDlg::OnOK() {
    // TranslateObject reads the unit and both options from members, which hold the user's choices
    // only after this transfer.
    UpdateData(TRUE);
    TranslateObject();
    CDialog::OnOK();
}

}  // namespace kavrel
