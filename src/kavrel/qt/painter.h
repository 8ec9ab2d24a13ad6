#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <optional>

#include "kavrel/drawiface/drawing/sketra_base.h"
#include "kavrel/drawiface/view/viewport.h"

namespace kavrel {

struct PaintStyle {
    QColor background = Qt::black;
    /// The colour of the edges of faces; without one they have the face's.
    std::optional<QColor> edges = {};
};

/// Fills the viewport's area with the background and paints the drawing into it in plan: first its
/// faces, then everything else, each in the order of drawing. Shapes with a number that is not
/// finite are left out. Texts need a QGuiApplication, and without one show as their base lines.
void PaintDrawing(QPainter& painter, const CSketraBase& drawing, const Viewport& viewport,
                  const PaintStyle& style = {});

/// An image that shows a part of the drawing, or all of it. It needs no display: in a program
/// without a Qt application it runs one of its own meanwhile, and must then be called on the main
/// thread. The image is null for a size that is empty or too large.
QImage RenderImage(const CSketraBase& drawing, QSize size, const std::optional<CDRect>& part = {},
                   const PaintStyle& style = {});

/// Writes that image as a PNG file. Raises CFileException, or CInvalidArgException for its size.
void WritePng(const CSketraBase& drawing, const CString& path, QSize size = {1600, 1000},
              const std::optional<CDRect>& part = {}, const PaintStyle& style = {});

}  // namespace kavrel
