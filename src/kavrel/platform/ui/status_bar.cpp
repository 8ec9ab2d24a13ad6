/*
 * Keeps the numbers of a progress bar and the texts of a status bar, and hands the bar to the
 * current UiBackend when they change. New positions, ranges and steps taken go through MoveTo,
 * which clamps and then invalidates; CWnd::Invalidate tells the parent, and a status bar as parent
 * answers in OnChildChanged with Show. So a progress bar needs no knowledge of the backend.
 */
#include "kavrel/platform/ui/status_bar.h"

#include <algorithm>
#include <utility>

#include "kavrel/platform/ui/backend.h"

namespace kavrel {
namespace {

/// One line of text with its margins, in pixels.
constexpr long kStatusBarHeight = 20;

}  // namespace

BOOL CProgressCtrl::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, int nID) {
    if (m_hWnd != nullptr) return FALSE;
    // Reset before CWnd::Create, whose MoveWindow invalidates and can show the bar through its
    // parent at once. The check above keeps a second Create from resetting a bar in use.
    m_bar = {};
    return CWnd::Create({}, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
    m_bar.lower = nLower;
    m_bar.upper = std::max(nLower, nUpper);
    MoveTo(m_bar.position);
}

int CProgressCtrl::SetStep(int nStep) {
    return std::exchange(m_bar.step, nStep);
}

int CProgressCtrl::StepIt() {
    // Summed in long long, so that a position near the limit of int can't overflow. In 0 to 100
    // with step 10, 90 goes to 100 and stays there, while 95 gives 105 and wraps to 5. An empty
    // range never reaches the division, and a negative step stops at the lower end.
    const long long next = static_cast<long long>(m_bar.position) + m_bar.step;
    const long long span = static_cast<long long>(m_bar.upper) - m_bar.lower;
    const bool wraps = next > m_bar.upper && span > 0;
    return MoveTo(wraps ? m_bar.lower + (next - m_bar.lower) % span : next);
}

int CProgressCtrl::MoveTo(long long position) {
    const int before = m_bar.position;
    m_bar.position = static_cast<int>(std::clamp<long long>(position, m_bar.lower, m_bar.upper));
    Invalidate();
    return before;
}

BOOL CStatusBar::Create(CWnd* pParentWnd) {
    CRect area(0, 0, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
    if (pParentWnd != nullptr) pParentWnd->GetClientRect(&area);
    area.top = area.bottom - kStatusBarHeight;
    return CWnd::Create({}, WS_VISIBLE | (pParentWnd != nullptr ? WS_CHILD : 0), area, pParentWnd);
}

BOOL CStatusBar::SetPaneText(int nIndex, const CString& text, BOOL bUpdate) {
    if (nIndex < 0) return FALSE;
    m_panes[nIndex] = text;
    if (bUpdate) Show();
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const {
    const auto found = m_panes.find(nIndex);
    return found != m_panes.end() ? found->second : CString();
}

const CProgressCtrl* CStatusBar::GetProgressCtrl() const {
    for (const CWnd* child : GetChildren()) {
        const auto* progress = dynamic_cast<const CProgressCtrl*>(child);
        if (progress != nullptr && progress->IsWindowVisible()) return progress;
    }
    return nullptr;
}

void CStatusBar::Show() const {
    if (UiBackend* backend = UiBackend::Current()) backend->ShowStatus(*this);
}

}  // namespace kavrel
