#pragma once

#include <vector>

#include "kavrel/platform/ui/window.h"

// The controls of a dialog. The members that a program calls notify nobody; Click and Choose are
// what the user does, and reach the dialog's message map.

namespace kavrel {

/// A button is a check box.
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0001;
/// A static text is aligned to the right.
inline constexpr DWORD SS_RIGHT = 0x0002;
/// A list box or a combo box keeps its items in alphabetical order.
inline constexpr DWORD LBS_SORT = 0x0100;
inline constexpr DWORD CBS_SORT = LBS_SORT;

inline constexpr UINT BN_CLICKED = 0;
/// The user has chosen another item of a list box or a combo box.
inline constexpr UINT LBN_SELCHANGE = 1;

/// The index of no item.
inline constexpr int LB_ERR = -1;

/// A push button or a check box.
class CButton : public CWnd {
public:
    int GetCheck() const { return m_checked; }
    void SetCheck(int nCheck);

    /// A check box changes its state first.
    void Click();

protected:
    void CopyContent(const CWnd& control) override;

private:
    bool m_checked = false;
};

/// One line of text.
class CEdit : public CWnd {
public:
    /// Selects nothing.
    void SetWindowText(const CString& text) override;

    /// Selects the bytes from nStart to before nEnd, and scrolls their end into view. An end of -1
    /// is that of the text.
    void SetSel(int nStart, int nEnd);
    void GetSel(int& nStart, int& nEnd) const;

private:
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};

/// Texts of which at most one is selected, and then in view.
class CListBox : public CWnd {
public:
    /// Returns the new item's index. The selected item stays selected.
    int AddString(const CString& text);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    const std::vector<CString>& GetItems() const { return m_items; }
    /// Empty for the index of no item.
    void GetText(int nIndex, CString& text) const;

    /// LB_ERR when nothing is selected.
    int GetCurSel() const { return m_selected; }
    /// The index of no item selects nothing. Returns GetCurSel.
    int SetCurSel(int nIndex);

    void Choose(int nIndex);

protected:
    void CopyContent(const CWnd& control) override;

private:
    bool HasItem(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<CString> m_items;
    int m_selected = LB_ERR;
};

/// A list that shows only its selected item until it is dropped down.
class CComboBox : public CListBox {};

}  // namespace kavrel
