#pragma once

#include "kavrel/platform/core/object.h"
#include "kavrel/platform/ui/prompts.h"

namespace kavrel {

/// Names a folder.
struct _ITEMIDLIST {
    CString path;
};

/// What CFolderDialog::CallbackFunction is told. With BFFM_SELCHANGED, lParam is an _ITEMIDLIST*.
inline constexpr UINT BFFM_INITIALIZED = 1;
inline constexpr UINT BFFM_SELCHANGED = 2;

/// Asks the UiBackend for a folder.
class CFolderDialog : public CObject {
public:
    /// The title and the parent may be null. The flags are passed to the backend.
    explicit CFolderDialog(const char* pszTitle = nullptr, UINT nFlags = 0,
                           CWnd* pParent = nullptr);

    /// IDOK when a folder was chosen. Else IDCANCEL, and the path stays as it was.
    virtual int DoModal();
    /// The folder last chosen, in which the dialog opens the next time.
    CString GetPathName() const { return m_request.initialPath; }

protected:
    /// Before the dialog opens.
    virtual void OnInitDialog() {}
    /// Once the user has chosen.
    virtual void OnSelChanged(_ITEMIDLIST* /*pFolder*/) {}
    /// Calls the two above. The window is the parent's.
    virtual void CallbackFunction(HWND hWnd, UINT nMsg, LPARAM lParam);

private:
    FileRequest m_request;
    HWND m_parent;
};

}  // namespace kavrel
