#include "kavrel/drawiface/view/magnet_thread.h"

#include "kavrel/drawiface/view/sketra_view.h"

namespace kavrel {
namespace {

class SnapPointSink : public ShapeSink {
public:
    std::vector<CVector> points;

    void Line(const CVector& from, const CVector& to) override {
        points.insert(points.end(), {from, to});
    }

    void Arc(const ArcShape& arc) override {
        points.push_back(arc.centre);
        if (arc.sweep < 360.0) Line(arc.At(arc.start), arc.At(arc.start + arc.sweep));
    }

    void Face(std::span<const CVector> corners, std::span<const Rgb> /*colors*/) override {
        points.insert(points.end(), corners.begin(), corners.end());
    }

    void Text(const CVector& at, const CString& /*text*/, const TEXTSTYLE& /*style*/) override {
        points.push_back(at);
    }

    void Dot(const CVector& at, double /*size*/) override { points.push_back(at); }
};

}  // namespace

CMagnetThread::CMagnetThread(const CMagnetThread& other) : CThreadWork(other) {
    *this = other;
}

CMagnetThread& CMagnetThread::operator=(const CMagnetThread& other) {
    if (this == &other) return *this;
    CThreadWork::operator=(other);
    m_view = other.m_view;
    m_mouse = other.m_mouse;
    m_reach = other.m_reach;
    m_candidates = other.m_candidates;
    m_found = other.m_found.load();
    return *this;
}

BOOL CMagnetThread::Begin(CWnd* pWnd, UINT nMsg) {
    if (m_view == nullptr || IsRunning()) return FALSE;
    const CSketra& drawing = *m_view->GetSketra();
    SnapPointSink sink;
    for (const CDrawObject* entity : drawing.GetObjects()) {
        if (drawing.Shows(*entity)) entity->Trace(sink);
    }
    m_found = kNone;
    m_candidates = std::move(sink.points);
    if (m_view->GetOsnapMode() != CSketraView::kSnapToPoints) m_candidates.clear();
    m_mouse = m_view->ClientToExt(m_view->GetCurrentMousePoint());
    m_reach = m_view->GetPickDistance();
    return CThreadWork::Begin(pWnd, nMsg);
}

UINT CMagnetThread::DoWork() {
    long nearest = kNone;
    double reach = m_reach;
    for (long i = 0; i < std::ssize(m_candidates) && !IsAbort(); ++i) {
        const double distance = (m_mouse - m_candidates[i]).GetLength();
        if (!(distance <= reach)) continue;
        nearest = i;
        reach = distance;
    }
    // Stored before the last look at the flag, so that an Abort at any moment leaves no point.
    m_found = nearest;
    if (IsAbort()) {
        m_found = kNone;
        return FALSE;
    }
    PostMsg(nearest != kNone, 0);
    return nearest != kNone;
}

void CMagnetThread::Abort(BOOL b) {
    CThreadWork::Abort(b);
    if (b) m_found = kNone;
}

BOOL CMagnetThread::IsAbort() const {
    return CThreadWork::IsAbort() || (m_view != nullptr && m_view->IsStopFind());
}

std::optional<CVector> CMagnetThread::GetSnapPoint() const {
    const long found = m_found;
    return found != kNone ? std::optional(m_candidates[found]) : std::nullopt;
}

}  // namespace kavrel
