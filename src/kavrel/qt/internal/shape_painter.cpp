#include "kavrel/qt/internal/shape_painter.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "kavrel/qt/internal/clipping.h"
#include "kavrel/qt/text.h"
#include "kavrel/utility/rounding.h"

namespace kavrel::internal {
namespace {

// All of these are in pixels.
constexpr double kFrameMargin = 4.0;
/// How far a chord may stay from its arc.
constexpr double kFlatness = 0.1;
/// A lower text can't be read and shows as a line. Of a higher one not even a stroke fits a screen.
constexpr double kLowestText = 1.5;
constexpr double kHighestText = 1e5;
/// Glyphs are laid out at this size and then scaled, so their widths are hardly rounded.
constexpr int kFontSize = 100;
constexpr double kDotRadius = 1.5;
constexpr double kLargestDotRadius = 50.0;
/// A blended face is painted as tiles of one colour each, no smaller than this.
constexpr double kSmallestTile = 3.0;

/// Tiles along a face whose colour runs from 0 to 1, and at most.
constexpr double kTilesPerColorRange = 128.0;
constexpr int kMostTiles = 48;
/// Enough to flatten a quarter circle of 1e12 pixels, beyond which doubles lose the pixel anyway.
constexpr int kMostHalvings = 22;
/// On a scaled screen the time to paint a polyline grows faster than its number of points.
constexpr int kLongestRun = 256;

QPointF ToQPoint(const CDPoint& p) {
    return {p.x, p.y};
}

double UnitClamped(double value) {
    return std::fmin(std::fmax(value, 0.0), 1.0);
}

// The weights of a quadrilateral's corners at the place (u, v) in it.
std::array<double, 4> BilinearWeights(double u, double v) {
    return {(1.0 - u) * (1.0 - v), u * (1.0 - v), u * v, (1.0 - u) * v};
}

CDPoint PointIn(const std::vector<CDPoint>& quad, double u, double v) {
    const std::array<double, 4> w = BilinearWeights(u, v);
    return quad[0] * w[0] + quad[1] * w[1] + quad[2] * w[2] + quad[3] * w[3];
}

Rgb ColorIn(std::span<const Rgb> colors, double u, double v) {
    const std::array<double, 4> w = BilinearWeights(u, v);
    Rgb mixed;
    for (const auto component : {&Rgb::red, &Rgb::green, &Rgb::blue}) {
        for (int i = 0; i < 4; ++i) mixed.*component += w[i] * colors[i].*component;
    }
    return mixed;
}

int TilesAlong(const std::vector<CDPoint>& quad, std::span<const Rgb> colors) {
    double range = 0.0;
    for (const Rgb& c : colors) {
        range =
            std::max({range, std::fabs(c.red - colors[0].red), std::fabs(c.green - colors[0].green),
                      std::fabs(c.blue - colors[0].blue)});
    }
    const double size = std::max((quad[2] - quad[0]).GetLength(), (quad[3] - quad[1]).GetLength());
    const double tiles = std::min(size / kSmallestTile, range * kTilesPerColorRange);
    return std::clamp(Truncate(tiles), 1, kMostTiles);
}

QFont TextFont() {
    QFont font;
    // A syllable of the first is exactly two letters wide, as the layout assumes.
    font.setFamilies({"NanumGothicCoding", "NanumGothic"});
    font.setStyleHint(QFont::Monospace);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    font.setPixelSize(kFontSize);
    return font;
}

}  // namespace

QColor ToQColor(const Rgb& color) {
    const auto byte = [](double component) { return qRound(255.0 * UnitClamped(component)); };
    return {byte(color.red), byte(color.green), byte(color.blue)};
}

ShapePainter::ShapePainter(QPainter& painter, const Viewport& viewport, const PaintStyle& style)
    : m_painter(painter), m_viewport(viewport), m_edgeColor(style.edges) {
    const CDPoint margin(kFrameMargin, kFrameMargin);
    m_frame = {viewport.area.TopLeft() - margin, viewport.area.BottomRight() + margin};
    const QRectF area(ToQPoint(viewport.area.TopLeft()), ToQPoint(viewport.area.BottomRight()));
    m_painter.save();
    m_painter.setClipRect(area, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter.fillRect(area, style.background);
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    m_painter.setPen(m_pen);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        m_painter.setFont(TextFont());
        m_metrics.emplace(m_painter.font(), m_painter.device());
    }
}

ShapePainter::~ShapePainter() {
    EndRun();
    m_painter.restore();
}

void ShapePainter::SetColor(const QColor& color) {
    if (color == m_pen.color()) return;
    EndRun();
    m_pen.setColor(color);
    m_painter.setPen(m_pen);
}

void ShapePainter::Stroke(CDPoint a, CDPoint b) {
    if (!ClipLine(a, b, m_frame)) return;
    if (m_run.isEmpty() || m_run.back() != ToQPoint(a) || m_run.size() >= kLongestRun) {
        EndRun();
        m_run << ToQPoint(a);
    }
    m_run << ToQPoint(b);
}

void ShapePainter::EndRun() {
    if (!m_run.isEmpty()) m_painter.drawPolyline(m_run);
    m_run.clear();
}

void ShapePainter::Fill(std::vector<CDPoint> corners, const QBrush& brush, const QPen& edge) {
    QPolygonF polygon;
    for (const CDPoint& p : ClipPolygon(std::move(corners), m_frame)) polygon << ToQPoint(p);
    if (polygon.isEmpty()) return;
    EndRun();
    m_painter.setPen(edge);
    m_painter.setBrush(brush);
    m_painter.drawPolygon(polygon);
    m_painter.setPen(m_pen);
}

void ShapePainter::Line(const CVector& from, const CVector& to) {
    Stroke(m_viewport.ToScreen(from), m_viewport.ToScreen(to));
}

// Only what may be seen is halved, so a kilometre of radius costs little at any zoom.
void ShapePainter::AppendChords(const ArcShape& arc, double start, double sweep, int halvingsLeft,
                                std::vector<CDPoint>& points) const {
    const CDPoint end = m_viewport.ToScreen(arc.At(start + sweep));
    const double sine = std::sin(ToRadian(sweep) / 4.0);
    const double rise = std::fabs(2.0 * sine * sine * arc.radius * m_viewport.ratio);
    if (halvingsLeft == 0 || rise <= kFlatness || !MayReach(points.back(), end, rise, m_frame)) {
        points.push_back(end);
        return;
    }
    AppendChords(arc, start, sweep / 2.0, halvingsLeft - 1, points);
    AppendChords(arc, start + sweep / 2.0, sweep / 2.0, halvingsLeft - 1, points);
}

void ShapePainter::Arc(const ArcShape& arc) {
    if (!std::isfinite(arc.radius * m_viewport.ratio + arc.start + arc.sweep)) return;
    const double start = NormalizeDegree(arc.start);
    const double quarter = std::clamp(arc.sweep, -360.0, 360.0) / 4.0;
    std::vector points{m_viewport.ToScreen(arc.At(start))};
    if (!IsFinite(points[0])) return;
    for (int i = 0; i < 4; ++i)
        AppendChords(arc, start + i * quarter, quarter, kMostHalvings, points);
    if (arc.filled) Fill(points, m_pen.color(), Qt::NoPen);
    for (std::size_t i = 1; i < points.size(); ++i) Stroke(points[i - 1], points[i]);
}

// Without antialiasing, which would let the background through between the tiles.
void ShapePainter::FillBlended(const std::vector<CDPoint>& quad, std::span<const Rgb> colors) {
    if (ClipPolygon(quad, m_frame).empty()) return;
    EndRun();
    const int tiles = TilesAlong(quad, colors);
    const double step = 1.0 / tiles;
    const auto corner = [&](int i, int j) { return PointIn(quad, i * step, j * step); };
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < tiles; ++i) {
        for (int j = 0; j < tiles; ++j) {
            Fill({corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)},
                 ToQColor(ColorIn(colors, (i + 0.5) * step, (j + 0.5) * step)), Qt::NoPen);
        }
    }
    m_painter.setRenderHint(QPainter::Antialiasing);
}

