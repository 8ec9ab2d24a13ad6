#pragma once

#include <array>

#include "kavrel/drawiface/entity/draw_object.h"

namespace kavrel {

/// A measured distance: two extension lines, and between them a line with arrowheads and a text.
class CObDimension : public CDrawObject {
public:
    /// The two measured points, the two ends of the dimension line, and the middle of the text's
    /// base line.
    enum Place { measuredStt, measuredEnd, lineStt, lineEnd, text };
    std::array<CVector, 5> m_xyzPoint;

    CString m_strPrefix;
    /// Empty for the length of the dimension line, with 0 to 15 decimals.
    CString m_strText;
    long m_nDecimals = 0;
    CString m_strSuffix;

    /// In drawing units.
    double m_dTextHeight = 0.0;
    double m_dArrowSize = 0.0;
    /// Between a measured point and its extension line.
    double m_dGap = 0.0;
    BOOL m_bSttLine = TRUE;
    BOOL m_bArrowsOutside = FALSE;
    /// From the dimension line to the ends of the extension lines.
    CVector m_xyzOvershoot;
    /// The name of a host's style.
    CString m_strStyle;

    /// The text as it is shown.
    CString GetLabel() const;

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_DIMENSION; }
    void Trace(ShapeSink& sink) const override;

protected:
    void Transform(const Motion& motion) override;
};

}  // namespace kavrel
