/*
 * Compares the floating-point predicates with the same determinants worked out in 128-bit whole
 * numbers, on random points placed so close to a line or circle that plain double arithmetic could
 * get the sign wrong. Each case is repeated at several powers of two, which must not change the
 * answer.
 */
#include "kavrel/utility/plane/internal/predicates.h"

#include <array>
#include <random>

#include <gtest/gtest.h>

namespace kavrel {
namespace {

__extension__ using Wide = __int128;

struct Whole {
    Whole operator-(const Whole& p) const { return {x - p.x, y - p.y}; }
    // Widening one factor first makes the whole product 128 bits wide; multiplying two longs would
    // overflow.
    Wide Cross(const Whole& p) const { return Wide{x} * p.y - Wide{y} * p.x; }
    Wide Square() const { return Wide{x} * x + Wide{y} * y; }
    /// A power of two changes no sign, but makes the products overflow or underflow.
    CDPoint Scaled(int power) const { return {std::ldexp(x, power), std::ldexp(y, power)}; }

    long x;
    long y;
};

// At -1074 the number 1 becomes the smallest positive double, and whole coordinates below 2^53
// stay exact. At 960 the coordinates are finite, but products of two large ones are not.
constexpr std::array kPowers = {0, -30, 960, -280, -1074};

TEST(Predicates, OrientationMatchesWholeNumbersBesideALine) {
    std::mt19937_64 random(1);
    const auto below = [&](long limit) { return static_cast<long>(random() % limit); };
    for (int i = 0; i < 2000; ++i) {
        const Whole step{below(1L << 49), below(1L << 49)};
        const Whole a{below(1000), below(1000)};
        const Whole b{a.x + 3 * step.x, a.y + 3 * step.y};
        // c lies 7/3 of the way from a to b, give or take 1 in each coordinate. Without that shift
        // the cross product is exactly 0.
        const Whole c{a.x + 7 * step.x + below(3) - 1, a.y + 7 * step.y + below(3) - 1};
        const Wide cross = (b - a).Cross(c - a);
        for (const int power : kPowers) {
            ASSERT_EQ(internal::Orientation(a.Scaled(power), b.Scaled(power), c.Scaled(power)),
                      (cross > 0) - (cross < 0));
        }
    }
    // The differences themselves don't fit a double.
    EXPECT_EQ(internal::Orientation({-1e308, -1e308}, {1e308, 1e308}, {0.0, 5e-324}), 1);
}

TEST(Predicates, InCircleMatchesWholeNumbersBesideACircle) {
    std::mt19937_64 random(2);
    const auto below = [&](long limit) { return static_cast<long>(random() % limit); };
    for (int i = 0; i < 2000; ++i) {
        // Three corners of a turned square, and a point at its fourth or a step along the tangent.
        const long u = (1L << 28) + below(1L << 28);
        // Each corner is the one before it turned by 90 degrees, (x, y) to (-y, x), so all of them
        // are exactly on one circle about the origin.
        const Whole a{u, u + 1}, b{-u - 1, u}, c{-u, -u - 1};
        const long step = below(3) - 1;
        const Whole p{u + 1 + step, -u + step};
        const Whole s = a - p, t = b - p, w = c - p;
        const Wide inside =
            s.Square() * t.Cross(w) + t.Square() * w.Cross(s) + w.Square() * s.Cross(t);
        for (const int power : kPowers) {
            ASSERT_EQ(internal::InCircle(a.Scaled(power), b.Scaled(power), c.Scaled(power),
                                         p.Scaled(power)),
                      inside > 0);
        }
    }
    // The tangent at the origin runs along (1, -1), so a tiny step along x goes inside, while one
    // along the tangent leaves the circle.
    EXPECT_TRUE(internal::InCircle({0, 0}, {1e300, 0}, {0, 1e300}, {1e-300, 0.0}));
    EXPECT_FALSE(internal::InCircle({0, 0}, {1e300, 0}, {0, 1e300}, {1e-300, -1e-300}));
}

}  // namespace
}  // namespace kavrel
