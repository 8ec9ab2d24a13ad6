/*
 * Plays the user from prepared answers and records what would have been shown. Scripts wait in one
 * queue for each template id and paths in a queue of their own; each dialog or request takes the
 * next. A script works through a DialogUser, which refuses to act once the dialog has ended.
 */
#include "kavrel/platform/ui/scripted_backend.h"

#include <algorithm>

#include "kavrel/platform/ui/status_bar.h"

namespace kavrel {
namespace {

/// An empty value when there is none.
template <class T>
T TakeNext(std::deque<T>& queue) {
    if (queue.empty()) return {};
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
}

}  // namespace

CDialog& DialogUser::Running() const {
    if (m_dialog.HasEnded()) throw CInvalidArgException("the dialog has ended");
    return m_dialog;
}

template <class Control>
Control& DialogUser::Reach(int id) const {
    auto& control = RequireDlgItem<Control>(Running(), id);
    // A user could not operate such a control, so the script fails here instead of having an
    // effect.
    if (!control.IsWindowVisible() || !control.IsWindowEnabled()) {
        throw CInvalidArgException("control " + std::to_string(id) + " is hidden or disabled");
    }
    return control;
}

void DialogUser::Press(int id) {
    Reach<CButton>(id).Click();
}

void DialogUser::PressEnter() {
    Running().PressEnter();
}

void DialogUser::PressEscape() {
    Running().PressEscape();
}

void DialogUser::Type(int id, const CString& text) {
    Reach<CEdit>(id).SetWindowText(text);
}

void DialogUser::SetCheck(int id, bool checked) {
    auto& box = Reach<CButton>(id);
    // Push buttons are CButton objects too, so the type alone doesn't tell a check box.
    if ((box.GetStyle() & BS_AUTOCHECKBOX) == 0) {
        throw CInvalidArgException("control " + std::to_string(id) + " is no check box");
    }
    // Changes the state by a click, as a user would, and leaves a box alone that already has the
    // wanted state.
    if (box.GetCheck() != checked) box.Click();
}

void DialogUser::Choose(int id, const CString& item) {
    auto& list = Reach<CListBox>(id);
    const std::vector<CString>& items = list.GetItems();
    // Of several equal items the first is chosen.
    const auto found = std::ranges::find(items, item);
    if (found == items.end()) throw CInvalidArgException("the list has no item " + ToUtf8(item));
    list.Choose(static_cast<int>(found - items.begin()));
}

void ScriptedBackend::AnswerDialog(UINT templateId, Script script) {
    m_scripts[templateId].push_back(std::move(script));
}

void ScriptedBackend::RunModal(CDialog& dialog) {
    DialogUser user(dialog);
    // The script leaves the queue before it runs, so if it opens the same dialog again, that one
    // gets the next script. With none left, this returns without touching the dialog.
    if (const Script script = TakeNext(m_scripts[dialog.GetTemplate()->id])) script(user);
}

void ScriptedBackend::ShowMessage(const CString& text, UINT type) {
    m_messages.push_back({text, type});
}

CString ScriptedBackend::AskForPath(const FileRequest& request) {
    m_fileRequests.push_back(request);
    return TakeNext(m_paths);
}

void ScriptedBackend::ShowStatus(const CStatusBar& bar) {
    const CProgressCtrl* progress = bar.GetProgressCtrl();
    if (progress == nullptr) return;
    Progress now{bar.GetPaneText(0), progress->GetPos(), progress->GetUpper()};
    // Another bar or another text starts a new run; otherwise the newest state replaces the last.
    // Positions 10, 50 and 100 under one text leave a single entry with 100. Window handles are
    // never reused, so a new bar can't pass for the old one.
    if (progress->m_hWnd != m_lastProgressBar || now.text != m_progressRuns.back().text) {
        m_progressRuns.emplace_back();
    }
    m_progressRuns.back() = std::move(now);
    m_lastProgressBar = progress->m_hWnd;
}

}  // namespace kavrel
