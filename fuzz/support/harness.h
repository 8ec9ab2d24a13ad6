#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/core/exception.h"

#include "support/files.h"

// What the targets share. A target fails when a sanitizer stops it, when an exception escapes that
// the called member doesn't announce, or when Require does.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace kavrel::fuzz {

/// Each target defines this.
void Run(std::string_view input);

void Require(bool holds, const char* what);

/// Takes the input up to its next zero byte, which parts the files of a target that reads several.
std::string_view NextFile(std::string_view& input);

/// The path of a file in a folder that is removed at exit, and the same after filling the file.
CString ScratchPath(const std::string& name);
CString ScratchFile(const std::string& name, std::string_view bytes);

/// False for a damaged archive. What loads must also store, and load and store again as the same.
template <class Object>
bool LoadArchive(Object& object, std::string_view bytes) {
    const std::string before = test::Store(object);
    try {
        test::Load(object, std::string(bytes));
    } catch (const CArchiveException&) {
        Require(test::Store(object) == before, "a failed load changes nothing");
        return false;
    }
    const std::string stored = test::Store(object);
    Object again;
    test::Load(again, stored);
    Require(test::Store(again) == stored, "what was stored loads as the same");
    return true;
}

/// What one call writes and draws. The fuzz preset lowers kMaxWalkSteps, so an output that keeps to
/// the limit is cheap, and one that doesn't stands out.
struct Output {
    CStringArray report;
    CSketra drawing;

    /// Makes a call that may refuse a walk as too long. Fails when its output is larger than a few
    /// walks and the rows of the input can explain.
    static void Of(std::size_t inputRows, const std::function<void(Output&)>& call);
};

/// The number of lines, arcs, faces, texts and dots that a painter would get.
std::size_t CountShapes(const CSketra& drawing);

}  // namespace kavrel::fuzz
