/*
 * Reads and writes the rows of a profile, each branch keeping the same field order.
 */
#include "kavrel/alignment/profile/rows.h"

#include <cstdint>

#include "kavrel/platform/core/archive.h"

namespace kavrel {

CSlop::CSlop(const CSlop* pSrc) {
    if (pSrc != nullptr) *this = *pSrc;
}

void CSlop::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dStation << m_dSlop << 0 << 0 << 0.0 << 0.0 << 0.0 << 0.0;
    } else {
        ar >> m_dStation >> m_dSlop;
        // Skips the 2 * 4 + 4 * 8 = 40 bytes that the literals fill when storing, so their types
        // matter.
        ar.Skip(2 * sizeof(std::int32_t) + 4 * sizeof(double));
    }
}

void CVEarthLine::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dStation << m_dEle;
    } else {
        ar >> m_dStation >> m_dEle;
    }
}

}  // namespace kavrel
