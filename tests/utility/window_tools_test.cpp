/*
 * Checks where PlaceWindow puts a window and which font MakeFont describes. Positions are read
 * back in screen coordinates and compared with corners computed from the parent or the screen.
 * Placed also makes sure that a move never changes the size of the window.
 */
#include "kavrel/utility/window_tools.h"

#include <gtest/gtest.h>

namespace kavrel {
namespace {

CPoint Placed(CWnd& window, UINT place, CWnd* parent, int mode) {
    EXPECT_TRUE(PlaceWindow(&window, place, parent, mode));
    CRect rect;
    window.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(300, 200));
    return rect.TopLeft();
}

TEST(PlaceWindow, PutsAWindowAtNinePlacesOfItsParent) {
    // Rows run from the top left. The parent is 800 by 600 and the window 300 by 200, so the steps
    // are (800 - 300) / 2 = 250 and (600 - 200) / 2 = 200. An index past 8 means the centre.
    const CPoint places[] = {{100, 50},  {350, 50},  {600, 50},  {100, 250}, {350, 250},
                             {600, 250}, {100, 450}, {350, 450}, {600, 450}, {350, 250}};
    CWnd parent;
    parent.Create("", 0, CRect(100, 50, 900, 650));
    // A child window is moved in coordinates of its parent, yet must end at the same place on the
    // screen.
    for (const DWORD style : {DWORD(0), WS_CHILD}) {
        CWnd window;
        window.Create("", style, CRect(7, 7, 307, 207), &parent);
        for (UINT i = 0; i < std::size(places); ++i) {
            EXPECT_EQ(Placed(window, i, nullptr, 0), places[i]) << i;
        }
        EXPECT_EQ(Placed(window, -1, nullptr, 0), places[4]);
    }
}

TEST(PlaceWindow, FallsBackToTheScreenAndStaysOnIt) {
    CWnd small;
    CWnd window;
    EXPECT_FALSE(PlaceWindow(&window, 0, nullptr, 0));
    small.Create("", 0, CRect(10, 500, 110, 601));
    window.Create("", 0, CRect(0, 0, 300, 200));
    const CPoint corner(GetSystemMetrics(SM_CXFULLSCREEN) - 300,
                        GetSystemMetrics(SM_CYFULLSCREEN) - 200);
    EXPECT_EQ(Placed(window, 8, nullptr, 0), corner);
    // Centring gives x = 10 + (100 - 300) / 2 = -90, which is moved to 0, and y = 500 + (101 -
    // 200) / 2 = 451, with the half cut off.
    EXPECT_EQ(Placed(window, 4, &small, 0), CPoint(0, 451));
    // Mode 1 uses the screen even though a parent is given.
    EXPECT_EQ(Placed(window, 8, &small, 1), corner);
}

TEST(MakeFont, HalvesTheWidthAndCutsTheNameBetweenCharacters) {
    // Fifteen syllables take 30 bytes, and a face name has room for 31 and its terminator. Another
    // syllable would be cut in half and is dropped whole, while a single "a" still fits.
    const CString fifteen = "가나다라마바사아자차카타파하가"_kr;
    const std::pair<CString, CString> names[] = {
        {fifteen + "나"_kr, fifteen}, {fifteen + "ab", fifteen + "a"}, {"굴림"_kr, "굴림"_kr}};
    for (const auto& [given, kept] : names) {
        CFont font;
        // The font object takes over the handle and deletes it at the end of each round.
        font.Attach(MakeFont(given, 7));
        LOGFONT expected{7, 3, 0, 0, 100, 0, 0, 0, 1, 5, 16};
        kept.View().copy(expected.lfFaceName, LF_FACESIZE);
        LOGFONT made;
        ASSERT_TRUE(font.GetLogFont(&made));
        EXPECT_EQ(made, expected);
    }
}

}  // namespace
}  // namespace kavrel