void ShapePainter::Face(std::span<const CVector> corners, std::span<const Rgb> colors) {
    std::vector<CDPoint> screen;
    for (const CVector& corner : corners) screen.push_back(m_viewport.ToScreen(corner));
    if (corners.size() == 4 && colors.size() == 4) {
        FillBlended(screen, colors);
        if (m_edgeColor) Fill(std::move(screen), Qt::NoBrush, *m_edgeColor);
        return;
    }
    // An edge of the face's own colour closes the seams, and keeps a narrow face in sight.
    Fill(std::move(screen), m_pen.color(), m_edgeColor.value_or(m_pen.color()));
}

void ShapePainter::Text(const CVector& at, const CString& text, const TEXTSTYLE& style) {
    std::vector<CDPoint> box;
    for (const CDPoint& corner : style.GetBox(at, text)) box.push_back(m_viewport.ToScreen(corner));
    const CDPoint along = box[1] - box[0];
    const CDPoint up = box[3] - box[0];
    const double height = up.GetLength();
    if (text.IsEmpty() || !IsFinite(along) || !(height <= kHighestText)) return;
    if (!MayReach(box[0], box[1], 2.0 * height, m_frame)) return;
    if (height < kLowestText || !m_metrics) {
        Stroke(box[0], box[1]);
        return;
    }

    const QString glyphs = ToQString(text);
    const CDPoint x = along / m_metrics->horizontalAdvance(glyphs);
    const CDPoint y = -up / m_metrics->tightBoundingRect("H").height();
    const QTransform before = m_painter.transform();
    m_painter.setTransform({x.x, x.y, y.x, y.y, box[0].x, box[0].y}, true);
    m_painter.drawText(QPointF(), glyphs);
    m_painter.setTransform(before);
}

void ShapePainter::Dot(const CVector& at, double size) {
    const CDPoint centre = m_viewport.ToScreen(at);
    const double radius = std::fmin(std::fmax(size * kDotRadius, 0.5), kLargestDotRadius);
    if (!IsFinite(centre) || !MayReach(centre, centre, radius, m_frame)) return;
    m_painter.setBrush(m_pen.color());
    m_painter.drawEllipse(ToQPoint(centre), radius, radius);
}

}  // namespace kavrel::internal
