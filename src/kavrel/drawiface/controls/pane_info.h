#pragma once

#include "kavrel/platform/ui/graphics.h"
#include "kavrel/platform/ui/status_bar.h"

namespace kavrel {

/// One pane of a status bar. Its colours, texts and bitmap names come in pairs: the normal one,
/// then the alternative one, which bAlternative selects.
class CPaneInfo {
public:
    static constexpr int kHorizontalScroll = 1 << 24;
    static constexpr int kVerticalScroll = 1 << 25;

    COLORREF GetFgColor(bool bAlternative) const { return m_crFgColor[bAlternative]; }
    COLORREF GetBkColor(bool bAlternative) const { return m_crBkColor[bAlternative]; }
    CString GetText(bool bAlternative) const { return m_strText[bAlternative]; }
    CString GetBitmap(bool bAlternative) const { return m_strBitmap[bAlternative]; }

    /// The integer at the start of the text, or 0.
    int GetNumber(bool bAlternative) const { return ParseInt(m_strText[bAlternative].View()); }
    /// Replace the text by the next or the previous number, which they return. The count stops at
    /// the ends of an int.
    int Increment(bool bAlternative) { return Count(bAlternative, 1); }
    int Decrement(bool bAlternative) { return Count(bAlternative, -1); }

    void SetFont(const LOGFONT& font) { m_font = font; }
    /// A font that is null or was never created changes nothing.
    void SetFont(const CFont& font) { font.GetLogFont(&m_font); }
    void SetFont(const CFont* pFont);
    LOGFONT& GetFont() { return m_font; }
    void SetFontSize(int nHeight) { m_font.lfHeight = nHeight; }
    int GetFontSize() const { return static_cast<int>(m_font.lfHeight); }
    /// Cuts a long name to fit, between two characters.
    void SetFontName(const char* pszName) { m_font.SetFaceName(pszName); }
    CString GetFontName() const { return m_font.GetFaceName(); }

    int GetMode() const { return m_nMode; }
    bool IsHScroll() const { return (m_nMode & kHorizontalScroll) != 0; }
    bool IsVScroll() const { return (m_nMode & kVerticalScroll) != 0; }

    CProgressCtrl* GetProgressCtrl() const { return m_pProgress; }
    /// These pass the call to the progress control. Without one they do nothing, and return -1.
    void SetRange(short nLower, short nUpper);
    int SetPos(int nPos);
    int OffsetPos(int nOffset);
    int SetStep(int nStep);
    int StepIt();

    COLORREF m_crFgColor[2] = {};
    COLORREF m_crBkColor[2] = {};
    CString m_strText[2];
    CString m_strBitmap[2];
    CProgressCtrl* m_pProgress = nullptr;  ///< lent; null when the pane shows no progress
    LOGFONT m_font;
    int m_nMode = 0;

private:
    int Count(bool alternative, long long step);
};

}  // namespace kavrel
