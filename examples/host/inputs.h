#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <kavrel/kavrel.h>

// What fails here raises an InputError.

namespace host {

/// What is wrong with an input: one line that names it.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Raises an InputError with the lines of a reason, and without the name where they repeat it.
[[noreturn]] void Fail(const kavrel::CString& input, const kavrel::CString& reason);

/// Runs a step on an input, and raises what it raises as an InputError that names the input,
/// unless that exception already names it: an InputError, or the system's refusal of a file.
template <class Step>
decltype(auto) Naming(const kavrel::CString& input, Step&& step) {
    try {
        return step();
    } catch (const InputError&) {
        throw;
    } catch (const kavrel::CFileException& error) {
        throw InputError(error.what());
    } catch (const std::exception& error) {
        Fail(input, kavrel::FromUtf8(error.what()));
    }
}

/// Whether a set is as a new one is: an import fills its alignment rather than adding one.
bool IsBlank(const kavrel::CLineInfoApp& set);

kavrel::CLineInfoApp LoadSet(const kavrel::CString& path);
/// An existing file is replaced only by a complete new one.
void SaveSet(kavrel::CLineInfoApp& set, const kavrel::CString& path);

struct Problem {
    long alignment;
    kavrel::CString text;

    kavrel::CString Line() const;
};

/// Builds the elements of every alignment that has a plan, and returns its problems. An alignment
/// without a plan, which a profile or a ground line alone makes, has none.
std::vector<Problem> Build(kavrel::CLineInfoApp& set);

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
