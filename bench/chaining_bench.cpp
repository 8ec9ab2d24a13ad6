/*
 * Times how CReadLineOnDxfDlg turns a shuffled list of lines and arcs into the alignments of a
 * CLineInfoApp, at 2,000 and at 20,000 objects, and registers a limit on the ratio of the two
 * times.
 */
#include <benchmark/benchmark.h>

#include "kavrel/lineset/dxf/reader_dialog.h"
#include "kavrel/lineset/line_info_app.h"

#include "support/chains.h"
#include "target.h"

namespace kavrel {
namespace {

constexpr int kObjectsPerChain = 50;

/// Shuffled lines and arcs of many roads into the alignments of a set.
void ChainEntities(benchmark::State& state) {
    std::mt19937 random(1);
    std::vector<std::unique_ptr<CDrawObject>> objects;
    for (int i = 0; i < state.range(0) / kObjectsPerChain; ++i) {
        test::TangentChain chain =
            test::RandomChain({235e6 + 1e5 * i, 412e6}, kObjectsPerChain, random);
        std::ranges::move(chain.Objects(), std::back_inserter(objects));
    }
    std::ranges::shuffle(objects, random);

    for ([[maybe_unused]] auto _ : state) {
        CLineInfoApp set;
        CReadLineOnDxfDlg dialog(&set);
        for (const auto& object : objects) dialog.m_listObject.AddTail(object.get());
        dialog.TranslateObject();
        // 2,000 objects make 2,000 / 50 = 40 chains, so the set must then hold 41 lines.
        if (set.GetLinesu() != 1 + state.range(0) / kObjectsPerChain) {
            state.SkipWithError("the chains did not give one alignment each");
        }
    }
}
BENCHMARK(ChainEntities)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// Ten times the objects may take up to 15 times as long; linear growth would give 10, quadratic
// growth 100.
[[maybe_unused]] const bool kTargets = bench::AddTargets({
    {"Chaining 20,000 entities against 2,000", "ChainEntities/20000", "ChainEntities/2000", 15.0},
});

}  // namespace
}  // namespace kavrel
