/*
 * Puts a CDialog on the screen as a modal Qt dialog and keeps the two in step. The constructor
 * makes the widgets, links them for the keyboard and registers Show as the dialog's change
 * handler. User input goes the other way, through RunAction into the dialog, whose handlers may
 * change or end it. Once it has ended, Show closes the window and Run returns; an exception caught
 * on the way waits in m_failure until Run raises it.
 */
#include "kavrel/qt/internal/dialog_widget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "kavrel/qt/internal/geometry.h"
#include "kavrel/qt/text.h"

namespace kavrel::internal {

QFont DialogFont(const DialogTemplate& layout) {
    return QFont(QStringList{layout.fontFace, "NanumGothic"}, layout.fontPoints);
}

DialogWidget::DialogWidget(CDialog& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog) {
    setFont(DialogFont(*dialog.GetTemplate()));
    CreateControls();
    LinkControls();
    Show();
    dialog.SetChangeHandler([this] { Show(); });
}

void DialogWidget::Run() {
    exec();
    if (m_failure) std::rethrow_exception(m_failure);
}

// Qt calls this for Escape and for the window's close button. Nothing closes here: the window
// stays until the dialog itself has ended and Show calls done.
void DialogWidget::reject() {
    RunAction([this] { m_dialog.PressEscape(); });
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
    } else if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        focused->click();
    } else {
        RunAction([this] { m_dialog.PressEnter(); });
    }
}

void DialogWidget::moveEvent(QMoveEvent* /*event*/) {
    m_dialog.MoveWindow(FromQRect(geometry()));
}

// Widgets follow each other on the Tab key in the order in which they were made.
void DialogWidget::CreateControls() {
    const ActionRunner run = [this](const auto& action) { RunAction(action); };
    const auto layouts = m_dialog.GetTemplate()->controls;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        CWnd* control = m_dialog.GetControl(i);
        if (control == nullptr) continue;
        m_controls.push_back(ControlWidget::Create(layouts[i], *control, *this, run));
    }
}

// The accelerator of a text leads to the next tab stop, and the first one has the focus.
void DialogWidget::LinkControls() {
    // Walked backwards, so nextStop is the nearest stop after the current widget. With a label, an
    // edit and a button, the button is noted first, then the edit, which becomes the label's buddy
    // and gets the focus.
    QWidget* nextStop = nullptr;
    for (auto control = m_controls.rbegin(); control != m_controls.rend(); ++control) {
        QWidget& widget = (*control)->Widget();
        if (auto* label = qobject_cast<QLabel*>(&widget)) label->setBuddy(nextStop);
        const bool reachable = !widget.isHidden() && widget.isEnabled();
        if (reachable && (widget.focusPolicy() & Qt::TabFocus) != 0) nextStop = &widget;
    }
    if (nextStop != nullptr) nextStop->setFocus();
}

void DialogWidget::Show() {
    if (m_dialog.HasEnded() || m_dialog.m_hWnd == nullptr) return done(Accepted);
    setWindowTitle(ToQString(m_dialog.GetWindowText()));
    const QRect place = ToQRect(m_dialog.GetPlace());
    // Also ends the circle in which moveEvent moves the dialog and the dialog reports that as a
    // change.
    if (place == geometry()) return;
    // The limits come first, since setGeometry keeps a widget within its old fixed size.
    setFixedSize(place.size());
    setGeometry(place);
}

void DialogWidget::RunAction(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        m_failure = std::current_exception();
        done(Rejected);
    }
}

}  // namespace kavrel::internal
