/*
 * Reads and writes the input of a CLineInfo as a version byte followed by values in a fixed order.
 * From kMillimetres on, the same Transfer functions serve storing and loading, and version tests
 * pick the values an archive has. Lower version bytes lead to a separate path that only loads; its
 * values are in metres and are converted once all are read. Both load paths fill a temporary line
 * and copy its input over at the end, so an exception on the way leaves the target as it was.
 */
#include <span>

#include "kavrel/alignment/line_info.h"
#include "kavrel/alignment/owned_arrays.h"
#include "kavrel/platform/core/archive.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

/// The versions of the archive, each named after what it brought.
enum Version : BYTE {
    // The numbers are stored in archives and count up from 27, so kCantPerRecord is 38. A new
    // version goes at the end, with kCurrent moved to it; one put in between would renumber the
    // later ones and misread existing archives.
    kMillimetres = 27,
    kCantLimits,
    kOptionFlag,
    kShowAndGrid,
    kGroundLine,
    kLargeTables,
    kGauge,
    kCantText,
    kDrawingStep,
    kLabelFlags,
    kRunOffFactor,
    kCantPerRecord,
    kCurrent = kCantPerRecord,
};

/// Rows in the tables before kLargeTables.
constexpr int kSmallIpTable = 80;
constexpr int kSmallVipTable = 100;

constexpr std::size_t kIntSize = sizeof(std::int32_t);
constexpr std::size_t kDoubleSize = sizeof(double);

/// A count may not name rows that the archive doesn't hold.
void CheckCount(const char* name, long count, long rows) {
    if (count >= 0 && count <= rows) return;
    AfxThrowArchiveException(CArchiveException::badIndex,
                             ToUtf8(Formatted("%ld %ss in a table of %ld", count, name, rows)));
}

void TransferVips(CArchive& ar, CVLine& profile, int rows) {
    auto count = static_cast<std::int32_t>(profile.m_nVIPsu);
    ar.Transfer(count);
    CheckCount("VIP", count, rows);
    profile.m_nVIPsu = count;
    // All rows are transferred, not just the counted ones, so the size of this block depends on
    // the version alone.
    for (auto& vip : std::span(profile.m_dVIPData, rows)) ar.Transfer(vip[0], vip[1], vip[2]);
    double reserved = 0.0;
    ar.Transfer(reserved);
}

void TransferBasics(CArchive& ar, LineInfoData& line, BYTE version) {
    ar.Transfer(line.m_strVersion, line.m_strNameProject, line.m_xyBp, line.m_xyEp, line.m_dStaBp,
                line.m_dUnitChain);
    if (version >= kDrawingStep) {
        ar.Transfer(line.m_dStepClothoid);
    } else {
        // The archive has no step here, so the default replaces whatever the line held before the
        // load.
        line.m_dStepClothoid = LineInfoData().m_dStepClothoid;
    }
    ar.Transfer(line.m_nQtyIp);
}

// The order of these lines is the archive's layout, not the order of the versions. An archive of
// version 30, for example, holds m_bShow, m_bOption, m_dGridCoord and the cant limits, but not the
// label flags, m_bTextCant, m_dGauge or m_dRunOffFactor.
void TransferSettings(CArchive& ar, LineInfoData& line, BYTE version) {
    CString reserved;
    ar.Transfer(line.m_strNameLineEach, reserved, line.m_bRailRoad, line.m_bValidLineInuptData,
                line.m_bDrawChain);
    if (version >= kLabelFlags) ar.Transfer(line.m_bTextStation, line.m_bTextCoord);
    ar.Transfer(line.m_dTextHeightChain);
    if (version >= kShowAndGrid) ar.Transfer(line.m_bShow);
    if (version >= kOptionFlag) ar.Transfer(line.m_bOption);
    if (version >= kCantText) ar.Transfer(line.m_bTextCant);
    if (version >= kShowAndGrid) ar.Transfer(line.m_dGridCoord);
    ar.Transfer(line.m_dFactorCant);
    if (version >= kGauge) ar.Transfer(line.m_dGauge);
    if (version >= kCantLimits) {
        ar.Transfer(line.m_dCantMax, line.m_dCantRadiusLimit, line.m_dCantReduce);
    }
    ar.Transfer(line.m_dTextHeightIp);
    if (version >= kRunOffFactor) ar.Transfer(line.m_dRunOffFactor);
}

/// What follows the version byte from kMillimetres on.
void TransferAlignment(CArchive& ar, CLineInfo& line, BYTE version) {
    const int ipRows = version >= kLargeTables ? kMaxIps : kSmallIpTable;
    TransferBasics(ar, line, version);
    CheckCount("IP", line.m_nQtyIp, ipRows);
    TransferSettings(ar, line, version);
    for (CIPRecord& record : std::span(line.m_pIPRecord, ipRows)) record.Serialize(ar);
    TransferVips(ar, line, version >= kLargeTables ? kMaxVips : kSmallVipTable);
    SerializePtrArray<CSlop>(ar, line.m_LSlop);
    SerializePtrArray<CSlop>(ar, line.m_RSlop);
    if (version >= kGroundLine) SerializePtrArray<CVEarthLine>(ar, line.m_VEarthLine);
    // Spreads the line's single limit over the whole table, including rows past the 80 of a small
    // one, because TakeValues reads it from the records. Storing uses kCurrent and never gets
    // here.
    if (version < kCantPerRecord) {
        ar.Skip(50 * kIntSize);
        for (CIPRecord& record : std::span(line.m_pIPRecord, kMaxIps)) {
            record.m_dCantMax = line.m_dCantMax;
        }
    }
}

