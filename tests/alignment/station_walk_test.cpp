/*
 * Checks StationWalk, which yields stations in rising order, either multiples of a chain or steps
 * from a start, along with the helpers for the neighbouring multiple. Collect gathers a walk so
 * that it can be compared exactly.
 */
#include "kavrel/alignment/station_walk.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/platform/core/exception.h"

namespace kavrel {
namespace {

using Stations = std::vector<double>;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

Stations Collect(const StationWalk& walk) {
    Stations stations;
    for (const double station : walk) stations.push_back(station);
    return stations;
}

TEST(StationWalk, VisitsTheMultiplesOfTheChainOnBothSidesOfZeroAndFarOut) {
    // Chain leaves out a multiple at its end, here 40000; ChainThrough leaves out the one at its
    // start and includes its end.
    EXPECT_EQ(Collect(StationWalk::Chain(-45000, 40000, 20000)),
              Stations({-40000, -20000, 0, 20000}));
    EXPECT_EQ(Collect(StationWalk::ChainThrough(-40000, 20000, 20000)),
              Stations({-20000, 0, 20000}));
    EXPECT_EQ(Collect(StationWalk::Chain(5e9 + 1, 5e9 + 40001, 20000)),
              Stations({5e9 + 20000, 5e9 + 40000}));
    EXPECT_EQ(Collect(StationWalk::Steps(-500, 1300, 600)), Stations({-500, 100, 700}));

    EXPECT_EQ(NextChainStation(-5000, 20000), 0);
    EXPECT_EQ(PreviousChainStation(-40000, 20000), -60000);
    // Comparing with 0 wouldn't notice -0.0, as the two are equal.
    EXPECT_FALSE(std::signbit(PreviousChainStation(5000, 20000)));
}

TEST(StationWalk, NeitherRepeatsNorSkipsAMultipleOfAnInexactChain) {
    const double chain = 1.1;
    for (int k = -2000; k < 2000; ++k) {
        // k * 1.1 is rounded, so dividing it by 1.1 may land just beside k.
        ASSERT_EQ(Collect(StationWalk::ChainThrough(k * chain, (k + 1) * chain, chain)),
                  Stations({(k + 1) * chain}));
    }
}

TEST(StationWalk, IsEmptyWithoutAWayOrAStepAndRefusesAnEndlessOne) {
    for (const auto make : {StationWalk::Chain, StationWalk::ChainThrough, StationWalk::Steps}) {
        for (const double step : {0.0, -1.0, kInfinity, std::nan("")}) {
            EXPECT_TRUE(make(0, 100, step).IsEmpty()) << step;
        }
        for (const double end : {0.0, -100.0, -kInfinity, std::nan("")}) {
            EXPECT_TRUE(make(0, end, 10).IsEmpty()) << end;
        }
        // Starting at a half gives all three walks the same count.
        EXPECT_EQ(make(0.5, 9'999'999.5, 1).GetSize(), 9'999'999);
        for (const double end : {10'000'001.0, 1e300, kInfinity}) {
            EXPECT_THROW(make(0, end, 1), CInvalidArgException) << end;
        }
    }
}

}  // namespace
}  // namespace kavrel
