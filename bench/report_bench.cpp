/*
 * Times the plan report of a random alignment with kMaxIps IPs against snprintf formatting of as
 * many rows from numbers that are ready, so the ratio shows what the report costs beyond printing.
 */
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "target.h"

namespace kavrel::bench {
namespace {

void PlanReport(benchmark::State& state) {
    const CLineInfo line = test::RandomAlignment(1, kMaxIps);
    for (auto _ : state) {
        CStringArray report;
        line.WriteLinePlane(&report, FALSE);
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(PlanReport)->Unit(benchmark::kMillisecond);

/// As many rows of the same shape, from numbers that are ready.
void SnprintfRows(benchmark::State& state) {
    const CLineInfo line = test::RandomAlignment(1, kMaxIps);
    CStringArray report;
    line.WriteLinePlane(&report, FALSE);
    std::vector<CDPoint> points;
    for (const CString& entry : report) {
        // Entries with a line break are not taken as rows. In the others x starts at column 24, as
        // in the format below: 4 + 3 + 1 + 10 + 6 = 24, and y follows 22 columns later, at 46.
        if (entry.Find('\n') >= 0) continue;
        points.emplace_back(ParseDouble(entry.View().substr(24)),
                            ParseDouble(entry.View().substr(46)));
    }

    for (auto _ : state) {
        int i = 0;
        for (const CDPoint& point : points) {
            char row[128];
            // Row 51 prints 51 / 50 = 1 and 51 % 50 * 20 = 20 m, that is "1+020.000000".
            std::snprintf(row, sizeof row, "%-4s%3d+%010.6f      %22.10f%22.10f%5d-%02d-%02d.%d",
                          "", i / 50, i % 50 * 20.0, point.x, point.y, i % 360, i % 60, i % 60,
                          i % 10);
            benchmark::DoNotOptimize(row);
            ++i;
        }
    }
}
BENCHMARK(SnprintfRows)->Unit(benchmark::kMillisecond);

const bool kAdded = AddTargets(
    {{"Plan report of 200 IPs / snprintf of its rows", "PlanReport", "SnprintfRows", 2.0}});

}  // namespace
}  // namespace kavrel::bench
