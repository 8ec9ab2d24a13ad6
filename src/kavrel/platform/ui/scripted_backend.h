#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "kavrel/platform/ui/backend.h"
#include "kavrel/platform/ui/dialog.h"

namespace kavrel {

/// Works a running dialog by the ids of its controls, and can do only what a user could: a control
/// that is missing, hidden, disabled or of another kind, an item that its list lacks and a dialog
/// that has ended raise CInvalidArgException.
class DialogUser {
public:
    explicit DialogUser(CDialog& dialog) : m_dialog(dialog) {}

    void Press(int id);
    void PressEnter();
    void PressEscape();
    /// Replaces the text of an edit box.
    void Type(int id, const CString& text);
    void SetCheck(int id, bool checked);
    /// In a list box or a drop-down list.
    void Choose(int id, const CString& item);

    /// Any control can be read, also a hidden one.
    template <class Control = CWnd>
    const Control& Get(int id) const {
        return RequireDlgItem<Control>(m_dialog, id);
    }
    CDialog& Dialog() const { return m_dialog; }

private:
    CDialog& Running() const;
    template <class Control>
    Control& Reach(int id) const;

    CDialog& m_dialog;
};

/// A backend without a screen, for batch hosts and tests. It gives the answers that were queued, in
/// their order, cancels when it has none, and keeps what it was shown.
///
///     ScriptedBackend ui;
///     ui.AnswerPath("road.dxf");
///     ui.AnswerDialog(kReaderTemplate, [](DialogUser& user) {
///         user.Press(kReadButton);
///         user.Press(IDOK);
///     });
class ScriptedBackend : public UiBackend {
public:
    using Script = std::function<void(DialogUser&)>;

    struct Message {
        bool operator==(const Message&) const = default;

        CString text;
        UINT type;
    };

    /// How far one progress bar has come.
    struct Progress {
        bool operator==(const Progress&) const = default;

        CString text;  ///< of the status bar's first pane
        int position;
        int upper;
    };

    ScriptedBackend() = default;

    /// For the next dialog of that template. A dialog that the script leaves open is cancelled.
    void AnswerDialog(UINT templateId, Script script);
    /// For the next choice of a file or a folder. An empty path cancels.
    void AnswerPath(const CString& path) { m_paths.push_back(path); }

    const std::vector<Message>& Messages() const { return m_messages; }
    const std::vector<FileRequest>& FileRequests() const { return m_fileRequests; }
    /// One entry for each progress bar, and one more whenever the text changes under it.
    const std::vector<Progress>& ProgressRuns() const { return m_progressRuns; }

    void RunModal(CDialog& dialog) override;
    void ShowMessage(const CString& text, UINT type) override;
    CString AskForPath(const FileRequest& request) override;
    void ShowStatus(const CStatusBar& bar) override;

private:
    std::map<UINT, std::deque<Script>> m_scripts;
    std::deque<CString> m_paths;
    std::vector<Message> m_messages;
    std::vector<FileRequest> m_fileRequests;
    std::vector<Progress> m_progressRuns;
    HWND m_lastProgressBar = nullptr;
};

}  // namespace kavrel
