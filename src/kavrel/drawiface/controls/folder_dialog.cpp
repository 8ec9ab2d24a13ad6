/*
 * Lets AskForPath choose a folder and reports the moments before and after it through one virtual
 * callback, which hands them on to the overridable handlers.
 */
#include "kavrel/drawiface/controls/folder_dialog.h"

namespace kavrel {

CFolderDialog::CFolderDialog(const char* pszTitle, UINT nFlags, CWnd* pParent)
    : m_parent(pParent != nullptr ? pParent->GetSafeHwnd() : nullptr) {
    m_request.purpose = FileRequest::folder;
    m_request.title = pszTitle;
    m_request.flags = nFlags;
}

int CFolderDialog::DoModal() {
    CallbackFunction(m_parent, BFFM_INITIALIZED, 0);
    _ITEMIDLIST folder{AskForPath(m_request)};
    if (folder.path.IsEmpty()) return IDCANCEL;
    // Stored before the callback, so that GetPathName already gives the new folder inside
    // OnSelChanged.
    m_request.initialPath = folder.path;
    CallbackFunction(m_parent, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(&folder));
    return IDOK;
}

void CFolderDialog::CallbackFunction(HWND /*hWnd*/, UINT nMsg, LPARAM lParam) {
    if (nMsg == BFFM_INITIALIZED) OnInitDialog();
    if (nMsg == BFFM_SELCHANGED) OnSelChanged(reinterpret_cast<_ITEMIDLIST*>(lParam));
}

}  // namespace kavrel
