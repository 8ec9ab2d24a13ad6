/*
 * Checks the functions that cross lines, segments, half lines, polylines, circles and arcs. Small
 * cases with answers worked by hand go through Meet, which calls a function with fresh
 * out-parameters, and Gives, which matches the count and the points left in them. Random cases for
 * straight pieces are compared with answers found in exact arithmetic: ExactSegments uses 128-bit
 * integers on a grid, ExactReach and ExactCrossing use Dyadic numbers. Coordinates count
 * millimetres, so 1e6 is a kilometre. The random engines have fixed seeds, so a failing case comes
 * back on the next run, but an added or removed draw changes the cases after it.
 */
#include "kavrel/utility/plane/intersections.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <type_traits>

#include <gmock/gmock.h>

#include "kavrel/utility/plane/arcs.h"

#include "support/exact.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

/// What an out-parameter holds until it is written.
constexpr CDPoint kUnset(-77, -77);

// The result of one call: the returned count and both out-parameters. Gives matches the fields by
// position, so their order matters.
struct Met {
    int count;
    CDPoint first = kUnset;
    CDPoint second = kUnset;
};

// Chooses the call by what the function accepts: with one trailing CDPoint& if that compiles,
// otherwise with two. Functions whose out-parameters are not last cannot go through here. With a
// single out-parameter, `second` stays kUnset.
template <class Function, class... Args>
Met Meet(Function function, Args... args) {
    Met met{0};
    if constexpr (std::is_invocable_v<Function, Args..., CDPoint&>) {
        met.count = function(args..., met.first);
    } else {
        met.count = function(args..., met.first, met.second);
    }
    return met;
}

// A point left out is expected to be kUnset, so Gives(0) also asserts that the outputs were not
// written. `{}` is a different expectation: it asks for the origin, as in the tangent cases below.
auto Gives(int count, CDPoint first = kUnset, CDPoint second = kUnset) {
    return testing::FieldsAre(count, IsNear(first, 1e-12), IsNear(second, 1e-12));
}

using P = CDPoint;

TEST(Intersections, TwoLines) {
    const auto meet = [](P p1, P v1, P p2, P v2) {
        return Meet(GetXyMatchLineAndLine, p1, v1, p2, v2);
    };
    // From (1, 1) along (2, 1), two steps reach x = 5 at y = 3; the other line is the vertical x =
    // 5.
    EXPECT_THAT(meet({1, 1}, {2, 1}, {5, 9}, {0, 7}), Gives(1, {5, 3}));
    // Two lines along one another have no single crossing and count 0, unless they have the same
    // base, which is then the crossing.
    EXPECT_THAT(meet({0, 0}, {1, 0}, {4, 0}, {2, 0}), Gives(0));
    EXPECT_THAT(meet({3, 3}, {1, 0}, {3, 3}, {1, 0}), Gives(1, {3, 3}));
    // A line with a null direction stands for its base point. It meets a line on which it lies,
    // whichever argument it is; two separate points do not meet.
    EXPECT_THAT(meet({2, 0}, {0, 0}, {0, 0}, {1, 0}), Gives(1, {2, 0}));
    EXPECT_THAT(meet({0, 0}, {1, 0}, {2, 0}, {0, 0}), Gives(1, {2, 0}));
    EXPECT_THAT(meet({2, 1}, {0, 0}, {0, 0}, {1, 0}), Gives(0));
    EXPECT_THAT(meet({2, 0}, {0, 0}, {0, 0}, {0, 0}), Gives(0));
    // NaN must end in a count of 0 with the output untouched, not in a NaN crossing.
    EXPECT_THAT(meet({NAN, 0}, {1, 0}, {0, 0}, {0, 1}), Gives(0));
}

TEST(Intersections, SegmentsReachALittleBeyondTheirEnds) {
    // The ends reach as far as (p1 - X)·(p2 - X) <= 1e-4, so the reach depends on the length. For
    // x = 10.000009 the product is 10.000009 * 0.000009, about 9e-5, and the segments meet; for
    // 10.00002 it is about 2e-4 and they do not. The crossing of the lines is written even then.
    const auto bySegment = [](double x) {
        return Meet(GetXyMatchSegAndSeg, P(), P(10, 0), P(x, -5), P(x, 5));
    };
    EXPECT_THAT(bySegment(10.000009), Gives(1, {10.000009, 0}));
    EXPECT_THAT(bySegment(10.00002), Gives(0, {10.00002, 0}));
    EXPECT_THAT(Meet(GetXyMatchSegAndSeg, P(), P(10, 0), P(5, 1), P(5, 5)), Gives(0, {5, 0}));

    // Against a line the reach is a plain distance of 0.00005 from either end, whatever the
    // length: 0.00004 beyond an end still meets, 0.0001 does not.
    const auto byLine = [](double x) {
        return Meet(GetXyMatchSegAndLine, P(), P(10, 0), P(x, -3), P(0, 1));
    };
    EXPECT_THAT(byLine(10.00004), Gives(1, {10.00004, 0}));
    EXPECT_THAT(byLine(-0.00004), Gives(1, {-0.00004, 0}));
    EXPECT_THAT(byLine(10.0001), Gives(0, {10.0001, 0}));
}

/// Exact sides and crossings of segments whose coordinates are whole multiples of 1/1024.
struct ExactSegments {
    using Wide = __int128;
    // A power of two, so that scaling a double by it is exact.
    static constexpr double kGrid = 1024.0;

