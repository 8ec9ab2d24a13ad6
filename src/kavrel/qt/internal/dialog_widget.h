#pragma once

#include <QDialog>
#include <exception>
#include <memory>
#include <vector>

#include "kavrel/platform/ui/dialog.h"
#include "kavrel/qt/internal/control_widget.h"

namespace kavrel::internal {

/// The template's font, or a Korean one where that is missing.
QFont DialogFont(const DialogTemplate& layout);

/// A running CDialog on the screen.
class DialogWidget : public QDialog {
public:
    DialogWidget(CDialog& dialog, QWidget* parent);
    ~DialogWidget() override { m_dialog.SetChangeHandler(nullptr); }

    /// Returns when the dialog has ended. An exception from a handler ends it, and is raised here.
    void Run();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CreateControls();
    void LinkControls();
    void Show();
    void RunAction(const std::function<void()>& action);

    CDialog& m_dialog;
    std::vector<std::unique_ptr<ControlWidget>> m_controls;
    std::exception_ptr m_failure;
};

}  // namespace kavrel::internal
