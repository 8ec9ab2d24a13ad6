#pragma once

#include "kavrel/platform/ui/graphics.h"
#include "kavrel/platform/ui/window.h"

namespace kavrel {

/// Moves a window to one of nine places, numbered 0 to 8 row by row from the top left; any other
/// number is the centre. The places lie in pParent, or with null in the window's own parent; they
/// lie in the screen when there is no parent or nMode is 1. The window never starts left of or
/// above the screen. FALSE for a window that doesn't exist.
BOOL PlaceWindow(CWnd* pWnd, UINT nPos, CWnd* pParent, int nMode);

/// An upright font, which the caller deletes with DeleteObject. A long name is cut to 31 bytes, or
/// to 30 where that would split a character.
HFONT MakeFont(const CString& strFace, int nHeight, int nWidth, int nWeight);
/// A thin font, half as wide as it is high.
HFONT MakeFont(const CString& strFace, int nSize);

}  // namespace kavrel
