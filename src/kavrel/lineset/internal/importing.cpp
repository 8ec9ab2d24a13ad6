/*
 * Holds the steps that importers have in common: checking counts against the limits, choosing an
 * alignment, and preparing and finishing its plan. BeginPlan comes before the points are written
 * and FinishPlan after them, since that one builds from the data.
 */
#include "kavrel/lineset/internal/importing.h"

#include <memory>

#include "kavrel/platform/ui/prompts.h"

namespace kavrel::internal {
namespace {

constexpr double kChainTextHeight = 2000.0;

CString ExcessLine(const char* item, long count, long limit) {
    // A count equal to the limit still fits.
    if (count <= limit) return {};
    return Formatted("%s 개수(%ld)가 최대 개수(%ld)를 초과하여 불러올 수 없습니다.\r\n"_kr, item,
                     count, limit);
}

}  // namespace

CString DescribeExcess(long ipCount, long vipCount) {
    return ExcessLine("IP", ipCount, kMaxIps) + ExcessLine("VIP", vipCount, kMaxVips);
}

void ShowProblems(const CString& text) {
    if (!text.IsEmpty()) AfxMessageBox(text, MB_ICONEXCLAMATION | MB_OK);
}

CLineInfo& ChooseImportTarget(CLineInfoApp& set) {
    // The set is itself alignment 0, so it can be returned as the target.
    if (!set.IsValidLineInuptData()) return set;
    auto line = std::make_unique<CLineInfo>();
    // The pointer is released only after the set has taken it, so an exception while adding
    // doesn't leak the alignment.
    set.AddLineInfo(line.get());
    return *line.release();
}

void BeginPlan(CLineInfo& line, const CString& project, bool isRailway, long ipCount) {
    line.m_strNameProject = project;
    line.m_bShow = TRUE;
    line.SetRailRoad(isRailway);
    line.SetQtyIp(ipCount);
    line.m_dTextHeightChain = kChainTextHeight;
    line.m_dStaBp = 0.0;
}

void FinishPlan(CLineInfo& line) {
    CString problems;
    line.SetValidLineInuptData(TRUE);
    line.SetDataIpLineOne(problems);
    ShowProblems(problems);
}

void SetVip(CLineInfo& line, long i, double station, double elevation, double curveLength) {
    // BeginPlan resets this station to 0, so row 0 has to be written after it.
    if (i == 0) line.m_dStaBp = station;
    line.m_dVIPData[i][0] = station;
    line.m_dVIPData[i][1] = elevation;
    line.m_dVIPData[i][2] = curveLength;
}

}  // namespace kavrel::internal
