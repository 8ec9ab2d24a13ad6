#pragma once

#include <utility>

#include "kavrel/platform/core/linked.h"
#include "kavrel/platform/ui/controls.h"
#include "kavrel/platform/ui/graphics.h"

// The settings of the control library's windows. A host that paints one derives from it, and finds
// them as protected data.

namespace kavrel {

class CQmFlatComboBox : public CComboBox {
public:
    void EnableAutoCompletion(int bEnable) { m_bAutoCompletion = bEnable; }

protected:
    BOOL m_bAutoCompletion = FALSE;
};

/// A list with a three-state image before each item. Sizes are in pixels.
class CQmCheckList : public CWnd {
public:
    CFont* GetTextFont() { return &m_fontText; }
    CPen* GetBkPen() { return &m_penBk; }
    int GetImageWidth() const { return m_nImageWidth; }
    int GetImageHeight() const { return m_nImageHeight; }
    int GetWidestItem() const { return m_nWidestItem; }

    /// There are two sets of images; true gives the first.
    CBitmap* GetCheckImage(bool bFirst) { return &Images(bFirst).checked; }
    CBitmap* GetUnCheckImage(bool bFirst) { return &Images(bFirst).unchecked; }
    CBitmap* GetMiddleImage(bool bFirst) { return &Images(bFirst).indeterminate; }

protected:
    struct ImageSet {
        CBitmap checked;
        CBitmap unchecked;
        CBitmap indeterminate;
    };

    CFont m_fontText;
    CPen m_penBk;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    int m_nWidestItem = 0;
    ImageSet m_images[2];

private:
    ImageSet& Images(bool first) { return m_images[first ? 0 : 1]; }
};

/// Sizes are in pixels.
class CQmToolTipWnd : public CWnd {
public:
    void SetWidth(int nWidth) { m_nWidth = nWidth; }
    void SetHeight(int nHeight) { m_nHeight = nHeight; }
    void SetBkColor(COLORREF crColor) { m_crBk = crColor; }
    void SetFrameColor(COLORREF crColor) { m_crFrame = crColor; }
    void SetDefTextColor(COLORREF crColor) { m_crDefText = crColor; }
    void SetFontHeight(int nHeight) { m_nFontHeight = nHeight; }
    void SetFontName(const CString& strName) { m_strFontName = strName; }

protected:
    int m_nWidth = 0;
    int m_nHeight = 0;
    COLORREF m_crBk = RGB(255, 255, 255);
    COLORREF m_crFrame = 0;
    COLORREF m_crDefText = 0;
    int m_nFontHeight = 0;
    CString m_strFontName;
};

struct PropertyItem_t {
    CString name;
    CString value;
};

/// A list of properties, with a row for each.
class CQmPropertyListCtrl : public CListBox {
public:
    /// Of PropertyItem_t*, in the order of the rows. The host owns the items.
    CPtrList* GetItemList() { return &m_listItems; }
    /// The item of the selected row, or null.
    PropertyItem_t* GetCurrentItem() const;

    void SetTextColor(COLORREF crColor) { m_crText = crColor; }
    void SetTextHighlightColor(COLORREF crColor) { m_crTextHighlight = crColor; }
    void SetPropertyTextColor(COLORREF crColor) { m_crPropertyText = crColor; }
    void SetBoldSelection(int bBold) { m_bBoldSelection = bBold; }

protected:
    CPtrList m_listItems;
    COLORREF m_crText = 0;
    COLORREF m_crTextHighlight = 0;
    COLORREF m_crPropertyText = 0;
    BOOL m_bBoldSelection = FALSE;
};

class CRepeatButton : public CButton {
public:
    /// Returns the setting before.
    int EnableSound(int b) { return std::exchange(m_bSound, b); }

protected:
    BOOL m_bSound = FALSE;
};

/// wParam turns the recognition of links on or off. The answer is 0.
inline constexpr UINT EM_AUTOURLDETECT = 1115;

class CTorvenRichEdit : public CEdit {
public:
    /// Sends EM_AUTOURLDETECT, and returns the answer.
    virtual int AutoURLDetect(int b) { return static_cast<int>(SendMessage(EM_AUTOURLDETECT, b)); }

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bAutoURLDetect = FALSE;
};

}  // namespace kavrel
