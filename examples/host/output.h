#pragma once

#include <kavrel/kavrel.h>

namespace host {

/// Writes a built set, its reports and its pictures into a folder, and prints the name of each
/// file. With a survey it writes a picture of the terrain too. An existing file is replaced only by
/// a complete new one.
void WriteOutput(const kavrel::CString& folder, kavrel::CLineInfoApp& set, kavrel::CSketra* survey);

}  // namespace host
