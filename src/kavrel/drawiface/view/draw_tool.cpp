#include "kavrel/drawiface/view/draw_tool.h"

#include "kavrel/drawiface/view/sketra_view.h"

namespace kavrel {

void CDrawTool::OnLButtonDown(CSketraView* pView, UINT /*nFlags*/, const CPoint& point) {
    pView->SetCurrentMousePoint(point);
}

void CDrawTool::OnLButtonDblClk(CSketraView* pView, UINT /*nFlags*/, const CPoint& point) {
    pView->SetCurrentMousePoint(point);
}

void CDrawTool::OnLButtonUp(CSketraView* pView, UINT /*nFlags*/, const CPoint& point) {
    pView->SetCurrentMousePoint(point);
}

void CDrawTool::OnRButtonDown(CSketraView* pView, UINT /*nFlags*/, const CPoint& point) {
    pView->SetCurrentMousePoint(point);
}

void CDrawTool::OnRButtonUp(CSketraView* pView, UINT /*nFlags*/, const CPoint& point) {
    pView->SetCurrentMousePoint(point);
}

void CDrawTool::OnMButtonDown(CSketraView* pView, UINT /*nFlags*/, const CPoint& point) {
    pView->SetCurrentMousePoint(point);
}

void CDrawTool::OnMButtonUp(CSketraView* pView, UINT /*nFlags*/, const CPoint& point) {
    pView->SetCurrentMousePoint(point);
}

void CDrawTool::OnMouseMove(CSketraView* pView, UINT /*nFlags*/, const CPoint& point) {
    pView->SetCurrentMousePoint(point);
}

void CDrawTool::OnEditProperties(CSketraView* pView) {
    if (CDrawObject* entity = pView->GetSketra()->GetSelObj()) entity->OnEditProperties();
}

void CDrawTool::OnCancel(CSketraView* pView) {
    pView->Select(nullptr);
}

void CDrawTool::OnKeyDown(CSketraView* pView, UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    if (nChar == VK_ESCAPE) OnCancel(pView);
}

void CDrawToolNormal::OnLButtonDown(CSketraView* pView, UINT nFlags, const CPoint& point) {
    OnMButtonDown(pView, nFlags, point);
    if (!pView->m_bViewOnly) pView->Select(pView->FindObject(point));
}

void CDrawToolNormal::OnLButtonDblClk(CSketraView* pView, UINT nFlags, const CPoint& point) {
    CDrawTool::OnLButtonDblClk(pView, nFlags, point);
    if (CDrawObject* entity = pView->m_bViewOnly ? nullptr : pView->FindObject(point)) {
        entity->OnOpen(pView);
    } else {
        pView->ZoomAll();
    }
}

void CDrawToolNormal::OnLButtonUp(CSketraView* pView, UINT nFlags, const CPoint& point) {
    OnMButtonUp(pView, nFlags, point);
}

void CDrawToolNormal::OnRButtonDown(CSketraView* pView, UINT nFlags, const CPoint& point) {
    CDrawTool::OnRButtonDown(pView, nFlags, point);
    pView->SetDistPoints(pView->ClientToExt(point), pView->ClientToExt(point));
}

void CDrawToolNormal::OnRButtonUp(CSketraView* pView, UINT nFlags, const CPoint& point) {
    CDrawTool::OnRButtonUp(pView, nFlags, point);
    pView->SetDistPoints(pView->GetDistSttPoint(), pView->ClientToExt(point));
}

void CDrawToolNormal::OnMButtonDown(CSketraView* pView, UINT nFlags, const CPoint& point) {
    CDrawTool::OnMButtonDown(pView, nFlags, point);
    m_draggedAt = point;
}

void CDrawToolNormal::OnMButtonUp(CSketraView* pView, UINT nFlags, const CPoint& point) {
    OnMouseMove(pView, nFlags, point);
    m_draggedAt.reset();
}

void CDrawToolNormal::OnMouseMove(CSketraView* pView, UINT nFlags, const CPoint& point) {
    CDrawTool::OnMouseMove(pView, nFlags, point);
    if (!m_draggedAt || *m_draggedAt == point) return;
    pView->Pan(*m_draggedAt, point);
    m_draggedAt = point;
}

void CDrawToolNormal::OnCancel(CSketraView* pView) {
    CDrawTool::OnCancel(pView);
    m_draggedAt.reset();
}

int CDrawToolNormal::OnSetCursor(CSketraView* /*pView*/, UINT /*nHitTest*/, UINT /*nMsg*/) {
    return m_draggedAt.has_value();
}

}  // namespace kavrel
