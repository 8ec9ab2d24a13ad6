/*
 * Stores, moves and draws the basic curve entities. Trace breaks polylines and splines down into
 * lines and faces for a ShapeSink, computing them anew from the stored vertices or control points.
 * Transform therefore changes only stored geometry, and only the arc has to treat a reflection
 * specially. Serialize passes the base part first, then the entity's own fields.
 */
#include "kavrel/drawiface/entity/curves.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kavrel/drawiface/entity/internal/exchange.h"

namespace kavrel {
namespace {

/// Enough for a span of a spline to look smooth across a screen.
constexpr int kChordsPerSpan = 24;

void TraceBand(ShapeSink& sink, const CVector& from, const CVector& to, double widthFrom,
               double widthTo) {
    // Half a unit across the segment in plan, so that a width of 4 puts the corners 2 to each
    // side. The corners run round the band; another order would make its edges cross.
    const CVector half = CDPoint(to - from).Unit().Rotate90() * 0.5;
    const std::array corners{from - half * widthFrom, to - half * widthTo, to + half * widthTo,
                             from + half * widthFrom};
    sink.Face(corners, {});
}

// The point at t in the span that starts beside control point i. The end points count three times.
CVector SplinePoint(const CVectorArray& control, int i, double t) {
    const auto p = [&](int k) { return control[std::clamp(i + k, 0, control.GetSize() - 1)]; };
    const double s = 1.0 - t;
    const double before = s * s * s / 6.0;
    const double next = 2.0 / 3.0 - s * s * (1.0 - s / 2.0);
    const double after = t * t * t / 6.0;
    // Written as offsets from p(0), whose weight is what the others leave of 1. At t = 0 the
    // weights are 1/6, 2/3, 1/6 and 0.
    return p(0) + (p(-1) - p(0)) * before + (p(1) - p(0)) * next + (p(2) - p(0)) * after;
}

}  // namespace

void CObPoint::Serialize(CArchive& ar) {
    CDrawObject::Serialize(ar);
    internal::Exchange{ar}(m_xyzPoint, m_dSize);
}

void CObLine::Serialize(CArchive& ar) {
    CDrawObject::Serialize(ar);
    internal::Exchange{ar}(m_xyzStt, m_xyzEnd);
}

void CObLine::Transform(const Motion& motion) {
    motion.Apply(m_xyzStt);
    motion.Apply(m_xyzEnd);
}

CObArc::CObArc(const CVector& xyzCenter, double dRadius, double dAngStt, double dAngSweep)
    : m_xyzCenter(xyzCenter),
      m_dRadius(std::fabs(dRadius)),
      m_dAngStt(dAngStt),
      m_dAngSweep(std::min(std::fabs(dAngSweep), 360.0)) {
    // Start 90 with sweep -30 becomes start 60 with sweep 30. The sweep is already positive and
    // limited here.
    if (dAngSweep < 0.0) m_dAngStt -= m_dAngSweep;
}

void CObArc::Serialize(CArchive& ar) {
    CDrawObject::Serialize(ar);
    internal::Exchange{ar}(m_xyzCenter, m_dRadius, m_dAngStt, m_dAngSweep, m_bFilled);
}

void CObArc::Transform(const Motion& motion) {
    motion.Apply(m_xyzCenter);
    // A mirror image runs the other way round, so it starts at the image of the end.
    m_dAngStt = motion.OfAngle(motion.Reflects() ? m_dAngStt + m_dAngSweep : m_dAngStt);
}

void CObPolyLine::Serialize(CArchive& ar) {
    CDrawObject::Serialize(ar);
    internal::Exchange{ar}(m_arrVertex, m_bClosed, m_bFilled, m_arrWidth);
}

void CObPolyLine::Trace(ShapeSink& sink) const {
    const int count = m_arrVertex.GetSize();
    if (m_bFilled) sink.Face(std::vector(m_arrVertex.begin(), m_arrVertex.end()), {});
    // Four vertices give three segments, or four when closed. A single vertex gives one segment
    // onto itself, and none skips the loop.
    for (int i = 0; i < (m_bClosed || count == 1 ? count : count - 1); ++i) {
        const int next = (i + 1) % count;
        sink.Line(m_arrVertex[i], m_arrVertex[next]);
        // One positive width is enough, so a line that tapers to a point keeps its band.
        if (WidthAt(i) > 0.0 || WidthAt(next) > 0.0) {
            TraceBand(sink, m_arrVertex[i], m_arrVertex[next], WidthAt(i), WidthAt(next));
        }
    }
}

void CObPolyLine::Transform(const Motion& motion) {
    // The order of the vertices stays, so each width still belongs to its vertex.
    for (CVector& vertex : m_arrVertex) motion.Apply(vertex);
}

void CObBSpline::Serialize(CArchive& ar) {
    CDrawObject::Serialize(ar);
    m_arrControl.Serialize(ar);
}

void CObBSpline::Trace(ShapeSink& sink) const {
    if (m_arrControl.IsEmpty()) return;
    CVector from = m_arrControl[0];
    // Starting at -1 and running to the last index lets the clamped end points pull the curve onto
    // them: four control points give five spans.
    for (int span = -1; span < m_arrControl.GetSize(); ++span) {
        for (int chord = 1; chord <= kChordsPerSpan; ++chord) {
            const CVector to = SplinePoint(m_arrControl, span, 1.0 * chord / kChordsPerSpan);
            sink.Line(from, to);
            from = to;
        }
    }
}

void CObBSpline::Transform(const Motion& motion) {
    for (CVector& point : m_arrControl) motion.Apply(point);
}

}  // namespace kavrel
