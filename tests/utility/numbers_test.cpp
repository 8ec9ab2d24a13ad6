/*
 * Checks the root finders, then the sorting, rounding and archiving helpers for numbers. A finder
 * returns its estimate and leaves success and step count in g_bRootSuccess and g_nRootIteration,
 * so both must be read before the next call on the same thread overwrites them.
 */
#include "kavrel/utility/numbers.h"

#include <thread>

#include <gmock/gmock.h>

#include "kavrel/utility/root_finders.h"

#include "support/files.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using Function = double (*)(double);
using Finder = double (*)(Function, double, double);

constexpr Finder kBracketing[] = {FindRootBisection, FindRootRegulaFalsi, FindRootIllinois};

double SquareLessTwo(double x) {
    return x * x - 2.0;
}

double Twice(double x) {
    return 2.0 * x;
}

TEST(RootFinders, ConvergeAtTheirOwnPace) {
    std::vector<int> steps;
    for (const Finder find :
         {FindRootBisection, FindRootRegulaFalsi, FindRootIllinois, FindRootSecant}) {
        EXPECT_NEAR(find(SquareLessTwo, 0, 2), std::sqrt(2.0), 1e-10);
        EXPECT_TRUE(g_bRootSuccess);
        steps.push_back(g_nRootIteration);
    }
    // 35 halvings bring the width from 2 down to about 5.8e-11, the first below 1e-10.
    EXPECT_EQ(steps[0], 35);
    EXPECT_LT(steps[2], steps[1]);
    // So far out that the start's offset is lost in its rounding.
    EXPECT_NEAR(FindRootNewton(SquareLessTwo, Twice, 1e9), std::sqrt(2.0), 1e-10);
    EXPECT_TRUE(g_bRootSuccess);
}

TEST(RootFinders, NeedARootBetweenTheEndsOrOnOne) {
    for (const Finder find : kBracketing) {
        // The function is positive at 2 and at 3, so the search gives up before its first step and
        // returns the first end.
        EXPECT_EQ(find(SquareLessTwo, 2, 3), 2.0);
        EXPECT_FALSE(g_bRootSuccess);
        EXPECT_EQ(g_nRootIteration, 0);
        EXPECT_NEAR(find(Twice, 0, 5), 0.0, 1e-10);
        EXPECT_TRUE(g_bRootSuccess);
    }
}

TEST(RootFinders, EndOnHardFunctions) {
    // Doubles near 1.4e9 lie about 2.4e-7 apart, so a width of 1e-10 between two different ones is
    // out of reach and the halving has to end without it.
    EXPECT_NEAR(FindRootBisection([](double x) { return x * x - 2e18; }, 0, 2e9), std::sqrt(2e18),
                1e-6);
    EXPECT_TRUE(g_bRootSuccess);
    // One end keeps its place for over a hundred steps.
    EXPECT_NEAR(FindRootIllinois([](double x) { return std::exp(x) - 2; }, 0, 100), std::log(2.0),
                1e-9);
    EXPECT_TRUE(g_bRootSuccess);

    // x² + 1 has no real zero, so Newton runs to its limit of 2000 steps.
    FindRootNewton([](double x) { return x * x + 1; }, Twice, 0.5);
    EXPECT_FALSE(g_bRootSuccess);
    EXPECT_EQ(g_nRootIteration, 2000);
    EXPECT_EQ(FindRootRegulaFalsi([](double) { return 0.0; }, 3, 4), 3.0);
    EXPECT_FALSE(g_bRootSuccess);
}

TEST(RootFinders, FailWhereTheFunctionHasNoValue) {
    // The signs at -2 and 3 differ, but the function is NaN where the crossing would be. Bisection
    // meets that at its first midpoint, 0.5.
    const Function gap = [](double x) { return std::fabs(x) < 1 ? NAN : x; };
    for (const Finder find :
         {FindRootBisection, FindRootRegulaFalsi, FindRootIllinois, FindRootSecant}) {
        find(gap, -2, 3);
        EXPECT_FALSE(g_bRootSuccess);
    }
    FindRootNewton(gap, Twice, 0.5);
    EXPECT_FALSE(g_bRootSuccess);
}

TEST(RootFinders, EachThreadHasItsOwnStatus) {
    FindRootBisection(SquareLessTwo, 0, 2);
    // This search fails with no steps, so a status shared between threads would read false and 0
    // below.
    std::thread(FindRootBisection, SquareLessTwo, 2.0, 3.0).join();
    EXPECT_TRUE(g_bRootSuccess);
    EXPECT_EQ(g_nRootIteration, 35);
}

TEST(Numbers, SortWithNotANumberLast) {
    double values[] = {3, NAN, 0.0, -1, -0.0};
    SortDouble(values, 5);
    EXPECT_THAT(values, testing::ElementsAre(-1, 0, 0, 3, testing::IsNan()));
    // The two zeros compare equal and keep their order, with -0.0 second as in the input.
    EXPECT_TRUE(std::signbit(values[2]));
    SortDouble(nullptr, -1);
}

TEST(Numbers, TheRootOfTwiceTheLargerIsRoundedUp) {
    EXPECT_EQ(GetSqrtTwiceMax(4.5, 2), 3.0);
    // The root of 9.2 is about 3.03 and goes up to 4.
    EXPECT_EQ(GetSqrtTwiceMax(2, 4.6), 4.0);
}

TEST(Numbers, APairIsArchivedBitForBit) {
    struct {
        std::int32_t values[2];
        void Serialize(CArchive& ar) { SerializeLongPair(ar, values); }
    } pair{{7, -2}};
    EXPECT_EQ(test::Store(pair), test::Bytes().I32(7).I32(-2).Get());
    test::Load(pair, test::Bytes().I32(-3).I32(4).Get());
    // The archive ends after the 9, and the pair must not be left half overwritten.
    EXPECT_THROW(test::Load(pair, test::Bytes().I32(9).Get()), CArchiveException);
    EXPECT_THAT(pair.values, testing::ElementsAre(-3, 4));
}

}  // namespace
}  // namespace kavrel
