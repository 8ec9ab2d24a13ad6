/*
 * Runs the registered benchmarks with the usual console output, then prints a table that sets the
 * ratio of two results against a limit. Rows arrive through AddTargets while the constants of
 * other files are initialised, before main starts. TargetReporter collects the runs by name, so
 * PrintTargets has to come after RunSpecifiedBenchmarks.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "target.h"

namespace kavrel::bench {
namespace {

// A static inside the function is constructed on first use, so AddTargets works whatever the order
// in which files are initialised.
std::vector<Target>& Targets() {
    static std::vector<Target> targets;
    return targets;
}

/// Prints the runs as usual and keeps them for the table of targets.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    TargetReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as means and failed runs would distort the least figure.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const auto& name = run.run_name;
            // Joins only function and arguments, as in "DxfIn" or "ChainEntities/2000"; suffixes
            // such as a fixed iteration count are left out, so targets must not name them.
            m_runs.emplace(name.function_name + (name.args.empty() ? "" : "/" + name.args), run);
        }
    }

    void PrintTargets() const {
        std::printf("\n%-72s %8s %8s\n", "Target", "Ratio", "Limit");
        for (const Target& target : Targets()) {
            const auto measured = Figure(target.measured, target.counter);
            const auto reference = Figure(target.reference, target.counter);
            // A benchmark that was filtered out or failed has no figure, and its rows are dropped.
            if (!measured || !reference) continue;
            const double ratio = *measured / *reference;
            if (std::isinf(target.limit)) {
                std::printf("%-72s %8.3f %8s\n", target.title.c_str(), ratio, "-");
                continue;
            }
            std::printf("%-72s %8.3f %8g  %s\n", target.title.c_str(), ratio, target.limit,
                        ratio <= target.limit ? "met" : "NOT MET");
        }
    }

private:
    /// The least of the repetitions: other load on the machine only ever adds to a figure.
    std::optional<double> Figure(const std::string& name, const std::string& counter) const {
        std::optional<double> least;
        for (auto [it, end] = m_runs.equal_range(name); it != end; ++it) {
            const Run& run = it->second;
            // The accumulated time covers all iterations and is independent of the display unit.
            const double figure =
                counter.empty() ? run.real_accumulated_time / static_cast<double>(run.iterations)
                                : run.counters.at(counter).value;
            least = std::min(figure, least.value_or(figure));
        }
        return least;
    }

    std::multimap<std::string, Run> m_runs;
};

}  // namespace

bool AddTargets(std::initializer_list<Target> targets) {
    Targets().insert(Targets().end(), targets);
    return true;
}

}  // namespace kavrel::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kavrel::bench::TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTargets();
}
