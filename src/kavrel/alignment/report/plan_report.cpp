/*
 * Writes the whole plan report of an alignment: the header, the entries of each element in turn,
 * the End Point block with its row, and the footer. WriteLinePlane checks the alignment and the
 * length of the walk first, then gathers the entries in an array of its own and hands them over at
 * the end.
 */
#include "kavrel/alignment/line_info.h"
#include "kavrel/alignment/report/internal/plan_lines.h"
#include "kavrel/alignment/report/internal/report_frame.h"
#include "kavrel/alignment/station_walk.h"

namespace kavrel {
namespace {

using internal::kPlanFrameWidth;

CString Header(const CLineInfo& line, bool notice) {
    CString header = internal::ReportHeading(kPlanFrameWidth, "ZORVA 평면 선형 계산서"_kr, notice);
    header += Formatted("사업명 : %s\r\n"_kr, line.m_strNameProject);
    header += Formatted("선형명 : %s\r\n"_kr, line.m_strNameLineEach);
    // The BP and the EP are counted as well, so three IPs print as 5.
    header += Formatted("IP수량(BP,EP포함) : %ld\r\n"_kr, line.GetQtyIp() + 2);
    header += Formatted("단위체인 : %g (m)\r\n"_kr, MmToM(line.m_dUnitChain));
    if (line.IsPabolaType(0)) header += Formatted("C Factor[c] : %g \r\n", line.GetFactorCant());
    return header;
}

CString EndPointBlock(CDPoint ep) {
    constexpr int kLabelWidth = 22;
    return "\r\n" + internal::FrameLine(kPlanFrameWidth) + "// End Point\r\n" +
           internal::EndPointLines(kLabelWidth, ep);
}

/// The length that the rows cover. The EP station doesn't tell it when an element is no number.
double ReportedLength(const CLineInfo& line) {
    double length = 0.0;
    for (const CLineSplit* element : line.m_arrLineSplit) {
        for (const CLineSplit::Piece piece : CLineSplit::kPieces) {
            const auto [begin, end] = element->GetSpan(piece);
            // A reversed piece or one with a NaN end fails the test and adds nothing: 1000 to 4000
            // adds 3000, 4000 to 1000 adds 0.
            if (begin < end) length += end - begin;
        }
    }
    return length;
}

}  // namespace

void CLineInfo::WriteLinePlane(CStringArray* pArr, int bNotice) const {
    if (pArr == nullptr || !internal::CanReport(*this)) return;
    CheckWalk(0.0, ReportedLength(*this), m_dUnitChain);

    // Apart from the caller's array, because a damaged element may still refuse its own walk.
    CStringArray report;
    report.Add(Header(*this, bNotice != 0));
    for (const CLineSplit* element : m_arrLineSplit) {
        // Without an IP there is no curve to describe, so the last argument limits the element to
        // the Begin Point and its straight.
        element->WaveOutInIp3Point(&report, m_dUnitChain, m_dStaBp, m_nQtyIp == 0);
    }
    report.Add(EndPointBlock(m_xyEp));
    const double epStation = GetStationEpLine();
    const Pose ep = GetPose(epStation);
    CLineSplit::WaveOutFileOne(&report, epStation, ep.xy, internal::Bearing(ep.tangent), "EP");
    report.Add(internal::ReportFooter(kPlanFrameWidth));

    // Reached only when nothing has raised, so the caller gets a complete report or no entry.
    for (CString& entry : report) pArr->Add(std::move(entry));
}

}  // namespace kavrel
