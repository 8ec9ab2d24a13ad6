#pragma once

#include <optional>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/ui/graphics.h"
#include "kavrel/platform/ui/pixels.h"

namespace kavrel {

class CSketraView;

/// The code of the Escape key.
inline constexpr UINT VK_ESCAPE = 0x1B;

/// What the mouse and the keys do in a view. This base keeps the view's current mouse point, and
/// lets Escape clear the selection. Points are pixels of the view, which is never null.
class CDrawTool {
public:
    CDrawTool() = default;
    CDrawTool(const CDrawTool&) = default;
    CDrawTool& operator=(const CDrawTool&) = default;
    virtual ~CDrawTool() = default;

    virtual void OnLButtonDown(CSketraView* pView, UINT nFlags, const CPoint& point);
    virtual void OnLButtonDblClk(CSketraView* pView, UINT nFlags, const CPoint& point);
    virtual void OnLButtonUp(CSketraView* pView, UINT nFlags, const CPoint& point);
    virtual void OnRButtonDown(CSketraView* pView, UINT nFlags, const CPoint& point);
    virtual void OnRButtonUp(CSketraView* pView, UINT nFlags, const CPoint& point);
    virtual void OnMButtonDown(CSketraView* pView, UINT nFlags, const CPoint& point);
    virtual void OnMButtonUp(CSketraView* pView, UINT nFlags, const CPoint& point);
    virtual void OnMouseMove(CSketraView* pView, UINT nFlags, const CPoint& point);
    /// Passes the request on to the selected entity.
    virtual void OnEditProperties(CSketraView* pView);
    virtual void OnCancel(CSketraView* pView);
    /// Whether the tool wants a cursor of its own just now.
    virtual int OnSetCursor(CSketraView* /*pView*/, UINT /*nHitTest*/, UINT /*nMsg*/) {
        return FALSE;
    }
    virtual void OnKeyDown(CSketraView* pView, UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnDraw(CSketraView* /*pView*/, CDC* /*pDC*/) {}
    virtual void OnCommandInput(CSketraView* /*pView*/, CString /*strCommand*/) {}
    virtual void Init(CSketraView* /*pView*/) {}
};

/// The tool of every view; it changes no entity. The left and the middle button drag the picture,
/// and the left one selects. A double click opens an entity, or beside them all fits the drawing.
/// The right button sets the view's measuring points where it goes down and up.
class CDrawToolNormal : public CDrawTool {
public:
    void OnLButtonDown(CSketraView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonDblClk(CSketraView* pView, UINT nFlags, const CPoint& point) override;
    void OnLButtonUp(CSketraView* pView, UINT nFlags, const CPoint& point) override;
    void OnRButtonDown(CSketraView* pView, UINT nFlags, const CPoint& point) override;
    void OnRButtonUp(CSketraView* pView, UINT nFlags, const CPoint& point) override;
    void OnMButtonDown(CSketraView* pView, UINT nFlags, const CPoint& point) override;
    void OnMButtonUp(CSketraView* pView, UINT nFlags, const CPoint& point) override;
    void OnMouseMove(CSketraView* pView, UINT nFlags, const CPoint& point) override;
    void OnCancel(CSketraView* pView) override;
    /// TRUE while the picture is being dragged.
    int OnSetCursor(CSketraView* pView, UINT nHitTest, UINT nMsg) override;

private:
    std::optional<CPoint> m_draggedAt;
};

}  // namespace kavrel
