#pragma once

#include "kavrel/lineset/line_info_app.h"

// What the importers share. Lengths are in mm.

namespace kavrel::internal {

/// Why an alignment can't hold so many IPs and VIPs, a line for each; empty when it can.
CString DescribeExcess(long ipCount, long vipCount);

/// Shows the text in a message box, unless it is empty.
void ShowProblems(const CString& text);

/// Alignment 0 while it has no valid input, else a new alignment of the set.
CLineInfo& ChooseImportTarget(CLineInfoApp& set);

/// Gives the alignment the settings of an imported plan, whose points the caller then writes.
void BeginPlan(CLineInfo& line, const CString& project, bool isRailway, long ipCount);

/// Marks the input as valid, builds the elements and shows their problems.
void FinishPlan(CLineInfo& line);

/// Writes row i of the profile. Row 0 also gives the station of the BP.
void SetVip(CLineInfo& line, long i, double station, double elevation, double curveLength);

}  // namespace kavrel::internal
