#pragma once

#include <functional>
#include <vector>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/object.h"
#include "kavrel/platform/ui/messages.h"
#include "kavrel/platform/ui/pixels.h"

namespace kavrel {

/// The window lies in its parent, and its place counts from there. Without this style the parent
/// only owns it.
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

inline constexpr UINT SWP_NOSIZE = 0x0001;

inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;

/// Width or height, in pixels, of the part of the screen that windows may use; 0 for another index.
int GetSystemMetrics(int nIndex);

/// A place in the stack of windows: behind a window, or CWnd::wndTop.
class StackingPlace {};

/// A window: a plain object that holds its own state, which a UiBackend may put on a screen. The
/// state can be set and read at any time; a handle, a parent and messages exist only from Create to
/// DestroyWindow. A window belongs to the user-interface thread; other threads post to its handle.
class CWnd : public CObject, public StackingPlace {
public:
    /// Above all windows. It is no window itself, so loading the library constructs nothing.
    static const StackingPlace wndTop;

    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    /// FALSE when the window exists already, or is a child without an existing parent.
    BOOL Create(const CString& text, DWORD dwStyle, const CRect& rect, CWnd* pParentWnd = nullptr,
                int nID = 0);
    /// Takes the place, the state and the content of a child of pParent, which is
    /// destroyed. FALSE when there is no such child, or when this window exists already.
    BOOL SubclassDlgItem(int nID, CWnd* pParent);
    /// Also destroys the windows that have it as their parent; deletes no object.
    BOOL DestroyWindow();

    /// Null for a handle of no existing window.
    static CWnd* FromHandle(HWND hWnd);
    HWND GetSafeHwnd() const { return m_hWnd; }
    CWnd* GetParent() const { return m_parent; }
    /// The windows that have this one as their parent, oldest first.
    const std::vector<CWnd*>& GetChildren() const { return m_children; }
    /// The first child with that id, or null.
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const { return m_id; }
    DWORD GetStyle() const { return m_style; }

    virtual void SetWindowText(const CString& text);
    const CString& GetWindowText() const { return m_text; }
    void ShowWindow(int nCmdShow) { SetStyle(WS_VISIBLE, nCmdShow != SW_HIDE); }
    /// By its own style, whatever its parent's.
    BOOL IsWindowVisible() const { return (m_style & WS_VISIBLE) != 0; }
    void EnableWindow(BOOL bEnable = TRUE) { SetStyle(WS_DISABLED, !bEnable); }
    BOOL IsWindowEnabled() const { return (m_style & WS_DISABLED) == 0; }

    /// In pixels of the screen. Frames are the backend's, and don't count.
    void GetWindowRect(CRect* pRect) const;
    /// The window's size, from (0, 0).
    void GetClientRect(CRect* pRect) const { *pRect = CRect(CPoint(), m_rect.Size()); }
    /// In pixels of the parent for a child, else of the screen.
    const CRect& GetPlace() const { return m_rect; }
    void MoveWindow(const CRect& rect);
    /// MoveWindow for an existing window, else FALSE. The backend decides what lies on top, so
    /// pWndInsertAfter has no effect.
    BOOL SetWindowPos(const StackingPlace* pWndInsertAfter, int x, int y, int cx, int cy,
                      UINT nFlags);

    /// The answer of WindowProc; 0 from a window that doesn't exist.
    LRESULT SendMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return kavrel::PostMessage(m_hWnd, nMsg, wParam, lParam);
    }

    /// Tells whoever shows the window that its state or its picture has changed.
    void Invalidate();
    /// For the widget that shows the window: what Invalidate calls. The widget clears it when it
    /// ends before the window does.
    void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }

    /// Null while the window doesn't exist.
    HWND m_hWnd = nullptr;

protected:
    /// Receives what is sent, and what is posted and dispatched.
    virtual LRESULT WindowProc(UINT /*nMsg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
    /// The size in pixels has changed.
    virtual void OnSize(CSize /*size*/) {}
    /// A child was created, invalidated or destroyed.
    virtual void OnChildChanged() {}
    /// The user has worked a child control.
    virtual void OnCommand(int /*nID*/, UINT /*nCode*/) {}
    /// Copies what a control of its kind holds, for SubclassDlgItem.
    virtual void CopyContent(const CWnd& /*control*/) {}

    void NotifyParent(UINT nCode);

private:
    void SetStyle(DWORD style, bool on);

    CWnd* m_parent = nullptr;
    std::vector<CWnd*> m_children;
    int m_id = 0;
    DWORD m_style = 0;
    CString m_text;
    CRect m_rect;
    std::function<void()> m_onChange;
};

}  // namespace kavrel