    // The cast drops fractions, so points must lie on the grid for the answers to be exact.
    static Wide Scaled(double d) { return static_cast<Wide>(d * kGrid); }
    // The sign of twice the area of abc: 1 with c to the left of a towards b, -1 to the right, 0
    // on the line. Differences of up to some 3e6 become 3e9 when scaled, and two products of such
    // values can together pass 2^63, hence the 128 bits.
    static int Side(P a, P b, P c) {
        const Wide area = (Scaled(b.x) - Scaled(a.x)) * (Scaled(c.y) - Scaled(a.y)) -
                          (Scaled(b.y) - Scaled(a.y)) * (Scaled(c.x) - Scaled(a.x));
        return (area > 0) - (area < 0);
    }
    /// Whether the segments cross or touch; nothing for segments along one line.
    static std::optional<bool> Meet(P p1, P p2, P p3, P p4) {
        const int s3 = Side(p1, p2, p3), s4 = Side(p1, p2, p4);
        const int s1 = Side(p3, p4, p1), s2 = Side(p3, p4, p2);
        // A segment of no length also ends here, since each point has side 0 to it.
        if ((s3 == 0 && s4 == 0) || (s1 == 0 && s2 == 0)) return std::nullopt;
        // Each segment must have its ends on both sides of the other's line, or on it. For (0,
        // 0)-(4, 0) and (2, 0)-(2, 3), s3 * s4 = 0 * 1 and s1 * s2 = 1 * -1, so they touch.
        return s3 * s4 <= 0 && s1 * s2 <= 0;
    }
    /// How far the crossing of the lines lies beyond the ends of p1p2, as (p1 - X)·(p2 - X),
    /// in long double.
    static long double Beyond(P p1, P p2, P p3, P p4) {
        using L = long double;
        // Widening one operand makes the whole subtraction run in long double. The result is
        // negative between the ends, zero at an end and positive beyond: for (0, 0)-(10, 0) and a
        // crossing at (10.00002, 0) it is about 2e-4.
        const L dx1 = L(p2.x) - p1.x, dy1 = L(p2.y) - p1.y;
        const L dx2 = L(p4.x) - p3.x, dy2 = L(p4.y) - p3.y;
        const L t = ((L(p3.x) - p1.x) * dy2 - (L(p3.y) - p1.y) * dx2) / (dx1 * dy2 - dy1 * dx2);
        const L x = p1.x + t * dx1, y = p1.y + t * dy1;
        return (p1.x - x) * (p2.x - x) + (p1.y - y) * (p2.y - y);
    }
};

TEST(Intersections, LongSegmentsMeetWhereTheyExactlyDo) {
    // Sharing an end, the crossing of these rounds to a point beyond it.
    CDPoint match;
    const P end(500.25, 250.5);
    EXPECT_EQ(GetXyMatchSegAndSeg({-764341.93728448846, -643967.18723769102}, end,
                                  {-970457.91514959058, 239499.82921398242}, end, match),
              1);
    // Compared for equality: the shared end itself has to come back, not a computed point close to
    // it.
    EXPECT_EQ(match, end);

    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const auto onGrid = [](double d) {
        return std::round(d * ExactSegments::kGrid) / ExactSegments::kGrid;
    };
    for (const double origin : {0.0, 1e9}) {
        // With a reach of 0 this just rounds `near` to the grid, though it still takes two draws.
        const auto anyPoint = [&](P near, double reach) {
            return P(onGrid(near.x + unit(random) * reach), onGrid(near.y + unit(random) * reach));
        };
        for (int i = 0; i < 20000; ++i) {
            // Segments of some 1 km; every fourth shares an end, the others cross, touch or just
            // miss near an end.
            const P centre = anyPoint({origin, origin}, 1e6);
            const P p1 = anyPoint(centre, 1e6);
            const P p2 = anyPoint(centre, 1e6);
            // Whole numbers, so that whole multiples of the step stay on the grid and pass through
            // p2 exactly.
            const long dx = std::lround(unit(random) * 1000), dy = std::lround(unit(random) * 1000);
            const P step(dx, dy);
            // The number of whole steps that fit into 1e6; the added 1 keeps the division defined
            // for a null step. For (300, 400) it is floor(1e6 / 501) = 1996.
            const double along = std::floor(1e6 / (step.GetLength() + 1.0));
            P p3, p4;
            switch (i % 4) {
                case 0:
                    p3 = anyPoint(centre, 1e6);
                    p4 = p2;
                    break;
                // The line of p3p4 runs exactly through p2. A positive draw puts p4 at p2 or past
                // it, so the segments touch; a negative one makes the floor negative and stops p4
                // short, on the side of p3.
                case 1:
                    p3 = p2 + step * along;
                    p4 = p2 - step * std::floor(unit(random) * along);
                    break;
                // p3 is a point of p1p2 rounded to the grid, so it lies on the segment or up to
                // half a grid step per axis beside it.
                case 2:
                    p3 = anyPoint(p1 + (p2 - p1) * std::fabs(unit(random)), 0.0);
                    p4 = anyPoint(p3, 1e6);
                    break;
                // p4 lies within about ten grid steps of p2 on each axis, which gives narrow hits
                // and narrow misses at the end.
                default:
                    p3 = anyPoint(p2, 1e6);
                    p4 = anyPoint(p2, 0.01);
                    break;
            }
            // The line through p1 and p2 meets the segment p3p4 where these are on its two sides.
            const int side3 = ExactSegments::Side(p1, p2, p3);
            const int side4 = ExactSegments::Side(p1, p2, p4);
            if (side3 * side4 <= 0 && (side3 != 0 || side4 != 0)) {
                ASSERT_EQ(GetXyMatchSegAndLine(p3, p4, p1, p2 - p1, match), 1) << i;
            }
            const std::optional<bool> exact = ExactSegments::Meet(p1, p2, p3, p4);
            if (!exact) continue;
            const int found = GetXyMatchSegAndSeg(p1, p2, p3, p4, match);
            // A true meeting must be found. A miss is demanded only where the crossing is more
            // than 2e-4 beyond the ends of one segment, twice the reach of 1e-4; in between,
            // either answer is accepted.
            if (*exact) {
                ASSERT_EQ(found, 1) << i;
            } else if (ExactSegments::Beyond(p1, p2, p3, p4) > 2e-4 ||
                       ExactSegments::Beyond(p3, p4, p1, p2) > 2e-4) {
                ASSERT_EQ(found, 0) << i;
            }
        }

        // A line through an end at a shallow angle meets the segment there.
        for (int i = 0; i < 2000; ++i) {
            const P p1 = anyPoint({origin, origin}, 1e6);
            const P p2 = anyPoint(p1, 1e6);
            // Adding at most 100 across and 1 up to a difference that is mostly hundreds of
            // thousands long turns it slightly. The base is three whole steps before p2, so the
            // line passes through p2 exactly.
            const P vDir = p2 - p1 + P(std::lround(unit(random) * 100), 1.0);
            ASSERT_EQ(GetXyMatchSegAndLine(p1, p2, p2 - vDir * 3.0, vDir, match), 1) << i;
        }

        // A segment through a vertex of a polyline crosses it there.
        for (int i = 0; i < 2000; ++i) {
            const P vertex = anyPoint({origin, origin}, 1e6);
            const P polyline[] = {anyPoint(vertex, 1e6), vertex, anyPoint(vertex, 1e6)};
            // Setting the lowest bit makes x odd, so the step is not null and can be divided by
            // its length. The segment then extends equally far to both sides of the vertex.
            const P step(std::lround(unit(random) * 1000) | 1, std::lround(unit(random) * 1000));
            const double along = std::floor(1e6 / step.GetLength()) + 1.0;
            const P p1 = vertex - step * along;
            // The segment passes through the vertex, so if p1 is on the line of a piece, the whole
            // segment runs along that piece and has no single crossing with it.
            if (ExactSegments::Side(polyline[0], vertex, p1) == 0 ||
                ExactSegments::Side(vertex, polyline[2], p1) == 0) {
                continue;
            }
            ASSERT_TRUE(GetXyMatchSegAndPolyline(p1, vertex + step * along, polyline, 3, match));
            EXPECT_THAT(match, IsNear(vertex, 1e-6));
        }
    }
}

