/*
 * Copies, resets and archives one IP record, with a single member order for loading and storing.
 */
#include "kavrel/alignment/element/ip_record.h"

#include "kavrel/platform/core/archive.h"

namespace kavrel {
namespace {

constexpr int kRecordVersion = 1;

}  // namespace

CIPRecord::CIPRecord(const CIPRecord* pSrc) {
    if (pSrc != nullptr) *this = *pSrc;
}

void CIPRecord::SetDataDefault() {
    CIPRecord fresh;
    fresh.m_nTag = m_nTag;
    *this = fresh;
}

void CIPRecord::Serialize(CArchive& ar) {
    int version = kRecordVersion;
    ar.Transfer(version, m_nTag, m_xyIp, m_dA1, m_dA2, m_dR, m_dACpx, m_dR2, m_dParabolaFactor,
                m_dSpeed);
    // On loading, the transfer above has replaced `version` with the archive's number; on storing
    // it is still kRecordVersion.
    if (version > 0) ar.Transfer(m_dCantMax);
}

void CIPRecord::SerializeOld(CArchive& ar) {
    ar.Transfer(m_xyIp, m_dA1, m_dA2, m_dR);
}

}  // namespace kavrel
