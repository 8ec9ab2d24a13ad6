/*
 * Draws a dimension from its stored points and sizes. Trace works out the lines, arrowheads and
 * text anew on each call and takes the text from GetLabel. So Transform has to change only the
 * points and the overshoot.
 */
#include "kavrel/drawiface/entity/dimension.h"

#include <algorithm>

#include "kavrel/drawiface/entity/internal/arrowhead.h"
#include "kavrel/drawiface/entity/internal/exchange.h"

namespace kavrel {
namespace {

/// All that a double holds.
constexpr long kMostDecimals = 15;

}  // namespace

CString CObDimension::GetLabel() const {
    const double length = (m_xyzPoint[lineEnd] - m_xyzPoint[lineStt]).GetLength();
    // The first pass builds the format for the second: 2 decimals give "%.2f", and a count of -1
    // or 40 is held to 0 or 15.
    const CString format = Formatted("%%.%ldf", std::clamp(m_nDecimals, 0L, kMostDecimals));
    return m_strPrefix + (m_strText.IsEmpty() ? Formatted(format, length) : m_strText) +
           m_strSuffix;
}

void CObDimension::Serialize(CArchive& ar) {
    CDrawObject::Serialize(ar);
    internal::Exchange{ar}(m_xyzPoint, m_strPrefix, m_strText, m_nDecimals, m_strSuffix,
                           m_dTextHeight, m_dArrowSize, m_dGap, m_bSttLine, m_bArrowsOutside,
                           m_xyzOvershoot, m_strStyle);
}

void CObDimension::Trace(ShapeSink& sink) const {
    const CVector& start = m_xyzPoint[lineStt];
    const CVector& end = m_xyzPoint[lineEnd];
    const auto extension = [&](const CVector& measured, const CVector& onLine) {
        sink.Line(measured + (onLine - measured).Unit() * m_dGap, onLine + m_xyzOvershoot);
    };
    if (m_bSttLine) extension(m_xyzPoint[measuredStt], start);
    extension(m_xyzPoint[measuredEnd], end);
    sink.Line(start, end);

    const CDPoint along = CDPoint(end - start).Unit();
    // Points from tip to base, so a negative size puts the heads beyond the ends of the line.
    const CDPoint head = along * (m_bArrowsOutside ? -m_dArrowSize : m_dArrowSize);
    sink.Face(internal::Arrowhead(start, head), {});
    sink.Face(internal::Arrowhead(end, -head), {});

    // The line lies under the text.
    const bool textOnLeft = along.Cross(m_xyzPoint[text] - start) >= 0.0;
    // For a line from (0, 0) to (10, 0) and a text at (5, -2) the cross product is negative, so
    // the text is turned by 180 degrees.
    const double angle = (textOnLeft ? along : -along).GetAngleDegree();
    sink.Text(m_xyzPoint[text], GetLabel(), {m_dTextHeight, angle, kAlignMiddle});
}

void CObDimension::Transform(const Motion& motion) {
    for (CVector& point : m_xyzPoint) motion.Apply(point);
    // An offset and not a place, so it goes through OfDirection.
    m_xyzOvershoot = motion.OfDirection(m_xyzOvershoot);
}

}  // namespace kavrel
