#pragma once

#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>

#include "kavrel/platform/ui/backend.h"

namespace kavrel {

/// Shows Kavrel's dialogs, messages and progress as Qt widgets, and lets Qt's event loop dispatch
/// posted messages. It lives on the main thread, within the life of the QApplication.
/// The widget of a control has the control's id, in decimal, as its object name.
class QtBackend : public UiBackend {
public:
    /// The status bar, if any, shows the text and the progress of every CStatusBar.
    explicit QtBackend(QStatusBar* statusBar = nullptr);
    ~QtBackend() override;

    void RunModal(CDialog& dialog) override;
    void ShowMessage(const CString& text, UINT type) override;
    CString AskForPath(const FileRequest& request) override;
    void ShowStatus(const CStatusBar& bar) override;

    CSize GetScreenSize() const override;
    CRect GetActiveWindowRect() const override;
    CSize GetCharacterSize(const DialogTemplate& layout) const override;

private:
    QPointer<QStatusBar> m_statusBar;
    QPointer<QProgressBar> m_progressBar;
    CString m_statusText;
};

}  // namespace kavrel
