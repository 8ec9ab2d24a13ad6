/*
 * Paints drawings into images and checks single pixels or the box around whatever is not black.
 * Paint puts the drawing's y axis upwards while image rows count downwards, so a point at height y
 * is expected at row 200 - y. Ink finds the box and IsAbout compares it within a tolerance; the
 * PNG and widget tests measure their pictures in the same way.
 */
#include "kavrel/qt/painter.h"

#include <QTest>
#include <cmath>
#include <limits>

#include "kavrel/qt/sketra_widget.h"
#include "kavrel/qt/text.h"

#include "support/drawings.h"
#include "support/files.h"

namespace kavrel {
namespace {

/// 200 by 200 pixels, with the drawing's point corner at the bottom left.
QImage Paint(const CSketraBase& drawing, CDPoint corner = {}, double ratio = 1.0) {
    // A new QImage holds undefined pixels, so PaintDrawing has to fill the background itself; Ink
    // relies on it being black.
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintDrawing(painter, drawing, {AreaOf({200, 200}), -corner, ratio});
    return image;
}

/// The box of the pixels that are clearly not black.
QRect Ink(const QImage& image) {
    // A null rectangle united with a pixel gives that pixel, and an image without ink gives back
    // the null rectangle.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The value is the largest of the three colour parts, so pure blue counts as much as
            // white. The threshold skips the faint edges of smoothed lines.
            if (image.pixelColor(x, y).value() > 64) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Comparing two opposite corners covers position and size together. The tolerance bounds the sum
// of the x and y deviations at each corner, so 0 demands an exact match.
MATCHER_P2(IsAbout, rect, tolerance, "") {
    *result_listener << arg.x() << ", " << arg.y() << ", " << arg.width() << " x " << arg.height();
    return (arg.topLeft() - rect.topLeft()).manhattanLength() <= tolerance &&
           (arg.bottomRight() - rect.bottomRight()).manhattanLength() <= tolerance;
}

TEST(Painter, ColoursComeFromThePenTheLayerOrTheCorners) {
    // One entry for each corner: the two at x = 0 are red and the two at x = 200 are blue. Between
    // them blue grows as 255 * x / 200 and red shrinks by as much.
    const double red[] = {1, 0, 0, 1}, green[] = {0, 0, 0, 0}, blue[] = {0, 1, 1, 0};
    CSketra drawing;
    drawing.SetLineColor(3);
    // Height 49.5 is 150.5 from the top, the middle of pixel row 150. The line is drawn before the
    // face and must still lie on top of it.
    drawing.LineTo(0, 49.5, 200, 49.5, -1);
    drawing.Solid3D(0, 0, 5, 200, 0, 5, 200, 100, 5, 0, 100, 5, red, green, blue);
    drawing.SetRGB(10, 20, 30);
    drawing.Circle(30, 150, 20, TRUE, 0.0);
    drawing.AddLayerByCADColorAC(2, TRUE);
    // The points zigzag between the two sides and do not run round the outline. The middle, (80,
    // 150), is pixel (80, 50).
    drawing.QuadPan({{60, 130, 0}, {60, 170, 0}, {100, 130, 0}, {100, 170, 0}}, 80, 2, nullptr);
    drawing.SetLayer("HIDDEN");
    drawing.FindLayer("HIDDEN")->m_bVisible = FALSE;
    drawing.Circle(150, 150, 20, TRUE, 0.0);

    const QImage image = Paint(drawing);
    EXPECT_EQ(image.pixel(100, 150), qRgb(0, 255, 0)) << "a line lies over a later face";
    EXPECT_EQ(image.pixel(30, 50), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(80, 50), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(150, 50), qRgb(0, 0, 0));
    // Row 120 is height 80, inside the face and clear of the line.
    for (int x = 0; x < 200; ++x) {
        EXPECT_NEAR(qBlue(image.pixel(x, 120)), 255 * x / 200, 5);
        EXPECT_NEAR(qRed(image.pixel(x, 120)), 255 - 255 * x / 200, 5);
    }
}

TEST(Painter, TextsFillTheBoxesOfTheLayout) {
    const struct {
        CString text;
        TEXTSTYLE style;
        // The anchor (100, 100) is pixel row 100, so upright text of height 20 covers rows 80 to
        // 100. It runs 84 to the right, or from 16 to 100 when it ends there. Turned by 90 degrees
        // it stands left of the anchor, centred from 58 to 142; by 180 it runs left and hangs
        // below. Six Latin letters of 14 are as wide as three Hangul of 28.
        QRect box;
    } cases[] = {
        {"HHHHHH", {20, 0, kAlignStart}, {100, 80, 84, 20}},
        {"HHHHHH", {20, 0, kAlignEnd}, {16, 80, 84, 20}},
        {"HHHHHH", {20, 90, kAlignMiddle}, {80, 58, 20, 84}},
        {"도로선"_kr, {20, 180, kAlignStart}, {16, 100, 84, 20}},
    };
    for (const auto& [text, style, box] : cases) {
        CSketra drawing;
        drawing.SetTextOut(style);
        drawing.TextOut(100, 100, text);
        EXPECT_THAT(Ink(Paint(drawing)), IsAbout(box, 8));
    }

    // Missing glyphs would all be the same box.
    CSketra one, other;
    for (CSketra* drawing : {&one, &other}) drawing->SetTextHeight(50);
    one.TextOut(50, 50, "도"_kr);
    other.TextOut(50, 50, "선"_kr);
    EXPECT_NE(Paint(one), Paint(other));
}

TEST(Painter, KeepsMillimetresAtMapCoordinates) {
    // At 100 pixels a millimetre, of shapes that are kilometres long.
    const CDPoint corner(2e8, 5e8);
    // At 5e8 neighbouring float values are 32 apart, so hundredths survive only if the corner is
    // subtracted in double precision first. The line at 0.505 falls at 50.5, in column 50. The
    // arc's top at 1.505 falls in row 49, and across the 2 millimetres shown it sinks by less than
    // a millionth.
    const double radius = 3e6;
    CSketra line, arc, face;
    line.LineTo(corner + CDPoint(0.505, -1e7), corner + CDPoint(0.505, 1e7), -1);
    arc.Arc(corner + CDPoint(0, 1.505 - radius), radius, 13.0, 120.0);
    face.HatchRect(CDRect(corner + CDPoint(1.5, 0.5), corner + CDPoint(1e7, -1e7)), "SOLID", 0.0);

    EXPECT_THAT(Ink(Paint(line, corner, 100)), IsAbout(QRect(50, 0, 1, 200), 0));
    EXPECT_THAT(Ink(Paint(arc, corner, 100)), IsAbout(QRect(0, 49, 200, 1), 0));
    EXPECT_THAT(Ink(Paint(face, corner, 100)), IsAbout(QRect(150, 150, 50, 50), 2));
}

TEST(Painter, SurvivesWildNumbers) {
    using Limits = std::numeric_limits<double>;
    const double wild[] = {
        0, -1, 1e-300, 3e4, 1e17, 1e308, Limits::infinity(), Limits::quiet_NaN()};
    for (const double v : wild) {
        const double shades[] = {v, 0, 1, -v};
        CSketra drawing;
        drawing.SetTextOut({v, v, kAlignMiddle});
        drawing.TextOut(50, 50, "text");
        drawing.LineTo(-v, 5, v, v, -1);
        drawing.Circle(v, 5, v, TRUE, 0.0);
        drawing.Arc(5, 5, 50, v, v);
        drawing.Point3d(5, 5, v, -1, v);
        drawing.Solid3D(0, 0, 0, v, 0, 0, v, v, 0, -v, 9, 0, shades, shades, shades);
        // These pictures are not examined; the point is that painting comes to an end for each
        // pairing of drawing and scale.
        for (const double ratio : wild) Paint(drawing, {}, ratio);
        EXPECT_FALSE(RenderImage(drawing, {50, 50}).isNull());
    }
}

TEST(Painter, WritesAFittedPngOrSaysWhyNot) {
    const test::TemporaryFolder folder;
    CSketra drawing;
    drawing.Circle(2e8, 5e8, 1000, FALSE, 0.0);
    WritePng(drawing, folder.Path("평면.png"), {300, 100});
    // The height of 100 limits the fit: 96 pixels with 2 left at either side, and (300 - 96) / 2 =
    // 102 on the left.
    EXPECT_THAT(Ink(QImage(ToQPath(folder.Path("평면.png")))), IsAbout(QRect(102, 2, 96, 96), 2));
    // A folder that does not exist is a file error, while an empty size is the caller's mistake,
    // and each has its own exception.
    EXPECT_THROW(WritePng(drawing, folder.Path("missing/plan.png"), {9, 9}), CFileException);
    EXPECT_THROW(WritePng(drawing, folder.Path("plan.png"), {0, 0}), CInvalidArgException);
}

TEST(SketraWidget, FitsPansAndSelects) {
    CSketraView view(TRUE);
    view.GetSketra()->Circle(2e8, 5e8, 1000, FALSE, 0.0);
    SketraWidget widget(view);
    widget.resize(300, 100);
    widget.show();
    const auto ink = [&] { return Ink(widget.grab().toImage()); };
    EXPECT_THAT(ink(), IsAbout(QRect(102, 2, 96, 96), 2));

    // Dragging on empty ground from 20 to 70 pans by 50, which moves the box from 102 to 152.
    QTest::mousePress(&widget, Qt::LeftButton, {}, {20, 50});
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, {70, 50});
    EXPECT_THAT(ink(), IsAbout(QRect(152, 2, 96, 96), 2));

    view.m_bViewOnly = TRUE;
    // This point is the left edge of the circle. The circle is not filled, so the click has to hit
    // its outline. The same click selects nothing while m_bViewOnly is set.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, {152, 50});
    EXPECT_EQ(view.GetSketra()->GetSelObj(), nullptr);
    view.m_bViewOnly = FALSE;
    QTest::mouseClick(&widget, Qt::LeftButton, {}, {152, 50});
    // The handles reach 3 pixels beyond the circle, from 149 over a width of 102. Above and below
    // the widget's edge cuts them off, which leaves a height of 100.
    EXPECT_THAT(ink(), IsAbout(QRect(149, 0, 102, 100), 2)) << "the handles show";
    QTest::keyClick(&widget, Qt::Key_Escape);
    EXPECT_EQ(view.GetSketra()->GetSelObj(), nullptr);

    // A double click on empty ground undoes the panning and fits the drawing again.
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, {20, 50});
    EXPECT_THAT(ink(), IsAbout(QRect(102, 2, 96, 96), 2));
}

}  // namespace
}  // namespace kavrel