/// Whether segments, or a segment and a line, meet with the reach of the ends, in exact arithmetic.
/// Nothing where the reach lies within a millionth of its bound, where rounding of the bound may
/// decide.
struct ExactReach {
    using D = test::Dyadic;
    using X = test::ExactPoint;

    // Undecided when value and bound differ by at most a millionth of the bound: for 1e-4, that is
    // within 1e-10 of it. `strictly` excludes equality, as the reach against a line does.
    static std::optional<bool> AtMost(const D& value, const D& bound, bool strictly = false) {
        const D margin = (value - bound) * D(1e6);
        if (Compare(margin, bound) <= 0 && Compare(-margin, bound) <= 0) return std::nullopt;
        const int order = Compare(value, bound);
        return strictly ? order < 0 : order <= 0;
    }
    // An "and" with an unknown: one definite no settles it, even if the other side is undecided.
    static std::optional<bool> Both(std::optional<bool> a, std::optional<bool> b) {
        if ((a && !*a) || (b && !*b)) return false;
        if (a && b) return true;
        return std::nullopt;
    }
    /// (p1 - X)·(p2 - X) <= slack for the crossing X of the lines, from the areas that the other
    /// line spans with p1 and p2.
    static std::optional<bool> Reaches(const D& first, const D& second, const D& across,
                                       const X& step) {
        // With X = p1 + t * step and t = first / across, (p1 - X)·(p2 - X) equals first * second *
        // |step|² / across². Multiplying by across² avoids a division, which would not be exact.
        // For (0, 0)-(10, 0) and a line from (11, -1) to (11, 1): 22 * 2 * 100 / 20² = 11, which
        // is 11 * 1 as measured directly.
        const D product = first * second;
        // The ends lie on both sides of the other line, or one lies on it, so the crossing is not
        // beyond them. Parallel lines that lie apart go on with across = 0 and fail against a
        // bound of 0.
        if (product.Sign() <= 0) return true;
        return AtMost(product * step.Dot(step), D(0.0001) * across * across);
    }

    static std::optional<bool> SegAndSeg(P p1, P p2, P p3, P p4) {
        // A shared end counts before all else, even for segments along one line.
        if (p1 == p3 || p1 == p4 || p2 == p3 || p2 == p4) return true;
        if (p1 == p2 && p3 == p4) return false;
        const X a(p1), b(p2), c(p3), d(p4);
        if (p1 == p2 || p3 == p4) {
            // One of them is a point. It must lie exactly on the line of the other; the reach
            // applies along that line, not across it.
            const X& point = p1 == p2 ? a : c;
            const X& from = p1 == p2 ? c : a;
            const X& to = p1 == p2 ? d : b;
            if ((to - from).Cross(point - from).Sign() != 0) return false;
            return AtMost((from - point).Dot(to - point), D(0.0001));
        }
        const D first = (d - c).Cross(a - c), second = (d - c).Cross(b - c);
        // Segments along one line do not meet here, even where they overlap, unless they share an
        // end.
        if (first.Sign() == 0 && second.Sign() == 0) return false;
        const D across = (b - a).Cross(d - c);
        return Both(Reaches(first, second, across, b - a),
                    Reaches((b - a).Cross(c - a), (b - a).Cross(d - a), across, d - c));
    }

