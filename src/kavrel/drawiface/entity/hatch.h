#pragma once

#include "kavrel/drawiface/entity/draw_object.h"
#include "kavrel/utility/vector_array.h"

namespace kavrel {

/// A level polygon with its outline, shaded with parallel lines or filled.
class CObHatch : public CDrawObject {
public:
    /// A finer pattern can't be told from a fill, and is shown as one.
    static constexpr int kMostLines = 2000;

    CVectorArray m_arrBoundary;
    /// "SOLID" fills; every other name gives the lines.
    CString m_strPattern;
    /// Between the lines, in drawing units. One that is not positive fills too.
    double m_dSpacing = 0.0;
    /// Of the lines, in degrees.
    double m_dAngle = 45.0;

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_HATCH; }
    void MirrorByPoint(CDPoint xy1, CDPoint xy2) override { Reflect(xy1, xy2); }
    void Trace(ShapeSink& sink) const override;

protected:
    void Transform(const Motion& motion) override;
};

}  // namespace kavrel
