#include <algorithm>
#include <cmath>

#include "kavrel/drawiface/entity/draw_object.h"
#include "kavrel/drawiface/view/sketra_view.h"

namespace kavrel {
namespace {

constexpr int kHandleCount = 4;
/// Half the side of a handle's mark, in pixels.
constexpr long kMarkReach = 3;
constexpr COLORREF kSelectedMark = RGB(0, 127, 255);
constexpr COLORREF kActiveMark = RGB(255, 0, 0);

/// Finds out whether any shape comes within reach of a point, in plan.
class HitSink : public ShapeSink {
public:
    bool hit = false;

    HitSink(const CDPoint& point, double reach) : m_point(point), m_reach(reach) {}

    void Line(const CVector& from, const CVector& to) override {
        const CDPoint along = to - from;
        const CDPoint toPoint = m_point - from;
        const double share = along.IsNull() ? 0.0 : toPoint.Dot(along) / along.Dot(along);
        Note((toPoint - along * std::clamp(share, 0.0, 1.0)).GetLength());
    }

    void Arc(const ArcShape& arc) override {
        const CDPoint toPoint = m_point - arc.centre;
        const double outside = toPoint.GetLength() - arc.radius;
        if (arc.Covers(toPoint.GetAngleDegree())) Note(arc.filled ? outside : std::fabs(outside));
        Dot(arc.At(arc.start), 0.0);
        Dot(arc.At(arc.start + arc.sweep), 0.0);
    }

    void Face(std::span<const CVector> corners, std::span<const Rgb> /*colors*/) override {
        Outline(corners);
        bool inside = false;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const CDPoint a = CDPoint(corners[i]) - m_point;
            const CDPoint b = CDPoint(corners[(i + 1) % corners.size()]) - m_point;
            if ((a.y > 0.0) != (b.y > 0.0) && (a.Cross(b) > 0.0) == (b.y > 0.0)) inside = !inside;
        }
        hit = hit || inside;
    }

    void Text(const CVector& at, const CString& text, const TEXTSTYLE& style) override {
        const std::array<CDPoint, 4> box = style.GetBox(at, text);
        Face(std::array<CVector, 4>{box[0], box[1], box[2], box[3]}, {});
    }

    void Dot(const CVector& at, double /*size*/) override { Note((m_point - at).GetLength()); }

private:
    void Note(double distance) { hit = hit || distance <= m_reach; }

    CDPoint m_point;
    double m_reach;
};

}  // namespace

int CDrawObject::GetHandleCount() {
    return GetExtent() ? kHandleCount : 0;
}

CDPoint CDrawObject::GetHandle(int nHandle) {
    const std::optional<CCube> box = GetExtent();
    if (!box || nHandle < 1 || nHandle > kHandleCount) return {};
    return {nHandle == 2 || nHandle == 3 ? box->second.x : box->first.x,
            nHandle >= 3 ? box->second.y : box->first.y};
}

void CDrawObject::MoveHandleTo(int nHandle, CDPoint xy) {
    if (nHandle < 1 || nHandle > GetHandleCount()) return;
    const CDPoint shift = xy - GetHandle(nHandle);
    Move(shift.x, shift.y, 0.0);
}

int CDrawObject::HitTest(CDPoint xy, CSketraView* pView, int bSelected) {
    const double reach = pView != nullptr ? pView->GetPickDistance() : 0.0;
    if (!bSelected) {
        HitSink sink(xy, reach);
        Trace(sink);
        return sink.hit;
    }
    for (int handle = 1; handle <= GetHandleCount(); ++handle) {
        if ((GetHandle(handle) - xy).GetLength() <= reach) return handle;
    }
    return 0;
}

void CDrawObject::DrawTracker(CDC* pDC, TrackerState state, CSketraView* pView) {
    if (state == normal || pDC == nullptr || pView == nullptr) return;
    const CSize size = pView->GetSizeSpace();
    for (int handle = 1; handle <= GetHandleCount(); ++handle) {
        const auto [x, y] = pView->ExtToClient(GetHandle(handle));
        if (x < 0 || x > size.cx || y < 0 || y > size.cy) continue;
        pDC->FillSolidRect({x - kMarkReach, y - kMarkReach, x + kMarkReach, y + kMarkReach},
                           state == active ? kActiveMark : kSelectedMark);
    }
}

}  // namespace kavrel
