/*
 * Resets, copies and edits an alignment's input: the IP records, the VIPs of the profile and the
 * rows of cross slopes and ground line. Destroy frees what the object owns and Construct gives it
 * a fresh IP table, so a reset runs them in that order, and copying needs that table to be there.
 * The functions that turn the profile and the rows mirror stations between BP and EP, and with IPs
 * they need built elements to know where the EP lies.
 */
#include "kavrel/alignment/line_info.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "kavrel/alignment/internal/bounds_tree.h"
#include "kavrel/alignment/owned_arrays.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

/// The sum of a station and its mirror image, if the EP station is known.
std::optional<double> MirrorSum(const CLineInfo& line) {
    if (line.GetQtyIp() != 0 && !line.IsBuilt()) return std::nullopt;
    // A station s mirrors to this sum minus s: with the BP at 1000 and the EP at 5000, 1500
    // becomes 4500.
    return line.GetStationEpLine() + line.m_dStaBp;
}

/// Mirrors the stations and reverses the order of the values; the rows stay where they are.
template <class Rows>
void MirrorRows(Rows& rows, double mirrorSum) {
    for (auto* row : rows) row->m_dStation = mirrorSum - row->m_dStation;
    // Mirroring makes ascending stations descend; swapping the contents from both ends inward
    // restores their order.
    for (int i = 0, j = rows.GetSize() - 1; i < j; ++i, --j) std::swap(*rows[i], *rows[j]);
}

void SetEvenSlope(SlopeRows& rows, double percent) {
    for (const double station : {0.0, 2000000.0}) {
        AddNewObject<CSlop>(rows, station, percent / 100.0);
    }
}

}  // namespace

CLineInfo::CLineInfo() {
    Construct();
}

CLineInfo::CLineInfo(long /*nNumber*/) : CLineInfo() {}

// Delegating first creates the IP table that the assignment copies into.
CLineInfo::CLineInfo(const CLineInfo* pSrc) : CLineInfo() {
    if (pSrc != nullptr) *this = *pSrc;
}

CLineInfo::CLineInfo(const CLineInfo& src) : CLineInfo(&src) {}

CLineInfo::~CLineInfo() {
    Destroy();
}

void CLineInfo::Construct() {
    LineInfoData::operator=({});
    // The new table is allocated before the old one is freed, so a failed allocation leaves the
    // old pointer valid.
    delete[] std::exchange(m_pIPRecord, new CIPRecord[kMaxIps]);
    m_nVIPsu = 0;
    std::memset(m_dVIPData, 0, sizeof m_dVIPData);
}

void CLineInfo::Destroy() {
    DeleteElements();
    delete[] std::exchange(m_pIPRecord, nullptr);
    DeleteAllObjects<CSlop>(m_LSlop);
    DeleteAllObjects<CSlop>(m_RSlop);
    DeleteAllObjects<CVEarthLine>(m_VEarthLine);
}

void CLineInfo::NewDocument() {
    Destroy();
    Construct();
}

void CLineInfo::CopyInput(const CLineInfo& source) {
    LineInfoData::operator=(source);
    m_nSetFileVersion = source.m_nSetFileVersion;
    std::copy_n(source.m_pIPRecord, kMaxIps, m_pIPRecord);
    m_nVIPsu = source.m_nVIPsu;
    std::memcpy(m_dVIPData, source.m_dVIPData, sizeof m_dVIPData);
    CopyPtrArray<CSlop>(m_LSlop, source.m_LSlop);
    CopyPtrArray<CSlop>(m_RSlop, source.m_RSlop);
    CopyPtrArray<CVEarthLine>(m_VEarthLine, source.m_VEarthLine);
}

CLineInfo& CLineInfo::operator=(const CLineInfo& src) {
    // Without this, self-assignment would delete the elements that the loop below reads.
    if (this == &src) return *this;
    CopyInput(src);
    DeleteElements();
    for (const CLineSplit* element : src.m_arrLineSplit) AddElement(element->GetType()) = *element;
    m_bounds = src.m_bounds;
    m_pieceBounds = src.m_pieceBounds;
    // IsBuilt compares the IP count with this array's size, so it must come along with the
    // elements.
    m_startLengths = src.m_startLengths;
    return *this;
}

void CLineInfo::SetDataDefault(double dRadius, double dSlopeLeft, double dSlopeRight, long bRail) {
    NewDocument();
    m_bOption = FALSE;
    m_bValidLineInuptData = TRUE;
    m_strNameProject = "사업명1"_kr;
    m_strNameLineEach = "line1";
    m_bRailRoad = bRail != 0;
    m_dCantReduce = 0.0;

    m_xyBp = {200000000.0, 100000000.0};
    m_xyEp = {202000000.0, 100000000.0};
    m_nQtyIp = 1;
    CIPRecord& record = m_pIPRecord[0];
    record.m_xyIp = {201000000.0, 101000000.0};
    record.m_dR = MToMm(dRadius);
    record.m_dSpeed = 100000.0;
    record.m_dParabolaFactor = bRail != 0 ? 1000.0 : 0.0;

    constexpr double kVips[][3] = {
        {300000.0, 100000.0, 0.0}, {1300000.0, 200000.0, 200000.0}, {2300000.0, 100000.0, 0.0}};
    m_nVIPsu = std::ssize(kVips);
    std::memcpy(m_dVIPData, kVips, sizeof kVips);
    SetEvenSlope(m_LSlop, dSlopeLeft);
    SetEvenSlope(m_RSlop, dSlopeRight);
}

void CLineInfo::RemoveIpRec(long nIp) {
    if (nIp < 0 || nIp >= m_nQtyIp || m_nQtyIp > kMaxIps) return;
    // Of three records, removing index 1 moves record 2 into its place and leaves two in use.
    std::copy(m_pIPRecord + nIp + 1, m_pIPRecord + m_nQtyIp, m_pIPRecord + nIp);
    --m_nQtyIp;
}

void CLineInfo::ReversePlan() {
    if (m_nQtyIp < 0 || m_nQtyIp > kMaxIps) return;
    std::swap(m_xyBp, m_xyEp);
    const std::span records(m_pIPRecord, m_nQtyIp);
    std::reverse(records.begin(), records.end());
    for (CIPRecord& record : records) {
        std::swap(record.m_dA1, record.m_dA2);
        // A single radius stays put: swapping R 500 with R2 0 would leave R 0, which is a corner.
        if (record.m_dR != 0.0 && record.m_dR2 != 0.0) std::swap(record.m_dR, record.m_dR2);
    }
}

void CLineInfo::ReverseJong() {
    const auto sum = MirrorSum(*this);
    if (!sum || m_nVIPsu < 0 || m_nVIPsu > kMaxVips) return;
    const std::span vips(m_dVIPData, m_nVIPsu);
    for (auto& vip : vips) vip[0] = *sum - vip[0];
    // With a sum of 2500000, VIPs at 300000, 1300000 and 2300000 become 2200000, 1200000 and
    // 200000, so the rows are reversed to ascend again.
    std::reverse(vips.begin(), vips.end());
}

void CLineInfo::ReversePyun() {
    const auto sum = MirrorSum(*this);
    if (!sum) return;
    MirrorRows(m_LSlop, *sum);
    MirrorRows(m_RSlop, *sum);
    // Seen in the opposite direction, the left side is the right one.
    std::swap(m_LSlop, m_RSlop);
}

void CLineInfo::ReverseJiban() {
    if (const auto sum = MirrorSum(*this)) MirrorRows(m_VEarthLine, *sum);
}

}  // namespace kavrel
