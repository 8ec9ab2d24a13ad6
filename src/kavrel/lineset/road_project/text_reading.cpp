#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "kavrel/lineset/road_project/import_dialog.h"

namespace kavrel {
namespace {

constexpr std::string_view kCellSeparator = "\x05";
constexpr double kMetresPerKm = 1000.0;

/// The trimmed cells behind the first key in a line. Nothing when the line has no key.
std::optional<std::vector<CString>> CellsAfterKey(const CString& line, int keyCount,
                                                  const CString* firstKey) {
    const std::span keys(firstKey, std::max(keyCount, 0));
    std::vector<CString> cells = line.Tokenize(kCellSeparator);
    for (CString& cell : cells) cell.Trim();
    const auto key = std::ranges::find_first_of(cells, keys);
    if (key == cells.end()) return std::nullopt;
    return std::vector(key + 1, cells.end());
}

}  // namespace

BOOL CImportRoadProjectDlg::ReadLine(CArchive& ar, CString& strLine) {
    return ar.ReadString(strLine);
}

bool CImportRoadProjectDlg::ReadMainLine(CArchive& ar, CString& line) {
    if (!ReadLine(ar, line)) return false;
    line.MakeUpper().Trim();
    return true;
}

void CImportRoadProjectDlg::SplitString(const CString& strSrc, CStringArray& arrOut,
                                        const CString& strSeps) {
    for (const CString& token : strSrc.Tokenize(strSeps.View())) arrOut.Add(token);
}

CString CImportRoadProjectDlg::FindAfter(const CString& strKey, CString& strLine, CArchive& ar) {
    return FindAfter(1, &strKey, strLine, ar);
}

CString CImportRoadProjectDlg::FindAfter(int nKeys, const CString* pKeys, CString& strLine,
                                         CArchive& ar) {
    for (; !strLine.IsEmpty() || ReadLine(ar, strLine); strLine.Empty()) {
        const auto cells = CellsAfterKey(strLine, nKeys, pKeys);
        if (cells && !cells->empty()) return cells->front();
    }
    return {};
}

void CImportRoadProjectDlg::FindAllAfter(int nKeys, const CString* pKeys, CString& strLine,
                                         CStringArray& arrOut, CArchive& ar) {
    for (CString line = strLine; !strLine.IsEmpty() || ReadLine(ar, line); strLine.Empty()) {
        const auto cells = CellsAfterKey(line, nKeys, pKeys);
        if (!cells) continue;
        if (!cells->empty()) strLine = line;
        for (const CString& cell : *cells) arrOut.Add(cell);
        return;
    }
}

double CImportRoadProjectDlg::GetStationByString(const CString& strSta) {
    const bool isAhead = strSta.Find('+') >= 0;
    CStringArray pieces;
    SplitString(strSta, pieces, isAhead ? "+" : "-");
    if (pieces.GetSize() != 2) return ParseDouble(strSta.View());
    const double metres =
        ParseDouble(pieces[0].View()) * kMetresPerKm + ParseDouble(pieces[1].View());
    return isAhead ? metres : -metres;
}

BOOL CImportRoadProjectDlg::IsExistFile(CString strPath) {
    if (CFileFind().FindFile(strPath.TrimLeft())) return TRUE;
    AddLog(strPath + " 파일이 존재하지 않습니다."_kr);
    return FALSE;
}

BOOL CImportRoadProjectDlg::ReadFile(const CString& path, const std::function<void()>& forget,
                                     void (CImportRoadProjectDlg::*readBody)(CArchive&)) {
    if (!IsExistFile(path)) return FALSE;
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        AddLog(path + " 을 읽을수 없습니다."_kr);
        return FALSE;
    }
    forget();
    CArchive ar(&file, CArchive::load);
    if (CString heading; !ReadLine(ar, heading)) return FALSE;
    (this->*readBody)(ar);
    return TRUE;
}

}  // namespace kavrel
