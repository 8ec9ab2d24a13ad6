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
    std::vector<double> stations = Uniform(2, line.m_dStaBp, line.GetStationEpLine());
    std::vector<double> offsets = Uniform(3, -30000.0, 30000.0);

    CDPoint Point(std::size_t i) const { return line.GetXyLineDis(stations[i], offsets[i]); }
};

void PointAtStation(benchmark::State& state) {
    const Survey survey{Road(state.range(0))};
    Run(state, [&](std::size_t i) { return survey.Point(i); });
}
BENCHMARK(PointAtStation)->Arg(10)->Arg(200);

/// The time of GetStationMatchVerticalByXy for each of the points.
void StationOf(benchmark::State& state, const CLineInfo& line, const std::vector<CDPoint>& points) {
    Run(state, [&](std::size_t i) {
        double station = 0.0;
        line.GetStationMatchVerticalByXy(points[i], station);
        return station;
    });
}

void StationOfPoint(benchmark::State& state) {
    const Survey survey{Road(state.range(0))};
    std::vector<CDPoint> points;
    for (std::size_t i = 0; i < kQueries; ++i) points.push_back(survey.Point(i));
    StationOf(state, survey.line, points);
}
BENCHMARK(StationOfPoint)->Arg(10)->Arg(200);

/// Radii of 50 m to 3 km, as many below 400 m as above, eggs, and turns of up to 1.2 rad.
CLineInfo RandomRoad(long ips) {
    return test::RandomAlignment(7, static_cast<int>(ips), test::Traffic::kRoad,
                                 {50000, 3000000, 1.2, true});
}

void StationOfPointOnRandomRoad(benchmark::State& state) {
    const Survey survey{RandomRoad(state.range(0))};
    std::vector<CDPoint> points;
    for (std::size_t i = 0; i < kQueries; ++i) points.push_back(survey.Point(i));
    StationOf(state, survey.line, points);
}
BENCHMARK(StationOfPointOnRandomRoad)->Arg(10)->Arg(200);

/// Points six radii from the centre of a random curve, in any direction.
void StationOfPointFromCentre(benchmark::State& state) {
    const CLineInfo line = Road(state.range(0));
    const auto elements = Uniform(4, 0.0, static_cast<double>(line.GetQtyIp()));
    const auto angles = Uniform(5, 0.0, kTwoPi);
    std::vector<CDPoint> points;
    for (std::size_t i = 0; i < kQueries; ++i) {
        const CLineSplit& element = *line.GetLineSplitByIp(static_cast<long>(elements[i]));
        points.push_back(element.m_xyCenter + 6.0 * element.m_dR * GetAngVecByRadian(angles[i]));
    }
    StationOf(state, line, points);
}
BENCHMARK(StationOfPointFromCentre)->Arg(10)->Arg(200);

/// The station of points 10 km to either side of the survey's stations.
void StationOfPointsAside(benchmark::State& state, const Survey& survey) {
    std::vector<CDPoint> points;
    for (std::size_t i = 0; i < kQueries; ++i) {
        const double side = survey.offsets[i] < 0.0 ? -1.0 : 1.0;
        points.push_back(survey.line.GetXyLineDis(survey.stations[i], side * 10000000.0));
    }
    StationOf(state, survey.line, points);
}

void StationOfFarPoint(benchmark::State& state) {
    StationOfPointsAside(state, Survey{Road(state.range(0))});
}
BENCHMARK(StationOfFarPoint)->Arg(10)->Arg(200);

/// R 1000 m with transitions of A 400 m, turning 0.3 rad left and right in turn, with straights of
/// 200 m, from (200 km, 400 km) to the east.
CLineInfo AlternatingRoad(long ips) {
    std::vector<test::Curve> curves;
    for (long i = 0; i < ips; ++i) {
        curves.push_back(test::Ordinary(i % 2 == 0 ? 0.3 : -0.3, 1000000, 400000, 400000));
    }
    return test::WithStraights(curves, 200000, test::Route({2e8, 4e8}));
}

