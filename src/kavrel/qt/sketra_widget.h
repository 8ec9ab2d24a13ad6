#pragma once

#include <QWidget>

#include "kavrel/drawiface/view/sketra_view.h"

namespace kavrel {

/// Shows a view, gives it its own size, and hands the mouse and the keys to the view's tool. The
/// wheel zooms. The view must outlive the widget.
class SketraWidget : public QWidget {
public:
    explicit SketraWidget(CSketraView& view, QWidget* parent = nullptr);
    ~SketraWidget() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    using MouseHandler = void (CDrawTool::*)(CSketraView*, UINT, const CPoint&);

    void Forward(const QMouseEvent& event, MouseHandler handler);

    CSketraView& m_view;
};

}  // namespace kavrel
