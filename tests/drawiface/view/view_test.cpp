/*
 * Checks a view through its window: the conversion between pixels and the drawing, zooming,
 * picking, waiting messages, the search for a snap point on a thread, and shared bitmaps.
 * PlainView gives a fixed scale without automatic zoom, so distances in the drawing are also
 * distances in pixels. The other tests set up a scale of their own.
 */
#include "kavrel/drawiface/view/image.h"
#include "kavrel/drawiface/view/magnet_thread.h"
#include "kavrel/drawiface/view/sketra_view.h"

#include "support/drawings.h"

namespace kavrel {
namespace {

/// 100 by 100 pixels that show the drawing from (0, 0) to (100, 100).
struct PlainView : CSketraView {
    PlainView() : CSketraView(TRUE) {
        GetSketra()->SetAutoZoom(FALSE);
        Create("", WS_VISIBLE, {0, 0, 100, 100});
    }
};

TEST(View, ConvertsBetweenPixelsAndTheDrawing) {
    CSketraView view(TRUE);
    view.GetSketra()->SetDrawArea({{0, 0}, {100, 50}});
    view.SetRatioWindow(2.0);
    EXPECT_EQ(view.ClientToExt(20, 10), CDPoint(10, 20));
    EXPECT_EQ(view.ExtToClient(10.0, 20.0), CPoint(20, 10));

    view.GetSketra()->SetDrawArea({{4, 6}, {104, 56}});
    view.GetSketra()->SetBaseDrawPoint({-1, -2, 0});
    // The area's left edge and bottom edge are offsets in pixels, y points up, and the base point
    // is subtracted last: x = (20 - 4) / 2 + 1 = 9 and y = (56 - 10) / 2 + 2 = 25.
    EXPECT_EQ(view.GetSketra()->ClientToExt(CPoint(20, 10)), CDPoint(9, 25));
    // Pixels are cut towards zero: x = (-1.9 - 1) * 2 + 4 = -1.8 gives -1, and y = 56 - (2.2 - 2)
    // * 2 = 55.6 gives 55.
    EXPECT_EQ(view.ExtToClient(CDRect({9, 25}, {-1.9, 2.2})), CRect(20, 10, -1, 55));
}

TEST(View, FitsTheDrawingAndFollowsItsSize) {
    CSketraView view(TRUE);
    CSketra& drawing = *view.GetSketra();
    view.ZoomAll();
    drawing.LineTo(0, 0, 1, 1, -1);
    drawing.RemoveObject(drawing.GetLastObject());
    // A level line has an extent without height, and it lies far from the origin, where rounding
    // would show first.
    drawing.LineTo(2e8, 5e8, 2e8 + 400, 5e8, -1);
    view.ZoomAll();

    CWnd dialog;
    CWnd placeholder;
    dialog.Create("", WS_VISIBLE, {0, 0, 600, 600});
    placeholder.Create("", WS_CHILD, {10, 10, 510, 310}, &dialog, 4000);
    CDataExchange exchange(&dialog, FALSE);
    DDX_SktControl(&exchange, 4000, view);
    EXPECT_EQ(dialog.GetDlgItem(4000), &view);
    // The view has taken the placeholder's 500 by 300 pixels. A margin of 10 on both sides leaves
    // 480 for a length of 400, a ratio of 1.2.
    EXPECT_THAT(view.GetViewport().ToScreen({2e8, 5e8}), IsNear(CDPoint(10, 150), 1e-5));
    EXPECT_THAT(view.GetViewport().ToScreen({2e8 + 400, 5e8}), IsNear(CDPoint(490, 150), 1e-5));

    const CDPoint underMouse = view.ClientToExt(100, 40);
    view.Zoom(8.0, {100, 40});
    // A factor of 0 is ignored, so the ratio stays 1.2 * 8 = 9.6.
    view.Zoom(0.0, {100, 40});
    EXPECT_NEAR(view.GetRatioWindow(), 9.6, 1e-9);
    EXPECT_THAT(view.ClientToExt(100, 40), IsNear(underMouse, 1e-6));
}

TEST(View, PicksShapesNotTheirBoxes) {
    PlainView view;
    CSketra& drawing = *view.GetSketra();
    drawing.SetTextHeight(10);
    drawing.LineTo(0, 0, 40, 40, 7);
    drawing.Arc(70, 20, 20, 0, 180);
    drawing.HatchRect(CDRect({0, 60}, {40, 100}), "SOLID", 0.0);
    drawing.SetLayer("NOTES");
    drawing.TextOut(30, 80, "abcdefgh");
    const auto kindAt = [&](double x, double y) {
        const CDrawObject* found = view.FindObject(view.ExtToClient(x, y));
        return found != nullptr ? found->GetEttKind() : -1;
    };

    // This point is 3 / sqrt(2) = 2.1 off the line and counts as a hit. The next lies in the
    // line's box but 14 off, and (45, 45) is 7 past its end.
    EXPECT_EQ(kindAt(20, 23), ETT_LINE);
    EXPECT_EQ(kindAt(10, 30), -1);
    EXPECT_EQ(kindAt(45, 45), -1);
    EXPECT_EQ(kindAt(70, 42), ETT_ARC);
    EXPECT_EQ(kindAt(70, 25), -1);
    // On the full circle, but in the lower half that the arc leaves out.
    EXPECT_EQ(kindAt(70, 0), -1);
    EXPECT_EQ(kindAt(15, 75), ETT_HATCH);
    // The text lies over the hatch and was drawn later, so it is found first. Once its layer is
    // hidden, the hatch is found.
    EXPECT_EQ(kindAt(35, 85), ETT_TEXT);
    drawing.FindLayer("NOTES")->m_bVisible = FALSE;
    EXPECT_EQ(kindAt(35, 85), ETT_HATCH);
    view.SetFindGroupCode(7);
    EXPECT_EQ(kindAt(35, 85), -1);

    CDrawObject& line = *drawing.GetObjects()[0];
    EXPECT_EQ(line.HitTest({39, 1}, &view, TRUE), 2);
    // Handle 2 is near (40, 0), and dragging it moves the whole line by (10, 5). Handle 4 goes
    // from (0, 40) to (10, 45).
    line.MoveHandleTo(2, {50, 5});
    EXPECT_EQ(line.GetHandle(4), CDPoint(10, 45));
}

TEST(View, FindsOnlyTheMessageAskedForAndLeavesItWaiting) {
    PlainView view;
    view.PostMessage(WM_USER + 1, 42);
    MSG message;
    EXPECT_FALSE(view.FindMessage(WM_USER) || view.FindMessage(0));
    EXPECT_FALSE(CSketraView(TRUE).FindMessage(WM_USER + 1));
    EXPECT_TRUE(view.FindMessage(WM_USER + 1));
    EXPECT_TRUE(view.FindMessage(WM_USER + 1, message));
    EXPECT_EQ(message.wParam, 42U);
}

TEST(MagnetThread, FindsTheNearestPointWhileTheDrawingChanges) {
    PlainView view;
    view.GetSketra()->LineTo(50, 53, 90, 90, -1);
    // The nearest to the mouse, at sqrt(2) = 1.4. The end of the line and the centre of the circle
    // are both 3 away.
    view.GetSketra()->Point3d(51, 49, 7, -1, 1.0);
    view.GetSketra()->Circle(47, 50, 30, FALSE, 0.0);
    view.SetCurrentMousePoint({50, 50});
    CMagnetThread magnet;
    EXPECT_FALSE(magnet.Begin(&view, WM_USER));
    magnet.SetSketraView(&view);

    view.SetStopFind(TRUE);
    ASSERT_TRUE(magnet.Begin(&view, WM_USER));
    magnet.Wait();
    EXPECT_FALSE(magnet.GetSnapPoint() || view.FindMessage(WM_USER));

    view.SetStopFind(FALSE);
    ASSERT_TRUE(magnet.Begin(&view, WM_USER));
    // The drawing may be empty before the thread looks at it, and the point must be found all the
    // same.
    view.GetSketra()->ClearEtt(TRUE, TRUE);
    EXPECT_FALSE(CMagnetThread(magnet).IsRunning());
    magnet.Wait();
    EXPECT_THAT(CMagnetThread(magnet).GetSnapPoint().value(), IsNear(CVector(51, 49, 7), 0.0));
    EXPECT_TRUE(view.FindMessage(WM_USER));
}

TEST(Image, CopiesShareOneBitmapUntilTheLastGoes) {
    auto image = std::make_unique<CImage>();
    EXPECT_FALSE(image->Create({{3, 2}, {1, 2}}, "short.png") || image->IsValidate());
    ASSERT_TRUE(image->Create({{3, 2}, {1, 2, 3, 4, 5, 6}}, "map.png"));
    void* handle = image->GetImageHandle();
    CImage copy = *image;
    image.reset();

    BITMAP bitmap;
    EXPECT_EQ(copy.GetImageHandle(), handle);
    // 3 * 2 pixels of 4 bytes each.
    EXPECT_EQ(copy.GetDataSize(), 24);
    EXPECT_TRUE(GetObject(handle, &bitmap));
    copy = CImage();
    EXPECT_FALSE(GetObject(handle, &bitmap));
}

}  // namespace
}  // namespace kavrel