    static std::optional<bool> SegAndLine(P p1, P p2, P base, P dir) {
        // A base at p1 is the crossing, whatever the direction, even for a line along the segment.
        if (p1 == base) return true;
        const X a(p1), b(p2), o(base), v(dir);
        const D k2 = D(0.00005) * D(0.00005);
        if (p1 == p2) return !dir.IsNull() && v.Cross(a - o).Sign() == 0;
        // The line is its base point alone: it has to be exactly in line with the segment, and
        // between its ends or less than 0.00005 from one.
        if (dir.IsNull()) {
            if ((b - a).Cross(o - a).Sign() != 0) return false;
            if ((a - o).Dot(b - o).Sign() <= 0) return true;
            const D nearest = Compare((a - o).Dot(a - o), (b - o).Dot(b - o)) < 0
                                  ? (a - o).Dot(a - o)
                                  : (b - o).Dot(b - o);
            return AtMost(nearest, k2, true);
        }
        const D first = v.Cross(a - o), second = v.Cross(b - o);
        if (first.Sign() == 0 && second.Sign() == 0) return false;
        if ((first * second).Sign() <= 0) return true;
        const D across = (b - a).Cross(v);
        if (across.Sign() == 0) return false;
        // The distance from an end to the crossing is |first or second| * |b - a| / |across|,
        // compared here squared and without the division. For (0, 0)-(10, 0) and the upright line
        // at x = 10.00004, second is 0.00004 and across is 10, so 1.6e-9 is compared with 2.5e-9
        // and they meet.
        const D nearest =
            Compare(first * first, second * second) < 0 ? first * first : second * second;
        return AtMost(nearest * (b - a).Dot(b - a), k2 * across * across, true);
    }

    // The half line runs from its base against dir, so the crossing must lie at a parameter of
    // zero or less along dir.
    static std::optional<bool> SegAndHalfLine(P p1, P p2, P base, P dir) {
        const std::optional<bool> meets = SegAndLine(p1, p2, base, dir);
        if (!meets || !*meets) return meets;
        const X a(p1), b(p2), o(base), v(dir);
        if (p1 == p2) return v.Dot(a - o).Sign() <= 0;
        // That parameter is (a - o)×(b - a) / v×(b - a), and its sign is the product of the two
        // signs. For (0, -1)-(0, 1) and base (1, 0), dir (1, 0) gives -2 / 2 = -1 and meets, while
        // dir (-1, 0) gives 1 and does not.
        return (a - o).Cross(b - a).Sign() * v.Cross(b - a).Sign() <= 0;
    }
};

/// How far p lies from the segment ab, in long double.
double Apart(P p, P a, P b) {
    using L = long double;
    const L dx = L(b.x) - a.x, dy = L(b.y) - a.y, px = L(p.x) - a.x, py = L(p.y) - a.y;
    // Clamping keeps the foot of the perpendicular on the segment, so beyond an end the distance
    // is to that end: (13, 4) is 5 from (0, 0)-(10, 0). The ends must differ.
    const L t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), L(0), L(1));
    return double(std::hypot(px - t * dx, py - t * dy));
}

// As Apart, but unclamped: the cross product over the length gives the distance to the endless
// line through a and b, which must differ.
double ApartFromLine(P p, P a, P b) {
    using L = long double;
    const L dx = L(b.x) - a.x, dy = L(b.y) - a.y, px = L(p.x) - a.x, py = L(p.y) - a.y;
    return double(std::fabs(dx * py - dy * px) / std::hypot(dx, dy));
}

