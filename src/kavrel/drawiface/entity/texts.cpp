#include "kavrel/drawiface/entity/texts.h"

#include <algorithm>

#include "kavrel/drawiface/entity/internal/exchange.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {

void CObText::Serialize(CArchive& ar) {
    CDrawObject::Serialize(ar);
    internal::Exchange{ar}(m_xyzPoint, m_strText, m_style);
}

void CObText::Transform(const Motion& motion) {
    motion.Apply(m_xyzPoint);
    m_style.angle = motion.OfAngle(m_style.angle);
    if (!motion.Reflects() || m_style.angle <= 90.0 || m_style.angle > 270.0) return;
    // It would stand on its head, so it is written from the other end of its base line.
    m_style.angle = NormalizeDegree(m_style.angle + 180.0);
    if (m_style.alignHorz != kAlignMiddle) {
        m_style.alignHorz = m_style.alignHorz == kAlignEnd ? kAlignStart : kAlignEnd;
    }
}

void CObMText::Trace(ShapeSink& sink) const {
    const CVector down =
        GetAngVecByRadian(ToRadian(m_style.angle)).RotateInv90() * (kLineSpacing * m_style.height);
    CVector at = m_xyzPoint;
    for (std::string_view rest = m_strText.View(); !rest.empty(); at += down) {
        std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        sink.Text(at, CString(line), m_style);
    }
}

void CObAttdef::Serialize(CArchive& ar) {
    CObText::Serialize(ar);
    internal::Exchange{ar}(m_strTag, m_strPrompt);
}

void CObAttdef::Trace(ShapeSink& sink) const {
    sink.Text(m_xyzPoint, m_strText.IsEmpty() ? m_strTag : m_strText, m_style);
}

}  // namespace kavrel
