#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "target.h"

namespace kavrel::bench {
namespace {

/// Too many for the processor to learn their branches, few enough for its cache.
constexpr std::size_t kQueries = 1 << 15;

/// R 600 m, transitions of 100 m, arcs of 200 m and straights of 300 m, left and right in turn.
CLineInfo Road(long ips) {
    const double a = std::sqrt(600000.0 * 100000.0);
    std::vector<test::Curve> curves;
    for (long i = 0; i < ips; ++i) {
        curves.push_back(test::Ordinary(i % 2 == 0 ? 0.5 : -0.5, 600000, a, a));
    }
    return test::WithStraights(curves, 300000, test::Route(test::kMapOrigin, 0.6));
}

std::vector<double> Uniform(unsigned seed, double low, double high) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> distribution(low, high);
    std::vector<double> values(kQueries);
    for (double& value : values) value = distribution(random);
    return values;
}

template <class Query>
void Run(benchmark::State& state, const Query& query) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(query(i++ % kQueries));
}

void SinCos(benchmark::State& state) {
    const auto angles = Uniform(1, 0.0, kTwoPi);
    Run(state, [&](std::size_t i) { return GetAngVecByRadian(angles[i]); });
}
BENCHMARK(SinCos);

struct Survey {
    CLineInfo line;
    std::vector<double> stations = Uniform(2, 0.0, line.GetStationEpLine());
    std::vector<double> offsets = Uniform(3, -30000.0, 30000.0);

    CDPoint Point(std::size_t i) const { return line.GetXyLineDis(stations[i], offsets[i]); }
};

void PointAtStation(benchmark::State& state) {
    const Survey survey{Road(state.range(0))};
    Run(state, [&](std::size_t i) { return survey.Point(i); });
}
BENCHMARK(PointAtStation)->Arg(10)->Arg(200);

void StationOfPoint(benchmark::State& state) {
    const Survey survey{Road(state.range(0))};
    std::vector<CDPoint> points;
    for (std::size_t i = 0; i < kQueries; ++i) points.push_back(survey.Point(i));
    Run(state, [&](std::size_t i) {
        double station = 0.0;
        survey.line.GetStationMatchVerticalByXy(points[i], station);
        return station;
    });
}
BENCHMARK(StationOfPoint)->Arg(10)->Arg(200);

const bool kAdded = AddTargets({
    {"GetXyLineDis, 10 IPs, in sincos calls", "PointAtStation/10", "SinCos", 2.5},
    {"GetXyLineDis, 200 IPs, in sincos calls", "PointAtStation/200", "SinCos", 4},
    {"GetStationMatchVerticalByXy, 10 IPs, in sincos calls", "StationOfPoint/10", "SinCos", 60},
    {"GetStationMatchVerticalByXy, 200 IPs, in sincos calls", "StationOfPoint/200", "SinCos", 100},
});

}  // namespace
}  // namespace kavrel::bench