TEST(Intersections, SegmentsThatNearlyRunOnMeetOnlyWhereTheyExactlyDo) {
    // The second starts 1.0 mm beyond the end of the first, and the chain runs straight on.
    CDPoint match;
    EXPECT_EQ(GetXyMatchSegAndSeg({0, 0}, {600000, 800000}, {600000.6000000001, 800000.7999999999},
                                  {1200000.60008, 1600000.7999399998}, match),
              0);
    // The directions are parallel but for the last bits, so a computed crossing would be
    // ill-determined; the shared point has to be returned unchanged.
    EXPECT_EQ(GetXyMatchSegAndSeg({0, 0}, {2, 7}, {2, 7}, {6, 20.999999999999996}, match), 1);
    EXPECT_EQ(match, P(2, 7));
    EXPECT_EQ(GetXyMatchSegAndLine({0, 0}, {2, 7}, {2, 7}, {4, 13.999999999999996}, match), 1);
    EXPECT_EQ(match, P(2, 7));

    // Chains that run on beyond a gap, overlap by it or pass beside the end at it, at angles from
    // nothing to 1e-6 to either side, with lengths from 1 mm to 100 km, at the origin and at map
    // coordinates; the line is that of the second segment, and the half line starts at its start.
    std::mt19937_64 random(16);
    std::uniform_real_distribution<double> turn(0.0, 2.0 * kPi);
    int cases = 0, undecided = 0;
    int falseSegments = 0, missedSegments = 0, falseLines = 0, missedLines = 0;
    int falseHalfLines = 0, missedHalfLines = 0, farCrossings = 0;
    // Tallies instead of failing at once, with false meetings and missed ones apart, so a failure
    // shows how many cases went wrong and in which direction.
    const auto count = [&](std::optional<bool> exact, int found, int& falseOnes, int& missed) {
        ++cases;
        if (!exact) {
            ++undecided;
        } else if (*exact != (found == 1)) {
            ++(*exact ? missed : falseOnes);
        }
    };
    for (const double origin : {0.0, 1e9}) {
        for (double length = 1.0; length <= 1e8; length *= 10.0) {
            for (double gap = 1e-9; gap <= 1.0; gap *= 10.0) {
                for (double angle = 1e-17; angle <= 1e-6; angle *= 10.0) {
                    for (const double side : {-1.0, 1.0}) {
                        const CDPoint u = GetAngVecByRadian(turn(random));
                        const CDPoint on = u.Rotate({std::cos(angle), side * std::sin(angle)});
                        const P p1(origin + 1000.0 * u.y, origin - 1000.0 * u.x);
                        const P p2 = p1 + u * length;
                        // The three starts: beyond p2 by the gap, before it by the gap, and beside
                        // it.
                        for (const P p3 : {p2 + u * gap, p2 - u * gap, p2 + u.Rotate90() * gap}) {
                            const P p4 = p3 + on * length;
                            CDPoint crossing;
                            count(ExactReach::SegAndSeg(p1, p2, p3, p4),
                                  GetXyMatchSegAndSeg(p1, p2, p3, p4, crossing), falseSegments,
                                  missedSegments);
                            if (GetXyMatchSegAndSeg(p1, p2, p3, p4, crossing)) {
                                farCrossings += std::max(Apart(crossing, p1, p2),
                                                         Apart(crossing, p3, p4)) > 1e-3;
                            }
                            // The base is the far end p4, so the line has to be followed back over
                            // its whole length to reach the neighbourhood of p2.
                            count(ExactReach::SegAndLine(p1, p2, p4, p4 - p3),
                                  GetXyMatchSegAndLine(p1, p2, p4, p4 - p3, crossing), falseLines,
                                  missedLines);
                            if (GetXyMatchSegAndLine(p1, p2, p4, p4 - p3, crossing)) {
                                farCrossings += std::max(Apart(crossing, p1, p2),
                                                         ApartFromLine(crossing, p3, p4)) > 1e-3;
                            }
                            // As dir points from p3 to p4, the half line runs back from p3 and
                            // away from p4.
                            count(ExactReach::SegAndHalfLine(p1, p2, p3, p4 - p3),
                                  GetXyMatchSegAndHalfLine(p1, p2, p3, p4 - p3, crossing),
                                  falseHalfLines, missedHalfLines);
                        }
                    }
                }
            }
        }
    }
    // Keeps the comparison meaningful: if many cases were undecided, the zero tallies below would
    // prove little.
    EXPECT_LT(undecided, cases / 1000);
    EXPECT_EQ(falseSegments, 0) << "of " << cases;
    EXPECT_EQ(missedSegments, 0) << "of " << cases;
    EXPECT_EQ(falseLines, 0) << "of " << cases;
    EXPECT_EQ(missedLines, 0) << "of " << cases;
    EXPECT_EQ(falseHalfLines, 0) << "of " << cases;
    EXPECT_EQ(missedHalfLines, 0) << "of " << cases;
    // Where they meet, the crossing lies on both, within a micrometre.
    EXPECT_EQ(farCrossings, 0) << "of " << cases;
}

/// Where the line from p1 along `along` crosses that from base along dir, in exact arithmetic
/// rounded to long double; and the parts of both directions at which it lies.
struct ExactCrossing {
    using X = test::ExactPoint;

    // Solves p1 + first * along = base + second * dir by crossing both sides with one direction.
    // Numerators and across are exact and rounded only afterwards, so nearly parallel directions
    // lose nothing to cancellation; exactly parallel ones are not allowed. For (0, 0) along (4, 0)
    // and (1, -1) along (0, 2), across is 8, first is 2 / 8 and second is 4 / 8, which gives (1,
    // 0).
    ExactCrossing(P p1, const X& along, P base, const X& dir) {
        const X a(p1), o(base);
        const test::Dyadic across = along.Cross(dir);
        first = (o - a).Cross(dir).Approximate() / across.Approximate();
        second = (o - a).Cross(along).Approximate() / across.Approximate();
        x = p1.x + along.x.Approximate() * first;
        y = p1.y + along.y.Approximate() * first;
    }
    /// Of the segments p1p2 and p3p4.
    static ExactCrossing Segments(P p1, P p2, P p3, P p4) {
        // Converted before subtracting, as a difference of two P would already be rounded.
        return {p1, X(p2) - X(p1), p3, X(p4) - X(p3)};
    }
    double From(P p) const { return static_cast<double>(std::hypot(p.x - x, p.y - y)); }

    // The fractions of `along` and `dir` up to the crossing; for segments, 0 to 1 is between the
    // ends.
    long double first;
    long double second;
    long double x;
    long double y;
};

