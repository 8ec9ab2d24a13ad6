/*
 * Builds the header start and the footer that reports share, and decides whether an alignment can
 * be reported at all.
 */
#include "kavrel/alignment/report/internal/report_frame.h"

#include "kavrel/alignment/station_walk.h"
#include "kavrel/platform/core/clock.h"

namespace kavrel::internal {

bool CanReport(const CLineInfo& line) {
    // A chain that is NaN fails this comparison too, so it is turned down.
    return line.IsBuilt() && line.m_dUnitChain >= kMinChain;
}

CString FrameLine(int width) {
    return CString('/', width) + "\r\n";
}

CString ReportHeading(int frameWidth, const CString& title, bool notice) {
    CString heading = FrameLine(frameWidth) + title + "\r\n\r\n";
    if (notice) heading += "※ 이 계산서는 참고용입니다. 시공 전에 설계도서와 대조하십시오.\r\n"_kr;
    return heading;
}

CString ReportFooter(int frameWidth) {
    // Read once, so that the date and the time belong to the same moment.
    const CTime now = CTime::GetCurrentTime();
    const CString date = Formatted("// %d년 %d월 %d일  [%d시 %d분]\r\n"_kr, now.GetYear(),
                                   now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute());
    return CString("\r\n\r\n") + date + FrameLine(frameWidth);
}

}  // namespace kavrel::internal
