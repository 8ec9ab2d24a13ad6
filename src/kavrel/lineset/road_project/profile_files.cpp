#include <initializer_list>
#include <optional>

#include "kavrel/lineset/road_project/import_dialog.h"

// The exports of the profile and of the ground line are rows of blocks: a line that has "STATION"
// in it, then one value to a line. The profile's calculation sheet has a row of cells below each
// of its headings.

namespace kavrel {
namespace {

// Places of the cells in a row of the sheet, counted from behind its key.
constexpr int kStationCell = 0;
constexpr int kElevationCell = 3;
constexpr int kLengthCell = 7;

/// The row of a BP or an EP has this many cells at least.
constexpr int kEndRowCells = 5;

bool OpensBlock(const CString& line) {
    return line.Find("STATION") >= 0;
}

/// False when the file ends before the last of them.
bool ReadValueLines(CArchive& ar, std::initializer_list<double*> values) {
    CString line;
    for (double* value : values) {
        if (!CImportRoadProjectDlg::ReadLine(ar, line)) return false;
        *value = CImportRoadProjectDlg::NumberIn(line, ar);
    }
    return true;
}

/// The next row that has one of the keys. Nothing when it is too short.
std::optional<CRpVipData> ReadSheetRow(CArchive& ar, std::initializer_list<CString> keys,
                                       bool hasCurve) {
    CString line;
    CStringArray cells;
    CImportRoadProjectDlg::FindAllAfter(static_cast<int>(keys.size()), keys.begin(), line, cells,
                                        ar);
    if (cells.GetSize() < (hasCurve ? kLengthCell + 1 : kEndRowCells)) return std::nullopt;
    using Dialog = CImportRoadProjectDlg;
    return CRpVipData{Dialog::StationIn(cells[kStationCell], ar),
                      Dialog::NumberIn(cells[kElevationCell], ar),
                      hasCurve ? Dialog::NumberIn(cells[kLengthCell], ar) : 0.0};
}

std::optional<CRpVipData> ReadRowBelow(const CString& heading, CArchive& ar) {
    if (heading == "B P") return ReadSheetRow(ar, {"B P", "BP"}, /*hasCurve=*/false);
    if (heading == "E P") return ReadSheetRow(ar, {"E P", "EP"}, /*hasCurve=*/false);
    if (heading.Find("VIP  STATION") >= 0) return ReadSheetRow(ar, {"VIP"}, /*hasCurve=*/true);
    return std::nullopt;
}

}  // namespace

BOOL CImportRoadProjectDlg::ReadJongDan() {
    AddLog("종단파일 해석중..."_kr);
    const auto forget = [this] { m_listVip.clear(); };
    return ReadFile(m_strPathJongDan, forget, &CImportRoadProjectDlg::ReadProfileBody);
}

void CImportRoadProjectDlg::ReadProfileBody(CArchive& ar) {
    const CString sheetTitle = "계 획 고 계 산 서"_kr;
    for (CString line; ReadMainLine(ar, line);) {
        if (line == sheetTitle) {
            ReadJongDanSheet(ar);
            return;
        }
        CRpVipData row;
        if (OpensBlock(line) &&
            ReadValueLines(ar, {&row.m_dStation, &row.m_dElevation, &row.m_dLength})) {
            m_listVip.push_back(row);
        }
    }
}

BOOL CImportRoadProjectDlg::ReadJongDanSheet(CArchive& ar) {
    AddLog("  => 종단선형계산서를 이용하여 해석중..."_kr);
    for (CString line; ReadMainLine(ar, line);) {
        if (const auto row = ReadRowBelow(line, ar)) m_listVip.push_back(*row);
    }
    return TRUE;
}

BOOL CImportRoadProjectDlg::ReadJiban() {
    AddLog("평면 종단지반고파일 해석중..."_kr);
    const auto forget = [this] { m_listEarth.clear(); };
    return ReadFile(m_strPathJiban, forget, &CImportRoadProjectDlg::ReadGroundBody);
}

void CImportRoadProjectDlg::ReadGroundBody(CArchive& ar) {
    for (CString line; ReadMainLine(ar, line);) {
        CRpEarthData point;
        if (OpensBlock(line) && ReadValueLines(ar, {&point.m_dStation, &point.m_dElevation})) {
            m_listEarth.push_back(point);
        }
    }
}

}  // namespace kavrel
