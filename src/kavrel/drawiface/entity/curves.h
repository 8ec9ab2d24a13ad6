#pragma once

#include <vector>

#include "kavrel/drawiface/entity/draw_object.h"
#include "kavrel/utility/vector_array.h"

namespace kavrel {

class CObPoint : public CDrawObject {
public:
    CVector m_xyzPoint;
    /// Of its dot on the screen; 1.0 is the usual size.
    double m_dSize = 1.0;

    CObPoint() = default;
    explicit CObPoint(const CVector& xyzPoint) : m_xyzPoint(xyzPoint) {}

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_POINT; }
    void MirrorByPoint(CDPoint xy1, CDPoint xy2) override { Reflect(xy1, xy2); }
    void Trace(ShapeSink& sink) const override { sink.Dot(m_xyzPoint, m_dSize); }

protected:
    void Transform(const Motion& motion) override { motion.Apply(m_xyzPoint); }
};

class CObLine : public CDrawObject {
public:
    CVector m_xyzStt;
    CVector m_xyzEnd;

    CObLine() = default;
    CObLine(const CVector& xyzStt, const CVector& xyzEnd) : m_xyzStt(xyzStt), m_xyzEnd(xyzEnd) {}

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_LINE; }
    void MirrorByPoint(CDPoint xy1, CDPoint xy2) override { Reflect(xy1, xy2); }
    void Trace(ShapeSink& sink) const override { sink.Line(m_xyzStt, m_xyzEnd); }

protected:
    void Transform(const Motion& motion) override;
};

/// A level arc, or with a sweep of 360 a circle.
class CObArc : public CDrawObject {
public:
    CVector m_xyzCenter;
    double m_dRadius = 0.0;
    /// In degrees. The sweep runs counter-clockwise from the start.
    double m_dAngStt = 0.0;
    double m_dAngSweep = 0.0;
    BOOL m_bFilled = FALSE;

    CObArc() = default;
    /// A negative sweep gives the same arc from its other end, and one beyond a whole turn a whole
    /// turn. The sign of the radius is dropped.
    CObArc(const CVector& xyzCenter, double dRadius, double dAngStt, double dAngSweep);

    CDPoint GetXyStt() const { return Shape().At(m_dAngStt); }
    CDPoint GetXyEnd() const { return Shape().At(m_dAngStt + m_dAngSweep); }

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_ARC; }
    void MirrorByPoint(CDPoint xy1, CDPoint xy2) override { Reflect(xy1, xy2); }
    void Trace(ShapeSink& sink) const override { sink.Arc(Shape()); }

protected:
    void Transform(const Motion& motion) override;

private:
    ArcShape Shape() const {
        return {m_xyzCenter, m_dRadius, m_dAngStt, m_dAngSweep, m_bFilled != FALSE};
    }
};

class CObPolyLine : public CDrawObject {
public:
    CVectorArray m_arrVertex;
    /// Whether the last vertex is joined to the first, which is not repeated.
    BOOL m_bClosed = FALSE;
    BOOL m_bFilled = FALSE;
    /// The width of the line at each vertex, in drawing units; 0.0 where the array ends.
    std::vector<double> m_arrWidth;

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_POLYLINE; }
    void Trace(ShapeSink& sink) const override;

protected:
    void Transform(const Motion& motion) override;

private:
    double WidthAt(std::size_t i) const { return i < m_arrWidth.size() ? m_arrWidth[i] : 0.0; }
};

/// A uniform cubic B-spline that starts at its first control point and ends at its last.
class CObBSpline : public CDrawObject {
public:
    CVectorArray m_arrControl;

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_BSPLINE; }
    void MirrorByPoint(CDPoint xy1, CDPoint xy2) override { Reflect(xy1, xy2); }
    void Trace(ShapeSink& sink) const override;

protected:
    void Transform(const Motion& motion) override;
};

}  // namespace kavrel
