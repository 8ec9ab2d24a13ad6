/*
 * Exercises windows, the queue of posted messages, progress bars and graphics handles directly,
 * without running a dialog. A posted message waits until PeekMessage removes it or
 * DispatchPostedMessages hands it to its window's WindowProc. Handles are kept beyond the life of
 * their owners on purpose, to check that a stale one finds nothing.
 */
#include <climits>
#include <optional>

#include <gmock/gmock.h>

#include "kavrel/platform/ui/graphics.h"
#include "kavrel/platform/ui/scripted_backend.h"
#include "kavrel/platform/ui/status_bar.h"

namespace kavrel {
namespace {

using testing::ElementsAre;

/// Notes each message, and answers it with another.
class Echo : public CWnd {
public:
    explicit Echo(std::vector<WPARAM>& received) : m_received(received) { Create("", 0, CRect()); }

private:
    // The answer is posted and not sent, so it joins the queue behind what is already there.
    // Answers are answered in turn, so a dispatch that also delivered messages posted meanwhile
    // would never end.
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM /*lParam*/) override {
        m_received.push_back(wParam);
        return PostMessage(nMsg, wParam + 10);
    }

    std::vector<WPARAM>& m_received;
};

TEST(Window, EndsWithItsParentAndLeavesAHandleThatFindsNothing) {
    CWnd child;
    std::optional<CWnd> parent(std::in_place);
    // A parent that has no window yet cannot take a child; the same call succeeds once the parent
    // is created.
    EXPECT_FALSE(child.Create("", WS_CHILD, CRect(), &*parent));
    parent->Create("", 0, CRect(100, 50, 900, 650));
    ASSERT_TRUE(child.Create("", WS_CHILD, CRect(1, 2, 11, 22), &*parent, 5));
    const HWND handle = child.GetSafeHwnd();
    EXPECT_EQ(CWnd::FromHandle(handle), parent->GetDlgItem(5));
    CRect rect;
    child.GetWindowRect(&rect);
    // The rectangle is in screen coordinates, the parent's corner plus the child's own: 100 + 1,
    // 50 + 2, 100 + 11, 50 + 22.
    EXPECT_EQ(rect, CRect(101, 52, 111, 72));
    child.PostMessage(WM_USER);

    // Ending the parent ends the child's window and drops the message still queued for it. The
    // child is then created again, so a handle value that was simply reused would find the new
    // window and fail the test.
    parent.reset();
    child.Create("", 0, CRect());
    MSG msg;
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
    EXPECT_FALSE(PostMessage(handle, WM_USER, 0, 0));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST(Messages, ArePeekedAtByNumberAndDispatchedInTheOrderOfPosting) {
    std::vector<WPARAM> received;
    Echo first(received);
    Echo second(received);
    second.PostMessage(WM_USER, 1);
    first.PostMessage(WM_USER, 2);
    second.PostMessage(WM_USER + 1, 3);
    first.PostMessage(WM_USER + 2, 4);

    MSG msg;
    // Number 3 was posted to the second window only, so the first has nothing in this range.
    // PM_NOREMOVE leaves it queued for the dispatch below.
    EXPECT_FALSE(PeekMessage(&msg, first.m_hWnd, WM_USER + 1, WM_USER + 1, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&msg, second.m_hWnd, WM_USER + 1, WM_USER + 1, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 3);
    // A null window matches messages of either window. This takes number 4 out of the queue, which
    // is why the dispatch delivers just 1, 2 and 3.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 2, WM_USER + 9, PM_REMOVE));

    DispatchPostedMessages();
    EXPECT_THAT(received, ElementsAre(1, 2, 3));
}

TEST(Progress, StaysInItsRangeAndStartsAgainAfterItsEnd) {
    CProgressCtrl bar;
    bar.SetRange(10, 20);
    // The setters return the value they replace. 99 is held to 20, and -2 gives 18. A step of 5
    // would reach 23, which is 3 past the end, so the bar goes on at 10 + 3 = 13.
    EXPECT_EQ(bar.SetPos(99), 10);
    EXPECT_EQ(bar.OffsetPos(-2), 20);
    EXPECT_EQ(bar.SetStep(5), 10);
    EXPECT_EQ(bar.StepIt(), 18);
    EXPECT_EQ(bar.GetPos(), 13);

    bar.SetRange32(0, INT_MAX);
    bar.OffsetPos(INT_MAX);
    // The bar stands at INT_MAX here, where adding the step in plain int would overflow.
    EXPECT_EQ(bar.StepIt(), INT_MAX);
    bar.SetRange32(0, -1);
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 0);
}

TEST(Progress, ReachesTheNewestBackend) {
    std::optional<ScriptedBackend> older(std::in_place);
    ScriptedBackend ui;
    // The older backend goes first, out of the usual reverse order, and must not take the newer
    // one's registration with it.
    older.reset();

    CStatusBar status;
    status.Create();
    CProgressCtrl bar;
    // 70000 does not fit into 16 bits, hence SetRange32. DestroyWindow closes a run, so the two
    // loops give two entries.
    for (const int steps : {3, 70000}) {
        status.SetPaneText(0, "work");
        bar.Create(WS_VISIBLE, CRect(250, 1, 400, 18), &status, 0);
        bar.SetStep(1);
        bar.SetRange32(0, steps);
        for (int i = 0; i < steps; ++i) bar.StepIt();
        bar.DestroyWindow();
    }
    using Run = ScriptedBackend::Progress;
    EXPECT_THAT(ui.ProgressRuns(), ElementsAre(Run{"work", 3, 3}, Run{"work", 70000, 70000}));
}

TEST(Graphics, AHandleKnowsItsKindAndEndsWithItsOwner) {
    HGDIOBJ handle = nullptr;
    LOGPEN pen;
    {
        CPen owner;
        owner.CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
        handle = owner.GetSafeHandle();
        LOGFONT font;
        // A pen's handle is refused when the caller offers a font structure to fill.
        EXPECT_FALSE(GetObject(handle, &font));
        ASSERT_TRUE(GetObject(handle, &pen));
        // RGB keeps red in the lowest byte: 1 + 2 * 0x100 + 3 * 0x10000.
        EXPECT_EQ(pen.lopnColor, 0x030201);
    }
    EXPECT_FALSE(GetObject(handle, &pen));
    EXPECT_FALSE(DeleteObject(handle));

    // Two by two needs four pixels, and only three are given.
    const BITMAP tooFewPixels{CSize(2, 2), {1, 2, 3}};
    EXPECT_EQ(CreateBitmapIndirect(&tooFewPixels), nullptr);
}

}  // namespace
}  // namespace kavrel