TEST(Intersections, NearlyParallelSegmentsCrossWhereTheyExactlyDo) {
    const P from(1e8, 1e8), to(1.06e8, 1.08e8);
    // The second segment starts 0.0005 to one side of the first and ends 0.0005 to the other, over
    // a length of 1e7. They cross near the middle at an angle of about 1e-10.
    const P other(99999999.9996, 100000000.0003), otherTo(106000000.0004, 107999999.9997);
    const auto example = ExactCrossing::Segments(from, to, other, otherTo);
    CDPoint match;
    ASSERT_EQ(GetXyMatchSegAndSeg(from, to, other, otherTo, match), 1);
    EXPECT_LT(example.From(match), 1e-6);

    // 1 to 10 km long, at map coordinates, crossing at angles from 1e-12 to 1e-5: within a
    // nanometre.
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double worstSegment = 0, worstLine = 0, worstHalfLine = 0, worstLines = 0;
    int missed = 0, moved = 0;
    for (int i = 0; i < 4000; ++i) {
        const P centre(2.15e8 + 1e7 * unit(random), 5.5e8 + 1e7 * unit(random));
        const P u = GetAngVecByRadian(2 * kPi * unit(random));
        const double angle = std::pow(10.0, -12 + 7 * unit(random)) * (i % 2 == 0 ? 1 : -1);
        const P v = u.Rotate(GetAngVecByRadian(angle));
        const double length1 = 1e6 + 9e6 * unit(random), length2 = 1e6 + 9e6 * unit(random);
        // Puts the centre between 5% and 95% of the way along, so that before rounding both
        // segments cross there, well inside their ends.
        const P p1 = centre - u * (length1 * (0.05 + 0.9 * unit(random)));
        const P p2 = p1 + u * length1;
        const P p3 = centre - v * (length2 * (0.05 + 0.9 * unit(random)));
        const P p4 = p3 + v * length2;

        const auto segments = ExactCrossing::Segments(p1, p2, p3, p4);
        // Rounding the ends moves the crossing of the nearest to parallel by metres.
        const auto inside = [](long double part) { return part > 0.001 && part < 0.999; };
        // Cases whose exact crossing is no longer clearly inside both segments are left out; fewer
        // than 40 of the 4000 may be.
        if (!inside(segments.first) || !inside(segments.second)) {
            ++moved;
            continue;
        }
        missed += GetXyMatchSegAndSeg(p1, p2, p3, p4, match) != 1;
        worstSegment = std::max(worstSegment, segments.From(match));

        // The half line runs back from p4.
        const P dir = p4 - p3;
        // The segment's direction is taken exactly, but that of the line is the rounded `dir`,
        // since this is what the functions are given.
        const ExactCrossing line(p1, test::ExactPoint(p2) - test::ExactPoint(p1), p4,
                                 test::ExactPoint(dir));
        missed += GetXyMatchSegAndLine(p1, p2, p4, dir, match) != 1;
        worstLine = std::max(worstLine, line.From(match));
        missed += GetXyMatchSegAndHalfLine(p1, p2, p4, dir, match) != 1;
        worstHalfLine = std::max(worstHalfLine, line.From(match));

        // Here both directions are rounded before the call, so the reference uses the rounded ones
        // too.
        const P dir1 = p2 - p1;
        const ExactCrossing lines(p1, test::ExactPoint(dir1), p4, test::ExactPoint(dir));
        missed += GetXyMatchLineAndLine(p1, dir1, p4, dir, match) != 1;
        worstLines = std::max(worstLines, lines.From(match));
    }
    EXPECT_LT(moved, 40);
    EXPECT_EQ(missed, 0);
    EXPECT_LT(worstSegment, 1e-6);
    EXPECT_LT(worstLine, 1e-6);
    EXPECT_LT(worstHalfLine, 1e-6);
    EXPECT_LT(worstLines, 1e-6);
}

TEST(Intersections, APointLiesOnALineOnlyWhereItExactlyDoes) {
    // (1 + 2^-52)·(1 - 2^-53) - 1·1 rounds to 0, but is 2^-53 - 2^-105.
    const P dir(1 + 0x1p-52, 1);
    const P off(1, 1 - 0x1p-53);
    // The misses with `off` have twins with `dir`, which does lie on the line. The misses also
    // leave the output unset, though `off` is just about 1e-16 away.
    EXPECT_THAT(Meet(GetXyMatchLineAndLine, off, P(), P(), dir), Gives(0));
    EXPECT_THAT(Meet(GetXyMatchLineAndLine, dir, P(), P(), dir), Gives(1, dir));
    EXPECT_THAT(Meet(GetXyMatchSegAndLine, off, off, P(), dir), Gives(0));
    EXPECT_THAT(Meet(GetXyMatchSegAndLine, P(), dir * 2, off, P()), Gives(0));
    EXPECT_THAT(Meet(GetXyMatchSegAndLine, P(), dir * 2, dir, P()), Gives(1, dir));
    EXPECT_THAT(Meet(GetXyMatchSegAndSeg, off, off, P(), dir * 2), Gives(0));
    EXPECT_THAT(Meet(GetXyMatchSegAndSeg, P(), dir * 2, dir, dir), Gives(1, dir));

    // An end, or the base of the line, on the other one is the crossing, exactly. All are whole
    // numbers and halves, and so exact.
    const P a(123456789, 987654321);
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> any(-1.0, 1.0);
    for (int i = 0; i < 200; ++i) {
        // The half in y keeps the direction from being null.
        const P vDir(std::round(any(random) * 1000), std::round(any(random) * 1000) + 0.5);
        EXPECT_THAT(Meet(GetXyMatchSegAndHalfLine, P(), a * 3, a, vDir), Gives(TRUE, a));
        // The line starts one step past the end a * 3, so it passes through it at exactly -1.
        EXPECT_THAT(Meet(GetXyMatchSegAndLine, P(), a * 3, a * 3 + vDir, vDir), Gives(1, a * 3));
        EXPECT_THAT(Meet(GetXyMatchSegAndSeg, P(), a * 3, a, a + vDir * 1e6), Gives(1, a));
    }
}

