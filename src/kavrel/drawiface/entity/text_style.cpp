#include "kavrel/drawiface/entity/text_style.h"

namespace kavrel {

std::array<CDPoint, 4> TEXTSTYLE::GetBox(const CDPoint& xy, const CString& text) const {
    const CDPoint direction = GetAngVecByRadian(ToRadian(angle));
    const CDPoint along = direction * GetWidth(text);
    const CDPoint up = direction.Rotate90() * height;
    const double before = alignHorz == kAlignEnd ? 1.0 : alignHorz == kAlignMiddle ? 0.5 : 0.0;
    const CDPoint start = xy - along * before;
    return {start, start + along, start + along + up, start + up};
}

}  // namespace kavrel
