#include <algorithm>
#include <span>

#include "kavrel/lineset/road_project/import_dialog.h"

// A plan export is a row of blocks. Each opens with a line that has "BP", "EP" or "IP" in it and
// goes on with keywords and their values, one to a line.

namespace kavrel {
namespace {

struct Keyword {
    const char* text;
    double CRpIpData::*value;
};

constexpr Keyword kKeywords[] = {
    {"X", &CRpIpData::m_dX},   {"Y", &CRpIpData::m_dY},   {"R", &CRpIpData::m_dR},
    {"A1", &CRpIpData::m_dA1}, {"A2", &CRpIpData::m_dA2}, {"SPEED", &CRpIpData::m_dSpeed},
};

/// Reads the value of the keyword that line is, if it is one. Where a value is missing and one of
/// the later keywords stands in its place, the value is 0 and that keyword is read too.
void ReadKeywordValue(CArchive& ar, CString line, CRpIpData& record) {
    const std::span keywords(kKeywords);
    for (auto keyword = keywords.begin(); keyword != keywords.end(); ++keyword) {
        if (line != keyword->text || !CImportRoadProjectDlg::ReadLine(ar, line)) continue;
        const bool isMissing = std::ranges::any_of(keyword + 1, keywords.end(),
                                                   [&](auto& next) { return line == next.text; });
        record.*keyword->value = isMissing ? 0.0 : CImportRoadProjectDlg::NumberIn(line, ar);
    }
}

}  // namespace

BOOL CImportRoadProjectDlg::ReadLinePlane() {
    AddLog("평면 선형파일 해석중..."_kr);
    const auto forget = [this] {
        m_listIp.clear();
        m_nQtyIp = 0;
    };
    return ReadFile(m_strPathPlane, forget, &CImportRoadProjectDlg::ReadPlanBody);
}

void CImportRoadProjectDlg::ReadPlanBody(CArchive& ar) {
    const CString sheetTitle = "평 면 선 형  계 산 서"_kr;
    CRpIpData record;  // open once it has a name
    for (CString line; ReadMainLine(ar, line);) {
        if (line.Find(sheetTitle) >= 0) {
            ReadLinePlaneSheet(ar);
            return;
        }
        for (const char* opening : {"BP", "EP", "IP"}) {
            if (line.Find(opening) < 0) continue;
            if (!record.m_strName.IsEmpty()) {
                m_listIp.push_back(record);
                record.Clear();
            }
            record.m_strName = line;
        }
        if (line.Find("IP") >= 0) ++m_nQtyIp;
        ReadKeywordValue(ar, line, record);
    }
    if (!record.m_strName.IsEmpty()) m_listIp.push_back(record);
}

}  // namespace kavrel
