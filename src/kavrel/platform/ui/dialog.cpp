#include "kavrel/platform/ui/dialog.h"

#include <algorithm>

#include "kavrel/platform/ui/backend.h"
#include "kavrel/platform/ui/module.h"

namespace kavrel {
namespace {

constexpr int kDidNotRun = -1;

std::unique_ptr<CWnd> NewControl(ControlKind kind) {
    switch (kind) {
        case ControlKind::pushButton:
        case ControlKind::defaultButton:
        case ControlKind::checkBox:
            return std::make_unique<CButton>();
        case ControlKind::editBox:
            return std::make_unique<CEdit>();
        case ControlKind::listBox:
            return std::make_unique<CListBox>();
        case ControlKind::dropDownList:
            return std::make_unique<CComboBox>();
        default:
            return std::make_unique<CWnd>();
    }
}

std::unique_ptr<CWnd> CreateControl(const ControlTemplate& layout, CSize character, CWnd& dialog) {
    std::unique_ptr<CWnd> control = NewControl(layout.kind);
    const DWORD kindStyle = layout.kind == ControlKind::checkBox ? BS_AUTOCHECKBOX : 0;
    control->Create(FromUtf8(layout.text), layout.style | kindStyle | WS_CHILD,
                    layout.place.ToPixels(character), &dialog, layout.id);
    if (auto* list = dynamic_cast<CListBox*>(control.get())) {
        for (const char* item : layout.items) list->AddString(FromUtf8(item));
    }
    return control;
}

/// The caption stays on the screen.
CRect Centred(CSize size, const CRect& area) {
    return {CPoint(area.left + (area.Width() - size.cx) / 2,
                   std::max(0L, area.top + (area.Height() - size.cy) / 2)),
            size};
}

}  // namespace

int CDialog::DoModal() {
    const DialogTemplate* layout = AfxFindDialogTemplate(m_templateId);
    if (layout == nullptr || m_hWnd != nullptr) return kDidNotRun;

    struct Closer {
        ~Closer() { dialog.Close(); }
        CDialog& dialog;
    } closer{*this};
    Open(*layout);
    OnInitDialog();
    UiBackend* backend = UiBackend::Current();
    if (backend != nullptr && !HasEnded()) backend->RunModal(*this);
    if (!HasEnded()) OnCancel();
    return m_result.value_or(IDCANCEL);
}

void CDialog::EndDialog(int nResult) {
    m_result = nResult;
    Invalidate();
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    if (m_hWnd == nullptr) return FALSE;
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

CWnd* CDialog::GetControl(std::size_t index) const {
    if (index >= m_controls.size()) return nullptr;
    CWnd* created = m_controls[index].get();
    return created->m_hWnd != nullptr ? created : GetDlgItem(created->GetDlgCtrlID());
}

void CDialog::PressEnter() {
    if (m_template == nullptr) return;
    const auto controls = m_template->controls;
    const auto found =
        std::ranges::find(controls, ControlKind::defaultButton, &ControlTemplate::kind);
    Command(found != controls.end() ? found->id : IDOK);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCommand(int nID, UINT nCode) {
    for (const MessageMapEntry& entry : GetMessageMap()) {
        if (entry.id == nID && entry.code == nCode) return entry.handler(*this);
    }
    if (nID == IDOK) OnOK();
    if (nID == IDCANCEL) OnCancel();
}

void CDialog::Open(const DialogTemplate& layout) {
    m_template = &layout;
    m_result.reset();
    const UiBackend* backend = UiBackend::Current();
    const CSize character =
        backend != nullptr ? backend->GetCharacterSize(layout) : UiBackend::kNominalCharacter;
    CRect rect = DialogRect{0, 0, layout.width, layout.height}.ToPixels(character);
    if (backend != nullptr) rect = Centred(rect.Size(), backend->GetActiveWindowRect());
    Create(FromUtf8(layout.caption), WS_VISIBLE, rect, m_owner);
    for (const ControlTemplate& control : layout.controls) {
        m_controls.push_back(CreateControl(control, character, *this));
    }
}

void CDialog::Close() {
    DestroyWindow();
    m_controls.clear();
    m_template = nullptr;
}

void CDialog::Command(int id) {
    const CWnd* button = GetDlgItem(id);
    if (button == nullptr || button->IsWindowEnabled()) OnCommand(id, BN_CLICKED);
}

}  // namespace kavrel
