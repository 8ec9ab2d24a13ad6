/*
 * Paints a drawing through a QPainter, on a widget or into an image. PaintDrawing goes over the
 * entities twice, settles the colour of each one that is shown, and lets it trace its shapes into
 * a single ShapePainter. RenderImage does the same on an image of its own, with a temporary
 * offscreen Qt application where the program has none. WritePng encodes that image in memory and
 * then writes it out.
 */
#include "kavrel/qt/painter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <clocale>
#include <string>

#include "kavrel/platform/core/file.h"
#include "kavrel/qt/internal/shape_painter.h"

namespace kavrel {
namespace {

QtMessageHandler usualHandler = nullptr;

/// Outside a desktop session Qt warns of a missing runtime folder, which painting doesn't need.
void HandleStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith("QStandardPaths:")) usualHandler(type, context, text);
}

/// Provides the fonts while it lives, unless the program has an application of its own.
class OffscreenApplication {
public:
    OffscreenApplication() {
        if (QCoreApplication::instance() != nullptr) return;
        // An application switches the process to the user's locale.
        const std::string locale = std::setlocale(LC_ALL, nullptr);
        usualHandler = qInstallMessageHandler(HandleStartMessage);
        m_application.emplace(m_count, m_arguments);
        qInstallMessageHandler(usualHandler);
        // The old name was copied into a string, because a later setlocale may overwrite the
        // buffer that the first call returned. Left as the user's, a locale with a decimal comma
        // would change how the whole process reads and prints numbers.
        std::setlocale(LC_ALL, locale.c_str());
    }

private:
    // QGuiApplication keeps using the argument count and the array, so they must live as long as
    // it does. Members are destroyed in reverse order, which is why the application stands last.
    std::string m_words[3] = {"kavrel", "-platform", "offscreen"};
    char* m_arguments[4] = {m_words[0].data(), m_words[1].data(), m_words[2].data(), nullptr};
    int m_count = 3;
    std::optional<QGuiApplication> m_application;
};

bool IsFace(const CDrawObject& entity) {
    const long kind = entity.GetEttKind();
    return kind == ETT_SOLID || kind == ETT_VECTOR3D || kind == ETT_HATCH;
}

QColor ColorOf(const CDrawObject& entity, const CSketraBase& drawing, const Rgb& background) {
    long index = entity.m_nColor;
    if (index == kColorByLayer) {
        const CObLayer* layer = drawing.FindLayer(entity.m_strLayer);
        index = layer != nullptr ? layer->m_nColor : kColorForeground;
    }
    const auto* surface = dynamic_cast<const CObVector3d*>(&entity);
    // A surface in the foreground colour would swallow the lines drawn on it.
    constexpr long kGrey = 8;
    // Tested after the layer is resolved, so a surface that gets the foreground colour from its
    // layer turns grey too.
    if (surface != nullptr && index == kColorForeground) index = kGrey;

    QColor color = internal::ToQColor(index == kColorRgb ? UnpackRgb(entity.m_dwRgb)
                                                         : GetCadColor(index, background));
    // Lucidity is the reverse of alpha: 0 gives an opaque surface, and 55 gives an alpha of 200.
    if (surface != nullptr) color.setAlpha(255 - surface->GetLucid());
    return color;
}

}  // namespace

void PaintDrawing(QPainter& painter, const CSketraBase& drawing, const Viewport& viewport,
                  const PaintStyle& style) {
    const Rgb background{style.background.redF(), style.background.greenF(),
                         style.background.blueF()};
    const std::vector<CDrawObject*> entities = drawing.GetObjects();
    internal::ShapePainter shapes(painter, viewport, style);
    // A line, a face and a text, drawn in that order, are painted as face, line, text, so the face
    // can't cover the line.
    for (const bool faces : {true, false}) {
        for (const CDrawObject* entity : entities) {
            if (IsFace(*entity) != faces || !drawing.Shows(*entity)) continue;
            shapes.SetColor(ColorOf(*entity, drawing, background));
            entity->Trace(shapes);
        }
    }
}

QImage RenderImage(const CSketraBase& drawing, QSize size, const std::optional<CDRect>& part,
                   const PaintStyle& style) {
    // Declared first and so destroyed last, after the painter that uses its fonts.
    const OffscreenApplication application;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.fill(Qt::transparent);

    // The drawing's own extent may still cover entities that have gone.
    CSketraBase measure;
    measure.SetCalcExtRect(&drawing);
    const CDRect area = AreaOf({size.width(), size.height()});
    QPainter painter(&image);
    PaintDrawing(painter, drawing, Viewport::Fit(part.value_or(measure.GetExtRect()), area), style);
    painter.end();
    return image;
}

void WritePng(const CSketraBase& drawing, const CString& path, QSize size,
              const std::optional<CDRect>& part, const PaintStyle& style) {
    QBuffer png;
    // A null image fails to save, and this happens before the path is touched, so a file already
    // there stays as it was.
    if (!RenderImage(drawing, size, part, style).save(&png, "PNG")) {
        throw CInvalidArgException("no image of that size can be made");
    }
    WriteWholeFile(path, {png.data().constData(), static_cast<std::size_t>(png.size())});
}

}  // namespace kavrel
