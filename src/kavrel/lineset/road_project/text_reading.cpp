/*
 * Turns text files of cells into values in metres for CImportRoadProjectDlg. ReadFile opens a
 * file, drops its heading line and runs a body reader on the archive. FindAfter and FindAllAfter
 * look for keys and share strLine with their caller: a line left in it is searched before another
 * is read. NumberIn and StationIn throw NotANumber for a text they can't take; ReadFile catches
 * it, forgets what was read and logs the line.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "kavrel/lineset/road_project/import_dialog.h"

namespace kavrel {
namespace {

constexpr std::string_view kCellSeparator = "\x05";
constexpr double kMetresPerKm = 1000.0;
/// Every length of the files becomes millimetres.
constexpr double kLargestMetres = std::numeric_limits<double>::max() / 1000.0;
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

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

/// Kilometres, "+" or "-", and metres; else a plain number.
double StationOf(const CString& text, auto number) {
    // "12+345.5" gives 12 * 1000 + 345.5 = 12345.5, and "1-200" gives -(1000 + 200) = -1200. A
    // text that doesn't split into two pieces, such as "350", goes to number whole.
    const bool isAhead = text.Find('+') >= 0;
    CStringArray pieces;
    CImportRoadProjectDlg::SplitString(text, pieces, isAhead ? "+" : "-");
    if (pieces.GetSize() != 2) return number(text);
    const double metres = number(pieces[0]) * kMetresPerKm + number(pieces[1]);
    return isAhead ? metres : -metres;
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

// Emptying strLine after a miss is what makes the loop read on. A key with no cell behind it
// counts as a miss. On success strLine keeps the line, so the next call can find another key in
// it; at the end of the file both strLine and the result are empty.
CString CImportRoadProjectDlg::FindAfter(int nKeys, const CString* pKeys, CString& strLine,
                                         CArchive& ar) {
    for (; !strLine.IsEmpty() || ReadLine(ar, strLine); strLine.Empty()) {
        const auto cells = CellsAfterKey(strLine, nKeys, pKeys);
        if (cells && !cells->empty()) return cells->front();
    }
    return {};
}

// Unlike FindAfter, this stops at the first line with a key even if no cell follows. The cells are
// added to what arrOut already holds. A line just read goes into strLine if it gave cells;
// otherwise strLine stays empty and the next call reads on.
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
    return StationOf(strSta, [](const CString& piece) { return ParseDouble(piece.View()); });
}

// A blank text is 0. Otherwise the whole word must be a number: "12.5" and "+12.5" pass, "12.5m"
// and "+-3" are refused.
double CImportRoadProjectDlg::NumberIn(const CString& text, const CArchive& ar) {
    std::string_view word = text.View();
    word.remove_prefix(std::min(word.find_first_not_of(kWhiteSpace), word.size()));
    word = word.substr(0, word.find_last_not_of(kWhiteSpace) + 1);
    if (word.empty()) return 0.0;
    // atof takes a "+", which from_chars doesn't.
    const std::string_view digits = word.substr(word.starts_with('+') && !word.starts_with("+-"));
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const bool isWhole = error == std::errc() && end == digits.data() + digits.size();
    // The negated comparison also refuses NaN, which from_chars accepts as a word.
    if (!isWhole || !(std::fabs(value) <= kLargestMetres)) {
        throw NotANumber{ar.GetLineCount(), text};
    }
    return value;
}

double CImportRoadProjectDlg::StationIn(const CString& text, const CArchive& ar) {
    double station = 0.0;
    try {
        station = StationOf(text, [&](const CString& piece) { return NumberIn(piece, ar); });
    } catch (const NotANumber&) {
        station = HUGE_VAL;  // the refusal names the whole text
    }
    // Two pieces that pass by themselves can still add up to too much, so the sum is tested again.
    if (!(std::fabs(station) <= kLargestMetres)) throw NotANumber{ar.GetLineCount(), text};
    return station;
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
    // Called after the file is open, so a file that is missing or unreadable leaves the earlier
    // data alone.
    forget();
    CArchive ar(&file, CArchive::load);
    if (CString heading; !ReadLine(ar, heading)) return FALSE;
    try {
        (this->*readBody)(ar);
    } catch (const NotANumber& refusal) {
        // Drops what the body reader stored before it came to the bad number.
        forget();
        m_bRefused = TRUE;
        AddLog(Formatted("<ERROR> %s %ld번째 줄: \"%s\"은(는) 읽을 수 있는 숫자가 아닙니다."_kr,
                         path, refusal.line, CString(refusal.text).Trim()));
        return FALSE;
    }
    return TRUE;
}

}  // namespace kavrel
