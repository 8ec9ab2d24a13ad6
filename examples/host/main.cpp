// An application around Kavrel, as small as it can be while it uses every subsystem.
//
//   sample.cpp    writes the input of an alignment
//   inputs.cpp    loads, imports and builds a set
//   drawings.cpp  draws it, and terrain.cpp a terrain
//   output.cpp    writes the reports and the pictures
//   window.cpp    shows the same in a window, with the real dialogs

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/inputs.h"
#include "host/options.h"
#include "host/output.h"
#include "host/sample.h"
#include "host/terrain.h"
#include "host/window.h"

namespace host {
namespace {

using namespace kavrel;

CString Joined(const CString& names, const CString& name) {
    return names.IsEmpty() || name.IsEmpty() ? names + name : names + ", " + name;
}

/// A set of alignments, and the input that each comes from.
struct Inputs {
    CLineInfoApp set;
    std::vector<CString> sourceOf;
    /// Where the set comes from as a whole.
    CString all;

    /// An import fills a blank set's alignment, and else adds its own.
    template <class Import>
    void Add(const CString& source, Import&& import) {
        sourceOf.resize(IsBlank(set) ? 0 : set.GetLinesu());
        Naming(source, [&] { import(set); });
        sourceOf.resize(set.GetLinesu(), source);
        all = Joined(all, source);
    }
};

/// Imports join a loaded set.
Inputs ReadSet(const Options& options) {
    Inputs inputs;
    if (!options.NamesAlignments()) {
        inputs.Add("the sample", [](CLineInfoApp& set) { set = SampleSet(); });
        return inputs;
    }
    if (!options.set.IsEmpty()) {
        inputs.Add(options.set, [&](CLineInfoApp& set) { set = LoadSet(options.set); });
    }
    if (options.NamesRoadProject()) {
        const CString names = Joined(Joined(options.plan, options.profile), options.ground);
        inputs.Add(names, [&](CLineInfoApp& set) {
            ImportRoadProject(set, options.plan, options.profile, options.ground);
        });
    }
    if (!options.vkd.IsEmpty()) {
        inputs.Add(options.vkd, [&](CLineInfoApp& set) { ImportVk(set, options.vkd); });
    }
    if (!options.dxf.IsEmpty()) {
        inputs.Add(options.dxf, [&](CLineInfoApp& set) {
            ImportDxf(set, options.dxf, options.layer, options.metres);
        });
    }
    return inputs;
}

/// Null when there is no terrain.
std::unique_ptr<CSketra> ReadSurvey(const Options& options) {
    if (!options.terrain.IsEmpty()) {
        return Naming(options.terrain, [&] { return LoadSurvey(options.terrain); });
    }
    return options.NamesAlignments() ? nullptr : SampleSurvey();
}

/// Null when there is no survey.
std::unique_ptr<CSketra> DrawSurvey(const Options& options, CSketra* survey) {
    if (survey == nullptr) return nullptr;
    auto terrain = std::make_unique<CSketra>();
    const CString name = options.terrain.IsEmpty() ? CString("the sample") : options.terrain;
    Naming(name, [&] { DrawTerrain(*survey, *terrain); });
    return terrain;
}

/// Nothing is written for a set with problems, which would give reports of wrong numbers.
void RequireNoProblems(Inputs& inputs) {
    std::string lines;
    for (const Problem& problem : Build(inputs.set)) {
        if (!lines.empty()) lines += '\n';
        lines += ToSystemPath(inputs.sourceOf[problem.alignment]) + ": " + ToUtf8(problem.Line());
    }
    if (!lines.empty()) throw InputError(lines);
}

void Run(const Options& options) {
    if (options.help) {
        std::cout << kUsage;
        return;
    }
    Inputs inputs = ReadSet(options);
    std::unique_ptr<CSketra> survey = ReadSurvey(options);
    if (options.window) {
        RunWindow(inputs.set, std::move(survey), /*showsTerrain=*/!options.terrain.IsEmpty());
        return;
    }
    RequireNoProblems(inputs);
    const std::unique_ptr<CSketra> terrain = DrawSurvey(options, survey.get());
    Naming(inputs.all, [&] {
        WriteOutput(options.out, inputs.set, terrain.get(),
                    [&](long k) { return inputs.sourceOf[k]; });
    });
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) {
    try {
        host::Run(host::ParseOptions({argv + 1, argv + argc}));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::istringstream lines(error.what());
        for (std::string line; std::getline(lines, line);) {
            std::cerr << "kavrel-host: " << line << '\n';
        }
        return EXIT_FAILURE;
    }
}
