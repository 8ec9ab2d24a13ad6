#pragma once

#include <vector>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/ui/window.h"

// The dialogs that need no template: a message, and the choice of a file.

namespace kavrel {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

inline constexpr UINT MB_OK = 0x00;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;

/// Shows a text with an OK button and returns IDOK. Without a UiBackend the text goes to standard
/// error.
int AfxMessageBox(const CString& text, UINT nType = MB_OK);

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x0004;

struct FileFilter {
    bool operator==(const FileFilter&) const = default;

    CString name;
    std::vector<CString> patterns;  ///< as "*.txt"
};

/// What a UiBackend is to ask the user for.
struct FileRequest {
    enum Purpose { open, save, folder };

    Purpose purpose = open;
    CString title;  ///< empty for the backend's own
    CString initialPath;
    CString defaultExtension;  ///< without its dot; may be empty
    std::vector<FileFilter> filters;
    DWORD flags = 0;
};

/// Empty when the user cancels, and without a UiBackend.
CString AskForPath(const FileRequest& request);

class CFileDialog {
public:
    /// The default extension is written as "txt", ".txt" or "*.txt"; of several, parted by ";", the
    /// first counts. The filter is "name|pattern;pattern|name|pattern||". Texts may be null.
    /// The dialog lies over the active window, whatever the parent.
    explicit CFileDialog(BOOL bOpenFileDialog, const CString& defExt = {},
                         const CString& fileName = {},
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const CString& filter = {}, CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    void SetTitle(const CString& title) { m_request.title = title; }

    /// IDOK when a file was chosen, else IDCANCEL, as always without a UiBackend.
    virtual int DoModal();
    /// Empty unless the last DoModal gave IDOK.
    CString GetPathName() const { return m_path; }

private:
    FileRequest m_request;
    CString m_path;
};

}  // namespace kavrel
