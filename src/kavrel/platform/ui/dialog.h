#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "kavrel/platform/ui/data_exchange.h"
#include "kavrel/platform/ui/dialog_template.h"
#include "kavrel/platform/ui/prompts.h"

namespace kavrel {

class CDialog;

/// Leads one notification of one control to a member of its dialog.
struct MessageMapEntry {
    int id;
    UINT code;
    void (*handler)(CDialog&);
};
using MessageMap = std::span<const MessageMapEntry>;

/// A modal dialog made from a template of a registered module. A derived class names its handlers:
///
///     MessageMap CMyDlg::GetMessageMap() const {
///         static constexpr MessageMapEntry kMap[] = {
///             On<&CMyDlg::OnButtonRead>(BN_CLICKED, kReadButton),
///         };
///         return kMap;
///     }
class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : m_templateId(nIDTemplate), m_owner(pParentWnd) {}

    /// Creates the controls, lets the UiBackend run the dialog and destroys them again, also when a
    /// handler raises an exception. Returns what EndDialog was given; -1 when no module has the
    /// template or the dialog runs already. Without a backend the dialog is cancelled.
    virtual int DoModal();
    void EndDialog(int nResult);

    /// Runs DoDataExchange: from the controls into the members, or with FALSE the other way.
    /// FALSE when the dialog doesn't run.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // For backends.

    /// Null while the dialog doesn't run.
    const DialogTemplate* GetTemplate() const { return m_template; }
    /// The window of the template's control with that index; null when it has none.
    CWnd* GetControl(std::size_t index) const;
    bool HasEnded() const { return m_result.has_value(); }
    /// The default button's command, or IDOK without one; nothing while that button is disabled.
    void PressEnter();
    /// The same for IDCANCEL. The close box does this too.
    void PressEscape() { Command(IDCANCEL); }

protected:
    /// Fills the controls from the members. The first tab stop gets the focus, whatever the result.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* /*pDX*/) {}
    /// Takes the controls' values and ends with IDOK.
    virtual void OnOK();
    /// Ends with IDCANCEL.
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    /// IDOK and IDCANCEL need no entry.
    virtual MessageMap GetMessageMap() const { return {}; }
    void OnCommand(int nID, UINT nCode) override;

    template <auto Handler>
    static constexpr MessageMapEntry On(UINT nCode, int nID) {
        return {nID, nCode, [](CDialog& dialog) { Call(dialog, Handler); }};
    }

private:
    template <class Dialog>
    static void Call(CDialog& dialog, void (Dialog::*handler)()) {
        (static_cast<Dialog&>(dialog).*handler)();
    }

    void Open(const DialogTemplate& layout);
    void Close();
    void Command(int id);

    UINT m_templateId;
    CWnd* m_owner;
    const DialogTemplate* m_template = nullptr;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    std::optional<int> m_result;
};

}  // namespace kavrel
