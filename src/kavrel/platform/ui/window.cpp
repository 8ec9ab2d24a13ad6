/*
 * Holds the state of a window as plain data and links windows into a tree through m_parent and
 * m_children. Changes of text, place and style end in Invalidate, which calls the change handler
 * and then the parent's OnChildChanged, so a display can follow without asking. DestroyWindow
 * takes the children along and unlinks the window from its parent.
 */
#include "kavrel/platform/ui/window.h"

#include <algorithm>
#include <utility>

#include "kavrel/platform/ui/backend.h"
#include "kavrel/platform/ui/internal/window_table.h"

namespace kavrel {

int GetSystemMetrics(int nIndex) {
    const UiBackend* backend = UiBackend::Current();
    const CSize screen = backend != nullptr ? backend->GetScreenSize() : UiBackend::kNominalScreen;
    if (nIndex == SM_CXFULLSCREEN) return static_cast<int>(screen.cx);
    return nIndex == SM_CYFULLSCREEN ? static_cast<int>(screen.cy) : 0;
}

constinit const StackingPlace CWnd::wndTop;

CWnd::~CWnd() {
    // Cleared first, because DestroyWindow ends in Invalidate, which would call the handler for a
    // half-destroyed object.
    m_onChange = nullptr;
    DestroyWindow();
}

BOOL CWnd::Create(const CString& text, DWORD dwStyle, const CRect& rect, CWnd* pParentWnd,
                  int nID) {
    const bool hasParent = pParentWnd != nullptr && pParentWnd->m_hWnd != nullptr;
    if (m_hWnd != nullptr || ((dwStyle & WS_CHILD) != 0 && !hasParent)) return FALSE;
    m_hWnd = internal::RegisterWindow(*this);
    m_text = text;
    m_style = dwStyle;
    m_id = nID;
    if (hasParent) {
        m_parent = pParentWnd;
        m_parent->m_children.push_back(this);
    }
    // Comes last, since it invalidates: handle, style and parent must be in place when the
    // parent's OnChildChanged looks at its children.
    MoveWindow(rect);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(int nID, CWnd* pParent) {
    CWnd* control = pParent != nullptr ? pParent->GetDlgItem(nID) : nullptr;
    if (control == nullptr) return FALSE;
    // For a moment two children have this id. The content must be copied before the old control is
    // destroyed.
    if (!Create(control->m_text, control->m_style, control->m_rect, pParent, nID)) return FALSE;
    CopyContent(*control);
    return control->DestroyWindow();
}

BOOL CWnd::DestroyWindow() {
    // Each child erases itself from m_children as it is destroyed, which ends the loop below.
    if (m_hWnd == nullptr) return FALSE;
    while (!m_children.empty()) m_children.back()->DestroyWindow();
    internal::UnregisterWindow(std::exchange(m_hWnd, nullptr));
    if (CWnd* parent = std::exchange(m_parent, nullptr)) {
        std::erase(parent->m_children, this);
        // Told here, because m_parent is null by now and Invalidate no longer reaches the parent.
        parent->OnChildChanged();
    }
    Invalidate();
    return TRUE;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    return internal::FindWindow(hWnd);
}

CWnd* CWnd::GetDlgItem(int nID) const {
    const auto found = std::ranges::find_if(m_children, [nID](const CWnd* child) {
        // Owned windows without WS_CHILD are in m_children too, but are no controls.
        return child->m_id == nID && (child->m_style & WS_CHILD) != 0;
    });
    return found != m_children.end() ? *found : nullptr;
}

void CWnd::SetWindowText(const CString& text) {
    m_text = text;
    Invalidate();
}

void CWnd::GetWindowRect(CRect* pRect) const {
    CRect outer;
    // Adds up the places of the parents: a child at (10, 20) in a top window at (100, 50) starts
    // at (110, 70). An owned window stops the sum, as its place counts from the screen.
    if ((m_style & WS_CHILD) != 0 && m_parent != nullptr) m_parent->GetWindowRect(&outer);
    *pRect = CRect(CPoint(outer.left + m_rect.left, outer.top + m_rect.top), m_rect.Size());
}

void CWnd::MoveWindow(const CRect& rect) {
    const CSize before = std::exchange(m_rect, rect).Size();
    if (m_rect.Size() != before) OnSize(m_rect.Size());
    Invalidate();
}

BOOL CWnd::SetWindowPos(const StackingPlace* /*pWndInsertAfter*/, int x, int y, int cx, int cy,
                        UINT nFlags) {
    if (m_hWnd == nullptr) return FALSE;
    MoveWindow(CRect(CPoint(x, y), (nFlags & SWP_NOSIZE) != 0 ? m_rect.Size() : CSize(cx, cy)));
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) {
    return m_hWnd != nullptr ? WindowProc(nMsg, wParam, lParam) : 0;
}

void CWnd::Invalidate() {
    if (m_onChange) m_onChange();
    if (m_parent != nullptr) m_parent->OnChildChanged();
}

void CWnd::NotifyParent(UINT nCode) {
    if (m_parent != nullptr) m_parent->OnCommand(m_id, nCode);
}

void CWnd::SetStyle(DWORD style, bool on) {
    m_style = on ? m_style | style : m_style & ~style;
    Invalidate();
}

}  // namespace kavrel
