#include "kavrel/platform/ui/controls.h"

#include <algorithm>

namespace kavrel {
namespace {

bool ComesBefore(CString a, CString b) {
    return a.MakeUpper() < b.MakeUpper();
}

}  // namespace

void CButton::SetCheck(int nCheck) {
    m_checked = nCheck != 0;
    Invalidate();
}

void CButton::Click() {
    if ((GetStyle() & BS_AUTOCHECKBOX) != 0) SetCheck(!m_checked);
    NotifyParent(BN_CLICKED);
}

void CButton::CopyContent(const CWnd& control) {
    if (const auto* button = dynamic_cast<const CButton*>(&control)) m_checked = button->m_checked;
}

void CEdit::SetWindowText(const CString& text) {
    m_selectionStart = m_selectionEnd = 0;
    CWnd::SetWindowText(text);
}

void CEdit::SetSel(int nStart, int nEnd) {
    const int length = GetWindowText().GetLength();
    m_selectionEnd = nEnd < 0 ? length : std::min(nEnd, length);
    m_selectionStart = std::clamp(nStart, 0, m_selectionEnd);
    Invalidate();
}

void CEdit::GetSel(int& nStart, int& nEnd) const {
    nStart = m_selectionStart;
    nEnd = m_selectionEnd;
}

int CListBox::AddString(const CString& text) {
    const bool sorted = (GetStyle() & LBS_SORT) != 0;
    const auto place =
        sorted ? std::ranges::upper_bound(m_items, text, ComesBefore) : m_items.end();
    const int index = static_cast<int>(place - m_items.begin());
    m_items.insert(place, text);
    if (index <= m_selected) ++m_selected;
    Invalidate();
    return index;
}

void CListBox::GetText(int nIndex, CString& text) const {
    text = HasItem(nIndex) ? m_items[nIndex] : CString();
}

int CListBox::SetCurSel(int nIndex) {
    m_selected = HasItem(nIndex) ? nIndex : LB_ERR;
    Invalidate();
    return m_selected;
}

void CListBox::Choose(int nIndex) {
    if (!HasItem(nIndex) || nIndex == m_selected) return;
    SetCurSel(nIndex);
    NotifyParent(LBN_SELCHANGE);
}

void CListBox::CopyContent(const CWnd& control) {
    if (const auto* list = dynamic_cast<const CListBox*>(&control)) {
        m_items = list->m_items;
        m_selected = list->m_selected;
    }
}

}  // namespace kavrel
