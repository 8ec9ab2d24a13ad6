#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "kavrel/platform/ui/dialog_template.h"

namespace kavrel::internal {

/// Runs what the user has asked for, and lets no exception into Qt's event loop.
using ActionRunner = std::function<void(const std::function<void()>&)>;

/// Owns the widget of one control, and keeps the two alike in both directions.
class ControlWidget {
public:
    /// The control outlives the result.
    static std::unique_ptr<ControlWidget> Create(const ControlTemplate& layout, CWnd& control,
                                                 QWidget& parent, const ActionRunner& run);

    ControlWidget(CWnd& control, QWidget* widget) : m_control(control), m_widget(widget) {}
    virtual ~ControlWidget();

    QWidget& Widget() const { return *m_widget; }

protected:
    /// Shows what only this kind of control has.
    virtual void ShowContent() {}
    /// Whether the widget is one line high, whatever the control's height.
    virtual bool IsOneLine() const { return false; }

    CWnd& m_control;

private:
    void Show();

    std::unique_ptr<QWidget> m_widget;
};

}  // namespace kavrel::internal
