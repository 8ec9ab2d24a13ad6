// An application around Kavrel, as small as it can be while it uses every subsystem.
//
//   sample.cpp    writes the input of an alignment
//   inputs.cpp    loads, imports and builds a set
//   drawings.cpp  draws it, and terrain.cpp a terrain
//   output.cpp    writes the reports and the pictures
//   window.cpp    shows the same in a window, with the real dialogs

#include <cstdlib>
#include <iostream>

#include "host/inputs.h"
#include "host/options.h"
#include "host/output.h"
#include "host/sample.h"
#include "host/window.h"

namespace host {
namespace {

using namespace kavrel;

/// Imports join a loaded set.
CLineInfoApp ReadSet(const Options& options) {
    if (!options.NamesAlignments()) return SampleSet();
    CLineInfoApp set;
    if (!options.set.IsEmpty()) set = LoadSet(options.set);
    if (options.NamesRoadProject()) {
        ImportRoadProject(set, options.plan, options.profile, options.ground);
    }
    if (!options.vkd.IsEmpty()) ImportVk(set, options.vkd);
    if (!options.dxf.IsEmpty()) ImportDxf(set, options.dxf, options.layer, options.metres);
    return set;
}

/// Null when there is no terrain.
std::unique_ptr<CSketra> ReadSurvey(const Options& options) {
    if (!options.terrain.IsEmpty()) return LoadSurvey(options.terrain);
    return options.NamesAlignments() ? nullptr : SampleSurvey();
}

void Run(const Options& options) {
    if (options.help) {
        std::cout << kUsage;
        return;
    }
    CLineInfoApp set = ReadSet(options);
    std::unique_ptr<CSketra> survey = ReadSurvey(options);
    if (options.window) {
        RunWindow(set, std::move(survey), /*showsTerrain=*/!options.terrain.IsEmpty());
        return;
    }
    for (const CString& problem : Build(set)) std::cout << ToUtf8(problem) << '\n';
    WriteOutput(options.out, set, survey.get());
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
    try {
        host::Run(host::ParseOptions({argv + 1, argv + argc}));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "kavrel-host: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
