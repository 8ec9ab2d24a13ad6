#pragma once

#include <map>

#include "kavrel/platform/ui/window.h"

namespace kavrel {

/// A progress bar. Its position stays within its range; the members that move it return the
/// position before.
class CProgressCtrl : public CWnd {
public:
    /// Starts at 0 in the range 0 to 100, with steps of 10.
    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, int nID);

    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    /// An upper end below the lower one is raised to it.
    void SetRange32(int nLower, int nUpper);
    int GetLower() const { return m_bar.lower; }
    int GetUpper() const { return m_bar.upper; }

    int GetPos() const { return m_bar.position; }
    int SetPos(int nPos) { return MoveTo(nPos); }
    int OffsetPos(int nOffset) { return MoveTo(static_cast<long long>(GetPos()) + nOffset); }

    /// Returns the step before.
    int SetStep(int nStep);
    /// Beyond the upper end the bar starts again from the lower one.
    int StepIt();

private:
    struct Bar {
        int lower = 0;
        int upper = 100;
        int position = 0;
        int step = 10;
    };

    int MoveTo(long long position);

    Bar m_bar;
};

/// A row of texts. The UiBackend shows its first pane, and a progress bar created in it.
class CStatusBar : public CWnd {
public:
    /// As wide as the parent, at its bottom; without one, as wide as the screen.
    BOOL Create(CWnd* pParentWnd = nullptr);

    /// FALSE for a negative index. Without bUpdate the text shows with the next change.
    BOOL SetPaneText(int nIndex, const CString& text, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;

    /// The first visible progress bar in it, or null.
    const CProgressCtrl* GetProgressCtrl() const;

protected:
    void OnChildChanged() override { Show(); }

private:
    void Show() const;

    std::map<int, CString> m_panes;
};

}  // namespace kavrel