/// Points 10 km beyond the EP or before the BP, within 100 m of the tangent there. Neither has a
/// foot of the perpendicular on the alternating road.
void StationOfPointBeyondEnds(benchmark::State& state) {
    const CLineInfo line = AlternatingRoad(state.range(0));
    const auto offsets = Uniform(6, -100000.0, 100000.0);
    const Pose ends[] = {line.GetPose(line.GetStationEpLine()), line.GetPose(line.m_dStaBp)};
    std::vector<CDPoint> points;
    for (std::size_t i = 0; i < kQueries; ++i) {
        const Pose& end = ends[i % 2];
        points.push_back(end.Ahead(i % 2 == 0 ? 10000000.0 : -10000000.0).Offset(offsets[i]));
    }
    StationOf(state, line, points);
}
BENCHMARK(StationOfPointBeyondEnds)->Arg(200);

void StationOfFarPointOnAlternatingRoad(benchmark::State& state) {
    StationOfPointsAside(state, Survey{AlternatingRoad(state.range(0))});
}
BENCHMARK(StationOfFarPointOnAlternatingRoad)->Arg(200);

/// Points within 30 m of four winding roads, whose straights are 79 m, 381 m, 293 m and 174 m long.
void StationOfNearPointOnWindingRoads(benchmark::State& state) {
    std::vector<CLineInfo> lines;
    for (const unsigned seed : {7U, 8U, 9U, 10U}) {
        lines.push_back(test::RandomAlignment(seed, static_cast<int>(state.range(0)),
                                              test::Traffic::kRoad, {50000, 3000000, 1.2, true}));
    }
    std::vector<const CLineInfo*> owners;
    std::vector<CDPoint> points;
    const auto offsets = Uniform(7, -30000.0, 30000.0);
    const auto fractions = Uniform(8, 0.0, 1.0);
    for (std::size_t i = 0; i < kQueries; ++i) {
        const CLineInfo& line = lines[i % lines.size()];
        const double bp = line.m_dStaBp;
        const double station = bp + fractions[i] * (line.GetStationEpLine() - bp);
        owners.push_back(&line);
        points.push_back(line.GetXyLineDis(station, offsets[i]));
    }
    Run(state, [&](std::size_t i) {
        double station = 0.0;
        owners[i]->GetStationMatchVerticalByXy(points[i], station);
        return station;
    });
}
BENCHMARK(StationOfNearPointOnWindingRoads)->Arg(200);

const bool kAdded = AddTargets({
    {"GetXyLineDis, 10 IPs, in sincos calls", "PointAtStation/10", "SinCos", 2.5},
    {"GetXyLineDis, 200 IPs, in sincos calls", "PointAtStation/200", "SinCos", 4},
    {"GetStationMatchVerticalByXy, 10 IPs, in sincos calls", "StationOfPoint/10", "SinCos", 60},
    {"GetStationMatchVerticalByXy, 200 IPs, in sincos calls", "StationOfPoint/200", "SinCos", 100},
    {"the same on random roads, 10 IPs", "StationOfPointOnRandomRoad/10", "SinCos", 100},
    {"the same on random roads, 200 IPs", "StationOfPointOnRandomRoad/200", "SinCos", 100},
    {"the same 6 R from a centre of curvature, 10 IPs", "StationOfPointFromCentre/10", "SinCos",
     300},
    {"the same 6 R from a centre of curvature, 200 IPs", "StationOfPointFromCentre/200", "SinCos",
     300},
    {"the same 10 km away, 10 IPs", "StationOfFarPoint/10", "SinCos", 300},
    {"the same 10 km away, 200 IPs", "StationOfFarPoint/200", "SinCos", 300},
    {"the same 10 km beyond the EP or before the BP, alternating road, 200 IPs",
     "StationOfPointBeyondEnds/200", "SinCos", 300},
    {"the same 10 km aside, alternating road, 200 IPs", "StationOfFarPointOnAlternatingRoad/200",
     "SinCos", 300},
    {"the same within 30 m, winding roads, 200 IPs", "StationOfNearPointOnWindingRoads/200",
     "SinCos", 100},
});

}  // namespace
}  // namespace kavrel::bench
