/*
 * Passes progress calls on to the lent control, if there is one, and counts up or down in the text
 * of a pane.
 */
#include "kavrel/drawiface/controls/pane_info.h"

#include <algorithm>
#include <climits>

namespace kavrel {
namespace {

constexpr int kNoProgress = -1;

}  // namespace

void CPaneInfo::SetFont(const CFont* pFont) {
    if (pFont != nullptr) SetFont(*pFont);
}

void CPaneInfo::SetRange(short nLower, short nUpper) {
    if (m_pProgress != nullptr) m_pProgress->SetRange(nLower, nUpper);
}

int CPaneInfo::SetPos(int nPos) {
    return m_pProgress != nullptr ? m_pProgress->SetPos(nPos) : kNoProgress;
}

int CPaneInfo::OffsetPos(int nOffset) {
    return m_pProgress != nullptr ? m_pProgress->OffsetPos(nOffset) : kNoProgress;
}

int CPaneInfo::SetStep(int nStep) {
    return m_pProgress != nullptr ? m_pProgress->SetStep(nStep) : kNoProgress;
}

int CPaneInfo::StepIt() {
    return m_pProgress != nullptr ? m_pProgress->StepIt() : kNoProgress;
}

int CPaneInfo::Count(bool alternative, long long step) {
    // The sum is a long long, so 2147483647 + 1 doesn't overflow and is clamped back to
    // 2147483647. The cast below therefore loses nothing.
    const auto number = std::clamp<long long>(GetNumber(alternative) + step, INT_MIN, INT_MAX);
    m_strText[alternative].Format("%d", number);
    return static_cast<int>(number);
}

}  // namespace kavrel
