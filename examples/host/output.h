#pragma once

#include <functional>

#include <kavrel/kavrel.h>

namespace host {

/// The input that an alignment of a set comes from, for the messages about it.
using SourceOf = std::function<kavrel::CString(long alignment)>;

/// Writes a built set, its reports and its pictures into a folder, and then prints the name of
/// each file. With the drawing of a terrain it writes its picture too. All is written beside the
/// folder first and moved into it only when complete, so that a run that fails leaves the folder as
/// it was; files of the folder that the run doesn't write stay.
void WriteOutput(const kavrel::CString& folder, kavrel::CLineInfoApp& set,
                 const kavrel::CSketra* terrain, const SourceOf& sourceOf);

}  // namespace host
