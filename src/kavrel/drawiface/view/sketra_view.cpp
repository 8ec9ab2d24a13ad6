#include "kavrel/drawiface/view/sketra_view.h"

#include <cmath>
#include <utility>

namespace kavrel {

CSketraView::CSketraView(int bMouse) : m_takesInput(bMouse != 0) {
    m_drawing.m_window = this;
}

void CSketraView::ZoomAll() {
    m_drawing.SetCalcExtRect(nullptr);
    const Viewport fitted = Viewport::Fit(m_drawing.GetExtRect(), m_drawing.GetDrawArea());
    m_drawing.m_initArea = fitted.area;
    m_drawing.SetBaseDrawPoint(fitted.offset);
    m_ratio = fitted.ratio;
    Invalidate();
}

void CSketraView::Zoom(double dFactor, const CPoint& about) {
    if (!(dFactor > 0.0) || !std::isnormal(m_ratio * dFactor)) return;
    const CDPoint fixed = ClientToExt(about);
    m_ratio *= dFactor;
    Show(fixed, about);
}

void CSketraView::Pan(const CPoint& from, const CPoint& to) {
    Show(ClientToExt(from), to);
}

void CSketraView::Show(const CDPoint& xy, const CPoint& at) {
    const CDPoint offset = GetViewport().offset + (ClientToExt(at) - xy);
    if (IsFinite(offset)) m_drawing.SetBaseDrawPoint(offset);
    Invalidate();
}

void CSketraView::OnSize(CSize size) {
    m_size = size;
    m_drawing.SetDrawArea(AreaOf(size));
    if (m_drawing.IsAutoZoom()) ZoomAll();
}

Viewport CSketraView::GetViewport() const {
    return {m_drawing.GetDrawArea(), m_drawing.GetBaseDrawPoint(), m_ratio};
}

CDRect CSketraView::ClientToExt(const CRect& rect) const {
    return {ClientToExt(rect.TopLeft()), ClientToExt(rect.BottomRight())};
}

CRect CSketraView::ExtToClient(const CDRect& rect) const {
    return {ExtToClient(rect.TopLeft()), ExtToClient(rect.BottomRight())};
}

void CSketraView::OnDraw(CDC* pDC) {
    m_drawing.m_textDrawState = 1;
    if (CDrawObject* entity = m_drawing.GetSelObj()) {
        entity->DrawTracker(pDC, CDrawObject::selected, this);
    }
    m_tool.OnDraw(this, pDC);
}

void CSketraView::SetDistPoints(const CDPoint& xyStt, const CDPoint& xyEnd) {
    m_measureStart = xyStt;
    m_measureEnd = xyEnd;
}

CDrawObject* CSketraView::FindObject(const CPoint& point) {
    const CDPoint xy = ClientToExt(point);
    CDrawObject* newest = nullptr;
    for (CDrawObject* entity : m_drawing.GetObjects()) {
        const bool wanted = (m_kindToFind == kAny || m_kindToFind == entity->GetEttKind()) &&
                            (m_groupToFind == kAny || m_groupToFind == entity->m_nGroupCode);
        if (wanted && m_drawing.Shows(*entity) && entity->HitTest(xy, this, FALSE)) newest = entity;
    }
    return newest;
}

void CSketraView::Select(CDrawObject* pEntity) {
    m_drawing.SetSelObj(pEntity);
    Invalidate();
}

int CSketraView::FindMessage(unsigned long nMsg, tagMSG& msg) const {
    // To PeekMessage a null window and the number 0 would mean any.
    if (m_hWnd == nullptr || nMsg == 0 || !std::in_range<UINT>(nMsg)) return FALSE;
    const auto number = static_cast<UINT>(nMsg);
    return PeekMessage(&msg, m_hWnd, number, number, PM_NOREMOVE);
}

int CSketraView::FindMessage(unsigned long nMsg) const {
    tagMSG msg;
    return FindMessage(nMsg, msg);
}

void DDX_SktControl(CDataExchange* pDX, int nIDC, CSketraView& view) {
    DDX_Control(pDX, nIDC, view);
}

}  // namespace kavrel
