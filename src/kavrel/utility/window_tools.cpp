#include "kavrel/utility/window_tools.h"

#include <algorithm>

namespace kavrel {
namespace {

constexpr UINT kPlacesPerRow = 3;
constexpr UINT kCentre = 4;
constexpr int kOnScreen = 1;
constexpr int kThinWeight = 100;

/// Where a length starts that lies at the start (0), in the middle (1) or at the end (2) of a span.
long Aligned(long start, long end, long length, long third) {
    return std::max(0L, start + (end - start - length) * third / 2);
}

}  // namespace

BOOL PlaceWindow(CWnd* pWnd, UINT nPos, CWnd* pParent, int nMode) {
    if (pWnd == nullptr) return FALSE;
    if (pParent == nullptr) pParent = pWnd->GetParent();
    CRect area(0, 0, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
    if (pParent != nullptr && nMode != kOnScreen) pParent->GetWindowRect(&area);

    CRect now;
    pWnd->GetWindowRect(&now);
    const UINT place = nPos < kPlacesPerRow * kPlacesPerRow ? nPos : kCentre;
    const long x = Aligned(area.left, area.right, now.Width(), place % kPlacesPerRow);
    const long y = Aligned(area.top, area.bottom, now.Height(), place / kPlacesPerRow);

    // x and y are on the screen, but a child is moved in the coordinates of its parent.
    const CRect& own = pWnd->GetPlace();
    return pWnd->SetWindowPos(&CWnd::wndTop, static_cast<int>(own.left + x - now.left),
                              static_cast<int>(own.top + y - now.top), 0, 0, SWP_NOSIZE);
}

HFONT MakeFont(const CString& strFace, int nHeight, int nWidth, int nWeight) {
    LOGFONT font{.lfHeight = nHeight,
                 .lfWidth = nWidth,
                 .lfWeight = nWeight,
                 .lfCharSet = DEFAULT_CHARSET,
                 .lfOutPrecision = OUT_DEVICE_PRECIS,
                 .lfClipPrecision = CLIP_LH_ANGLES,
                 .lfQuality = DEFAULT_QUALITY};
    font.SetFaceName(strFace);
    return CreateFontIndirect(&font);
}

HFONT MakeFont(const CString& strFace, int nSize) {
    return MakeFont(strFace, nSize, nSize / 2, kThinWeight);
}

}  // namespace kavrel
