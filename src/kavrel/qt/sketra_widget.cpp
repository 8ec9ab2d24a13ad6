/*
 * Connects a CSketraView to a Qt widget. Painting reads the colours and the viewport from the
 * view, paints the drawing, and then lets the view draw on top with the same painter. Mouse events
 * go through Forward to the view's current tool, while the wheel zooms the view itself. Changes
 * that the view reports come back through its change handler, which asks for a repaint.
 */
#include "kavrel/qt/sketra_widget.h"

#include <QMouseEvent>
#include <cmath>

#include "kavrel/qt/painter.h"

namespace kavrel {
namespace {

constexpr QSize kPreferredSize(800, 500);
constexpr double kZoomPerNotch = 1.25;

QColor UnpackColor(COLORREF color) {
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

CPoint PixelOf(const QSinglePointEvent& event) {
    const QPoint point = event.position().toPoint();
    return {point.x(), point.y()};
}

// Lets the view's OnDraw fill rectangles with a QPainter. It holds only a reference, so it must
// not outlive the paintEvent that makes it.
class PainterContext : public CDC {
public:
    explicit PainterContext(QPainter& painter) : m_painter(painter) {}

    void FillSolidRect(const CRect& rect, COLORREF color) override {
        m_painter.fillRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()),
                           UnpackColor(color));
    }

private:
    QPainter& m_painter;
};

}  // namespace

SketraWidget::SketraWidget(CSketraView& view, QWidget* parent) : QWidget(parent), m_view(view) {
    // Without tracking, Qt reports moves only while a button is held, and a tool could not follow
    // the free mouse.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // update() only schedules a repaint, so several changes in a row cost one painting.
    m_view.SetChangeHandler([this] { update(); });
}

SketraWidget::~SketraWidget() {
    m_view.SetChangeHandler(nullptr);
}

QSize SketraWidget::sizeHint() const {
    return kPreferredSize;
}

void SketraWidget::paintEvent(QPaintEvent* /*event*/) {
    PaintStyle style{UnpackColor(m_view.GetSktBkColor())};
    if (m_view.GetUsingEdgeColor()) style.edges = UnpackColor(m_view.GetSktEdgeColor());
    QPainter painter(this);
    PaintDrawing(painter, *m_view.GetSketra(), m_view.GetViewport(), style);
    PainterContext context(painter);
    m_view.OnDraw(&context);
}

void SketraWidget::resizeEvent(QResizeEvent* /*event*/) {
    // Only the size comes from the widget; the view keeps its own top left corner.
    m_view.MoveWindow({m_view.GetPlace().TopLeft(), CSize(width(), height())});
}

void SketraWidget::Forward(const QMouseEvent& event, MouseHandler handler) {
    CDrawTool* tool = m_view.GetTool();
    if (tool == nullptr) return;
    (tool->*handler)(&m_view, 0, PixelOf(event));
    // Asked after the handler has run, so a press or release that changes the tool's state shows
    // in the cursor at once.
    setCursor(tool->OnSetCursor(&m_view, 0, 0) ? Qt::ClosedHandCursor : Qt::ArrowCursor);
}

void SketraWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Forward(*event, &CDrawTool::OnLButtonDown);
    if (event->button() == Qt::RightButton) Forward(*event, &CDrawTool::OnRButtonDown);
    if (event->button() == Qt::MiddleButton) Forward(*event, &CDrawTool::OnMButtonDown);
}

void SketraWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Forward(*event, &CDrawTool::OnLButtonUp);
    if (event->button() == Qt::RightButton) Forward(*event, &CDrawTool::OnRButtonUp);
    if (event->button() == Qt::MiddleButton) Forward(*event, &CDrawTool::OnMButtonUp);
}

// Qt sends this in place of the second press. For the other buttons it is passed on as a press, or
// a tool would get a release without one.
void SketraWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Forward(*event, &CDrawTool::OnLButtonDblClk);
    } else {
        mousePressEvent(event);
    }
}

void SketraWidget::mouseMoveEvent(QMouseEvent* event) {
    Forward(*event, &CDrawTool::OnMouseMove);
}

void SketraWidget::wheelEvent(QWheelEvent* event) {
    if (m_view.GetTool() == nullptr) return event->ignore();
    // One notch is 120 units, so 240 zooms by 1.25 * 1.25 = 1.5625 and -120 by 0.8. Fine wheels
    // send fractions: 60 gives half a notch, about 1.118. As a power, equal turns back and forth
    // cancel out.
    const double notches = 1.0 * event->angleDelta().y() / int{QWheelEvent::DefaultDeltasPerStep};
    m_view.Zoom(std::pow(kZoomPerNotch, notches), PixelOf(*event));
}

// The key goes on to the parent, so that Escape still closes a dialog.
void SketraWidget::keyPressEvent(QKeyEvent* event) {
    CDrawTool* tool = m_view.GetTool();
    if (tool != nullptr && event->key() == Qt::Key_Escape)
        tool->OnKeyDown(&m_view, VK_ESCAPE, 1, 0);
    // The base class ignores the key, and that is what makes Qt offer it to the parent.
    QWidget::keyPressEvent(event);
}

}  // namespace kavrel
