#pragma once

#include "kavrel/alignment/line_info.h"
#include "kavrel/platform/core/cstring.h"

// What the plan, profile and superelevation reports have in common.

namespace kavrel::internal {

/// The alignment is built and its unit chain can be walked. Otherwise a report appends nothing.
bool CanReport(const CLineInfo& line);

/// A line of slashes, with its line end.
CString FrameLine(int width);

/// The start of a report's header: a frame line, the title, an empty line and, when asked for,
/// the notice. The title comes without a line end.
CString ReportHeading(int frameWidth, const CString& title, bool notice);

/// A report's last entry: two empty lines, the local date and time, and a frame line.
CString ReportFooter(int frameWidth);

}  // namespace kavrel::internal
