#pragma once

#include <QFontMetricsF>
#include <optional>
#include <vector>

#include "kavrel/drawiface/entity/shapes.h"
#include "kavrel/qt/painter.h"

namespace kavrel::internal {

/// Components outside 0 to 1 are brought into it.
QColor ToQColor(const Rgb& color);

/// Paints shapes in plan. It starts with the background, and gives the painter back as it was.
class ShapePainter : public ShapeSink {
public:
    ShapePainter(QPainter& painter, const Viewport& viewport, const PaintStyle& style);
    ShapePainter(const ShapePainter&) = delete;
    ShapePainter& operator=(const ShapePainter&) = delete;
    ~ShapePainter() override;

    void SetColor(const QColor& color);

    void Line(const CVector& from, const CVector& to) override;
    void Arc(const ArcShape& arc) override;
    void Face(std::span<const CVector> corners, std::span<const Rgb> colors) override;
    void Text(const CVector& at, const CString& text, const TEXTSTYLE& style) override;
    void Dot(const CVector& at, double size) override;

private:
    void Stroke(CDPoint a, CDPoint b);
    void EndRun();
    void Fill(std::vector<CDPoint> corners, const QBrush& brush, const QPen& edge);
    void FillBlended(const std::vector<CDPoint>& quad, std::span<const Rgb> colors);
    void AppendChords(const ArcShape& arc, double start, double sweep, int halvingsLeft,
                      std::vector<CDPoint>& points) const;

    QPainter& m_painter;
    Viewport m_viewport;
    std::optional<QColor> m_edgeColor;
    /// A little larger than the area, so that the edges that clipping makes stay out of sight.
    CDRect m_frame;
    QPen m_pen;
    /// Lines that join are painted together, else every joint would show as a knot.
    QPolygonF m_run;
    std::optional<QFontMetricsF> m_metrics;
};

}  // namespace kavrel::internal