// Before kMillimetres. These archives have unused slots between their values, and a level of their
// own that tells two small changes of the layout.

/// From the name to the last IP value.
void LoadOldPlan(CArchive& ar, CLineInfo& line, BYTE level) {
    const std::span records(line.m_pIPRecord, kSmallIpTable);
    ar >> line.m_strNameLineEach;
    for (CIPRecord& record : records) record.SerializeOld(ar);

    ar >> line.m_bRailRoad;
    // Read here but used only after the next two bytes: it tells whether a block of four more
    // values per row follows.
    const bool hasExtraValues = ar.Read<BYTE>() != 0;
    line.m_bValidLineInuptData = ar.Read<BYTE>();
    // At level 0 the stored byte doesn't decide alone: a line with at least one IP counts as
    // valid.
    if (level < 1 && line.m_nQtyIp > 0) line.m_bValidLineInuptData = TRUE;
    ar.Skip(1);
    if (!hasExtraValues) return;
    for (CIPRecord& record : records) {
        ar >> record.m_dACpx >> record.m_dR2 >> record.m_dParabolaFactor >> record.m_dSpeed;
    }
}

/// Returns the number of right cross-slope rows, which stands among the settings.
int LoadOldSettings(CArchive& ar, LineInfoData& line) {
    ar >> line.m_bDrawChain >> line.m_dTextHeightChain;
    ar.Skip(36 * kIntSize);
    ar >> line.m_dFactorCant;
    ar.Skip(29 * kDoubleSize);
    // The right count stands here, long before its rows; the left count follows the VIPs, yet the
    // left rows are stored first.
    const int rightRows = ar.ReadCount();
    ar.Skip(39 * kIntSize);
    ar >> line.m_dTextHeightIp;
    ar.Skip(29 * kDoubleSize);

    // A slot that was not yet in use holds 0.
    const LineInfoData defaults;
    // The defaults are in millimetres, while this line is still in metres. A default of 3000 must
    // go in as 3, or the later conversion would make it 3000000.
    if (line.m_dTextHeightChain <= 0.0)
        line.m_dTextHeightChain = MmToM(defaults.m_dTextHeightChain);
    if (line.m_dTextHeightIp <= 0.0) line.m_dTextHeightIp = MmToM(defaults.m_dTextHeightIp);
    if (line.m_dFactorCant == 0.0) line.m_dFactorCant = defaults.m_dFactorCant;
    // The gauge isn't read on this path and isn't converted later, so its default goes in
    // unchanged.
    if (line.m_dGauge == 0.0) line.m_dGauge = defaults.m_dGauge;
    return rightRows;
}

void LoadInMetres(CArchive& ar, CLineInfo& line) {
    // Any version below kDrawingStep gives the old layout of the basics, without the drawing step.
    TransferBasics(ar, line, kMillimetres - 1);
    CheckCount("IP", line.m_nQtyIp, kSmallIpTable);
    ar.Skip(1);
    const auto level = ar.Read<BYTE>();
    LoadOldPlan(ar, line, level);
    const int rightRows = LoadOldSettings(ar, line);
    TransferVips(ar, line, kSmallVipTable);
    const int leftRows = ar.ReadCount();
    if (level >= 2) {
        ar.Read<CString>();
        ar.Skip(2 * kIntSize);
    }
    LoadPtrArray<CSlop>(ar, leftRows, line.m_LSlop);
    LoadPtrArray<CSlop>(ar, rightRows, line.m_RSlop);
}

// Overwrites its arguments, so a second call on the same values would scale them again.
void ToMillimetres(auto&... values) {
    ((values = MToMm(values)), ...);
}

}  // namespace

void CLineInfo::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Both counts are checked before the first byte goes out, so a bad one leaves no
        // half-written alignment in the archive.
        CheckCount("IP", m_nQtyIp, kMaxIps);
        CheckCount("VIP", m_nVIPsu, kMaxVips);
        ar << BYTE{kCurrent};
        return TransferAlignment(ar, *this, kCurrent);
    }
    const auto version = ar.Read<BYTE>();
    if (version < kMillimetres) return SerialForOldVersion(ar);
    CLineInfo loaded;
    loaded.CopyInput(*this);
    TransferAlignment(ar, loaded, version);
    CopyInput(loaded);
}

void CLineInfo::SerialForOldVersion(CArchive& ar) {
    CLineInfo loaded;
    loaded.CopyInput(*this);
    LoadInMetres(ar, loaded);
    // Converting the temporary line keeps values in metres out of this one.
    loaded.SerialForOldVersionChangeMeterToMM();
    CopyInput(loaded);
}

void CLineInfo::SerialForOldVersionChangeMeterToMM() {
    ToMillimetres(m_dTextHeightIp, m_dTextHeightChain, m_dStaBp, m_dUnitChain, m_xyBp, m_xyEp);
    // Unused rows of the IP table are left as read.
    for (long i = 0; i < m_nQtyIp && i < kMaxIps; ++i) {
        CIPRecord& record = m_pIPRecord[i];
        ToMillimetres(record.m_xyIp, record.m_dR, record.m_dSpeed, record.m_dA1, record.m_dA2,
                      record.m_dACpx, record.m_dR2);
    }
    for (auto& vip : m_dVIPData) ToMillimetres(vip[0], vip[1], vip[2]);
    for (CSlop* row : m_LSlop) ToMillimetres(row->m_dStation);
    for (CSlop* row : m_RSlop) ToMillimetres(row->m_dStation);
}

}  // namespace kavrel
