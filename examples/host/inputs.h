#pragma once

#include <memory>
#include <vector>

#include <kavrel/kavrel.h>

// What fails here raises an exception whose text is one line that names the file.

namespace host {

kavrel::CLineInfoApp LoadSet(const kavrel::CString& path);
/// An existing file is replaced only by a complete new one.
void SaveSet(kavrel::CLineInfoApp& set, const kavrel::CString& path);

/// Builds the elements of every alignment, and returns a line for each problem.
std::vector<kavrel::CString> Build(kavrel::CLineInfoApp& set);

/// Runs the DXF dialog and marks its alignments valid. Returns how many it has added.
long RunDxfDialog(kavrel::CLineInfoApp& set);

// The imports without a user: a script works their dialogs. An empty path is a file left out, and
// an empty layer means all.

void ImportRoadProject(kavrel::CLineInfoApp& set, const kavrel::CString& plan,
                       const kavrel::CString& profile, const kavrel::CString& ground);
void ImportVk(kavrel::CLineInfoApp& set, const kavrel::CString& path);
void ImportDxf(kavrel::CLineInfoApp& set, const kavrel::CString& path, const kavrel::CString& layer,
               bool inMetres);

/// A DXF drawing with points or polylines, from which to make a terrain.
std::unique_ptr<kavrel::CSketra> LoadSurvey(const kavrel::CString& path);

}  // namespace host
