/*
 * Passes messages and file choices on to the current UiBackend, with a fixed answer when there is
 * none. A file dialog turns its texts into a request when constructed but sends it only in
 * DoModal, so a title set in between still counts.
 */
#include "kavrel/platform/ui/prompts.h"

#include <cstdio>

#include "kavrel/platform/ui/backend.h"

namespace kavrel {
namespace {

CString FirstExtension(const CString& extensions) {
    const std::vector<CString> pieces = extensions.Tokenize(";*.");
    return pieces.empty() ? CString() : pieces.front();
}

std::vector<FileFilter> ParseFilters(const CString& filter) {
    const std::vector<CString> pieces = filter.Tokenize("|");
    std::vector<FileFilter> filters;
    // Takes names and patterns in pairs and leaves out a last name without patterns. Written as i
    // + 1 because size() - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        filters.push_back({pieces[i], pieces[i + 1].Tokenize("; ")});
    }
    return filters;
}

}  // namespace

int AfxMessageBox(const CString& text, UINT nType) {
    if (UiBackend* backend = UiBackend::Current()) {
        backend->ShowMessage(text, nType);
    } else {
        std::fputs((ToUtf8(text) + '\n').c_str(), stderr);
    }
    return IDOK;
}

CString AskForPath(const FileRequest& request) {
    UiBackend* backend = UiBackend::Current();
    return backend != nullptr ? backend->AskForPath(request) : CString();
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const CString& defExt, const CString& fileName,
                         DWORD dwFlags, const CString& filter, CWnd* /*pParentWnd*/) {
    m_request.purpose = bOpenFileDialog ? FileRequest::open : FileRequest::save;
    m_request.initialPath = fileName;
    m_request.defaultExtension = FirstExtension(defExt);
    m_request.filters = ParseFilters(filter);
    m_request.flags = dwFlags;
}

int CFileDialog::DoModal() {
    // Replaces the path of an earlier run, so cancelling also clears that one.
    m_path = AskForPath(m_request);
    return m_path.IsEmpty() ? IDCANCEL : IDOK;
}

}  // namespace kavrel