TEST(Intersections, AHalfLineLooksBackward) {
    // From (1, 0), direction (1, 0) extends the half line to the left, across x = 0; the opposite
    // direction extends it to the right and misses.
    EXPECT_EQ(Meet(GetXyMatchSegAndHalfLine, P(0, -1), P(0, 1), P(1, 0), P(1, 0)).count, TRUE);
    EXPECT_EQ(Meet(GetXyMatchSegAndHalfLine, P(0, -1), P(0, 1), P(1, 0), P(-1, 0)).count, FALSE);
}

TEST(Intersections, APolylineGivesTheCrossingNearestToTheEnd) {
    // Crosses the x axis at 1, 3 and 5. Towards (4, 0) the last crossing is at 3; from (9, 0) back
    // to the origin it is at 1.
    const P zigzag[] = {{0, -1}, {2, 1}, {4, -1}, {6, 1}};
    EXPECT_THAT(Meet(GetXyMatchSegAndPolyline, P(), P(4, 0), zigzag, 4), Gives(1, {3, 0}));
    EXPECT_THAT(Meet(GetXyMatchSegAndPolyline, P(9, 0), P(), zigzag, 4), Gives(1, {1, 0}));
    // For a segment of no length that lies on the polyline the two functions differ: the first
    // finds nothing, the second finds the point. Both take the segment first.
    EXPECT_THAT(Meet(GetXyMatchSegAndPolyline, P(1, 0), P(1, 0), zigzag, 4), Gives(0));
    EXPECT_THAT(Meet(GetXyMatchPolylineAndSeg, P(1, 0), P(1, 0), zigzag, 4), Gives(1, {1, 0}));
}

TEST(Intersections, DistancesCountFromTheCrossing) {
    Met met{0};
    // Called directly, because the distances follow the out-parameters. The lines meet at (5, 0),
    // outside both pairs of points; the results lie 2 and 3 from there, back towards those points.
    met.count = GetXyByDistFromMatch({0, 0}, {1, 0}, {5, 9}, {5, 8}, met.first, met.second, 2, 3);
    EXPECT_THAT(met, Gives(1, {3, 0}, {5, 3}));
}

TEST(Intersections, ALineAndACircle) {
    const auto meet = [](double y, P direction) {
        return Meet(GetXyMatchLineAndCircle, P(-20, y), direction, P(), 5.0);
    };
    // At height 3 a circle of radius 5 has x = 4 and x = -4. The crossing further along the
    // direction comes first, so reversing the direction swaps them.
    EXPECT_THAT(meet(3, {2, 0}), Gives(2, {4, 3}, {-4, 3}));
    EXPECT_THAT(meet(-3, {-2, 0}), Gives(2, {-4, -3}, {4, -3}));
    // Touching counts once and sets the second point to the origin, whereas a miss or a null
    // direction leaves both points unset.
    EXPECT_THAT(meet(5, {2, 0}), Gives(1, {0, 5}, {}));
    EXPECT_THAT(meet(-6, {2, 0}), Gives(0));
    EXPECT_THAT(meet(3, {}), Gives(0));
    EXPECT_THAT(Meet(GetXyMatchLineAndCircle, P(1, -7), P(-4, 3), P(), 5.0),
                Gives(1, {-3, -4}, {}));
    // Just one crossing lies within the segment, and it is given in both outputs.
    EXPECT_THAT(Meet(GetXyMatchSegAndCircle, P(-20, 3), P(0, 3), P(), 5.0),
                Gives(1, {-4, 3}, {-4, 3}));
}

TEST(Intersections, ASegmentAndAnArc) {
    const auto meet = [](double from, double to, double start, double end) {
        return Meet(GetXyMatchSegAndArc, P(from, 3), P(to, 3), P(), 5.0, start, end);
    };
    // Seen from the centre, (4, 3) is at about 0.64 rad and (-4, 3) at about 2.50, so the arc from
    // 0 to 3 holds both, 0 to 1 the first and 1 to 3 the second. A sole crossing moves into the
    // first output. The values beyond the count are pinned down as well.
    EXPECT_THAT(meet(-20, 20, 0, 3), Gives(2, {4, 3}, {-4, 3}));
    EXPECT_THAT(meet(-20, 20, 0, 1), Gives(1, {4, 3}, {-4, 3}));
    EXPECT_THAT(meet(-20, 20, 1, 3), Gives(1, {-4, 3}, {-4, 3}));
    EXPECT_THAT(meet(0, 20, 0, 3), Gives(1, {4, 3}, {}));
    EXPECT_THAT(meet(-20, 0, 0, 1), Gives(0, {}, {-4, 3}));
    EXPECT_THAT(meet(4, 4, 0, 3), Gives(0));
}

TEST(Intersections, ALineAndAnArcThatAlwaysRunsCounterClockwise) {
    const auto meet = [](P from, P via, P to) {
        return Meet(GetXyMatchLineAndArc3Point, P(-20, 3), P(1, 0), from, via, to);
    };
    EXPECT_THAT(meet({5, 0}, {3, 4}, {0, 5}), Gives(1, {4, 3}, {}));
    // The same three points in reverse order do not give the same arc: it runs counterclockwise
    // from (0, 5) to (5, 0), the long way round, so it holds (-4, 3) and not the middle point
    // given.
    EXPECT_THAT(meet({0, 5}, {3, 4}, {5, 0}), Gives(1, {-4, 3}, {}));
    EXPECT_THAT(meet({-5, 0}, {0, -5}, {5, 0}), Gives(0, {4, 3}, {-4, 3}));
}

TEST(Intersections, TwoCircles) {
    const auto meet = [](P centre, double radius) {
        return Meet(GetXyMatchCircleAndCircle, P(), 15.0, centre, radius);
    };
    // Radii 15 and 20 at distance 25 form a right triangle, which puts the crossings at y = 225 /
    // 25 = 9 and x = 12 either way. The one to the left, looking from the first centre to the
    // second, comes first.
    EXPECT_THAT(meet({0, 25}, 20), Gives(2, {-12, 9}, {12, 9}));
    // Touching circles count once, with the point in both outputs: from outside as 15 + 5 = 20,
    // and from inside as 20 - 15 = 5.
    EXPECT_THAT(meet({20, 0}, 5), Gives(1, {15, 0}, {15, 0}));
    EXPECT_THAT(meet({5, 0}, 20), Gives(1, {-15, 0}, {-15, 0}));
    EXPECT_THAT(meet({21, 0}, 5), Gives(0));
    EXPECT_THAT(meet({2, 0}, 1), Gives(0));
    EXPECT_THAT(meet({}, 15), Gives(0));
}

TEST(Intersections, ALineThroughTheEndThatTwoArcsShareMeetsOneOfThem) {
    // Arcs at map coordinates that run on from one another, given by their angles and by three
    // points; a line through the end that they share, at any angle.
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int missedByAngle = 0, missedBySegment = 0, missedByPoints = 0;
    for (int i = 0; i < 20000; ++i) {
        const P centre(2.15e8 + 1e7 * unit(random), 5.5e8 + 1e7 * unit(random));
        const double radius = 1e4 + 1e7 * unit(random);
        const double start = 2 * kPi * unit(random) - kPi;
        const double shared = start + 2 * unit(random);
        const double end = shared + 2 * unit(random);
        const P end1 = centre + GetAngVecByRadian(shared) * radius;
        const P dir = GetAngVecByRadian(2 * kPi * unit(random));
        // The shared end, and the ends of the segment, lie off the circle and the line by their
        // rounding, 1e-7, which moves the crossing of a line that nearly touches the circle along
        // it.
        const double near = 1e-6 + 4e-7 / std::fabs(dir.Dot(GetAngVecByRadian(shared)));
        const auto meets = [&](int count, P first, P second) {
            return (count >= 1 && (first - end1).GetLength() < near) ||
                   (count == 2 && (second - end1).GetLength() < near);
        };
        const auto byAngle = [&](double from, double to) {
            const Met met = Meet(GetXyMatchLineAndArc, end1, dir, centre, radius, from, to);
            return meets(met.count, met.first, met.second);
        };
        // One of the two arcs must hold the shared end, and both may. A miss means that rounding
        // left a gap between them.
        missedByAngle += !byAngle(start, shared) && !byAngle(shared, end);
        const auto bySegment = [&](double from, double to) {
            const Met met = Meet(GetXyMatchSegAndArc, end1 - dir * 1e5, end1 + dir * 1e5, centre,
                                 radius, from, to);
            return meets(met.count, met.first, met.second);
        };
        missedBySegment += !bySegment(start, shared) && !bySegment(shared, end);
        const auto at = [&](double angle) { return centre + GetAngVecByRadian(angle) * radius; };
        const auto byPoints = [&](P a, P b, P c) {
            const Met met = Meet(GetXyMatchLineAndArc3Point, end1, dir, a, b, c);
            return meets(met.count, met.first, met.second);
        };
        missedByPoints += !byPoints(at(start), at((start + shared) / 2), end1) &&
                          !byPoints(end1, at((shared + end) / 2), at(end));
    }
    EXPECT_EQ(missedByAngle, 0);
    EXPECT_EQ(missedBySegment, 0);
    EXPECT_EQ(missedByPoints, 0);

    // The chord through both ends of an arc by three points meets it at both, exactly, the first
    // further along the line.
    const P a(215000123.4, 550000987.6), b(215300456.7, 550100321.9), c(215500000.1, 550400000.3);
    // Doubles of this size are at least 3e-8 apart, so the 1e-12 in Gives accepts nothing but the
    // ends themselves.
    EXPECT_THAT(Meet(GetXyMatchLineAndArc3Point, c, a - c, c, b, a), Gives(2, a, c));
    EXPECT_THAT(Meet(GetXyMatchLineAndArc3Point, a, c - a, c, b, a), Gives(2, c, a));
}

TEST(Intersections, TwoArcs) {
    const auto meet = [](double end1, double start2) {
        return Meet(GetXyMatchArcAndArcByAngle, P(), 5.0, -1.0, end1, P(8, 0), 5.0, start2, 4.0);
    };
    // The circles cross at (4, 3) and (4, -3): about 0.64 and -0.64 rad on the first, 2.50 and
    // 3.79 on the second. Ending the first arc at 0 or starting the second at 3 drops (4, 3), and
    // the other crossing becomes the first output.
    EXPECT_THAT(meet(1, 2), Gives(2, {4, 3}, {4, -3}));
    EXPECT_THAT(meet(0, 2), Gives(1, {4, -3}, {}));
    EXPECT_THAT(meet(1, 3), Gives(1, {4, -3}, {}));
}

}  // namespace
}  // namespace kavrel
