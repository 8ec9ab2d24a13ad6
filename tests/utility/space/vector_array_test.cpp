/*
 * Checks the vector array both as a ring, whose vertices follow the outline, and as a strip, whose
 * vertices zigzag between two sides. Numbered makes strips in which x holds the original index, so
 * Numbers shows how a call has reordered them. LShape supplies a concave ring for the normals,
 * centroids, inside tests and distances. Many calls change the array in place, and later checks
 * rely on the state they leave.
 */
#include "kavrel/utility/vector_array.h"

#include <gmock/gmock.h>

#include "support/geometry.h"

namespace kavrel {
namespace {

using testing::ElementsAre;

/// Concave, counter-clockwise, with a straight vertex on either side of the inner corner.
CVectorArray LShape() {
    return {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {3, 2, 0}, {2, 2, 0}, {2, 3, 0}, {2, 4, 0}, {0, 4, 0}};
}

/// Each vertex has its index as x.
CVectorArray Numbered(int count) {
    CVectorArray strip;
    for (int i = 0; i < count; ++i) strip.Add(CVector(i, i % 2, 0));
    return strip;
}

std::vector<double> Numbers(const CVectorArray& array) {
    std::vector<double> numbers;
    for (const CVector& vertex : array) numbers.push_back(vertex.x);
    return numbers;
}

TEST(VectorArray, ReordersAndAppendsItself) {
    CVectorArray even = Numbered(6);
    even.StripToRing();
    // For an even count the ring runs up the even indices and back down the odd ones; for an odd
    // count, as in the next test, it takes the odd ones first.
    EXPECT_THAT(Numbers(even), ElementsAre(0, 2, 4, 5, 3, 1));

    CVectorArray pair = Numbered(2);
    // The array is its own source, so it must still read its old elements while it grows.
    pair.Append(pair).Reverse();
    EXPECT_THAT(Numbers(pair), ElementsAre(1, 0, 1, 0));

    CVectorArray ring = LShape();
    ring.RemoveCollinear();
    EXPECT_THAT(Numbers(ring), ElementsAre(0, 4, 4, 2, 2, 0));
}

TEST(VectorArray, AStripOfOddCountIsWalkedAlongItsOutline) {
    const CVectorArray strip = Numbered(7);
    CVectorArray ring = strip;
    ring.StripToRing();
    ASSERT_THAT(Numbers(ring), ElementsAre(0, 1, 3, 5, 6, 4, 2));
    for (int i = 0; i < 7; ++i) {
        const int next = strip.GetStripNextIndex(static_cast<int>(ring[i].x), TRUE);
        EXPECT_EQ(next, ring[(i + 1) % 7].x);
        EXPECT_EQ(strip.GetStripNextIndex(next, FALSE), ring[i].x);
    }
    // For an even count TRUE walks against the order of StripToRing, 0 2 4 5 3 1: from 5 it goes
    // to 4, not 3.
    EXPECT_EQ(Numbered(6).GetStripNextIndex(5, TRUE), 4);
    EXPECT_EQ(Numbered(6).GetStripNextIndex(4, FALSE), 5);
    EXPECT_THROW(strip.GetStripNextIndex(7, TRUE), CInvalidArgException);
}

TEST(VectorArray, ATiltedRingAtMapCoordinatesHasOneNormalAndItsCentroid) {
    const CVector axis = CVector(1, 2, 3).Unit();
    const CDPoint tilt = GetAngVecByRadian(1.0);
    const CVector site(2.1e8, 9.7e8, 5e4);
    CVectorArray ring = LShape();
    for (CVector& vertex : ring) vertex *= 1000.0;
    // The turn is about the origin, so it has to come before the move to the site.
    ring.Rotate({}, axis, tilt).Move(site);

    // -1 and the size itself are no valid indices, yet they give the same normal, as do the
    // straight vertices and the inner corner.
    for (int vertex = -1; vertex <= ring.GetSize(); ++vertex) {
        EXPECT_THAT(ring.GetNormal(vertex), IsNear(CVector(0, 0, 1).Rotate({}, axis, tilt), 1e-9));
    }
    // From each vertex in turn, so that some triangles of the fan lie outside.
    for (int start = 0; start < ring.GetSize(); ++start) {
        CVector centroid;
        // The L is 4 × 2 plus 2 × 2, so 12 units, or 12e6 after scaling. Its centroid is (8 · 2 +
        // 4 · 1) / 12 = 5/3 in both x and y.
        EXPECT_NEAR(ring.GetCentroid(centroid, TRUE), 12e6, 0.01);
        EXPECT_THAT(centroid,
                    IsNear(site + (CVector(5000, 5000, 0) / 3).Rotate({}, axis, tilt), 1e-6));
        EXPECT_FALSE(ring.IsConvex());
        // Moving the first vertex to the end shifts the start by one; after the full loop the ring
        // is back in its first order, which the RemoveAt below needs to hit the inner corner and
        // its two straight neighbours.
        ring.Add(ring[0]);
        ring.RemoveAt(0);
    }
    ring.RemoveAt(3, 3);
    EXPECT_TRUE(ring.IsConvex());
}

TEST(VectorArray, TheAreaOfAStripIsThatOfItsTriangles) {
    CVector centroid(9, 9, 9);
    // Two points make no triangle, so the area is 0 and centroid is left as it was.
    EXPECT_EQ(Numbered(2).GetCentroid(centroid, FALSE), 0.0);
    EXPECT_EQ(centroid.z, 9.0);
    // Neighbouring triangles of a strip wind opposite ways, so signed areas would cancel here; the
    // two count 1 each.
    EXPECT_EQ(Numbered(4).GetCentroid(centroid, FALSE), 2.0);
    EXPECT_THAT(centroid, IsNear(CVector(1.5, 0.5, 0), 1e-12));
}

TEST(VectorArray, TellsWhatIsInside) {
    CVectorArray ring = LShape();
    CVector foot;
    for (int side = 0; side < 2; ++side, ring.Reverse()) {
        EXPECT_TRUE(ring.IsInside({1, 2, 7}, foot, {}, TRUE));  // in line with an edge
        EXPECT_THAT(foot, IsNear(CVector(1, 2, 0), 0.0));
        EXPECT_FALSE(ring.IsInside({3, 3, 0}, foot, {}, FALSE));
        // With TRUE, points on an edge or at a corner count as outside.
        EXPECT_FALSE(ring.IsInside({4, 1, 0}, foot, {}, TRUE));
        EXPECT_FALSE(ring.IsInside({2, 2, 0}, foot, {}, TRUE));
        EXPECT_TRUE(ring.IsCrossSegment({0, 0, -1}, {2, 2, 1}, {}, FALSE));
        // A segment that only starts in the plane doesn't cross the ring.
        EXPECT_FALSE(ring.IsCrossSegment({1, 1, 0}, {1, 1, 1}, {}, FALSE));
    }
    // The loop has reversed the ring twice, so it is counter-clockwise again, and a normal
    // pointing down contradicts that.
    EXPECT_FALSE(ring.IsInside({1, 1, 0}, foot, {0, 0, -1}, FALSE));
    const CVectorArray line{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    EXPECT_FALSE(line.IsInside({5, 1, 0}, foot, {}, FALSE));
}

TEST(VectorArray, DistancesToARing) {
    const CVectorArray ring = LShape();
    EXPECT_DOUBLE_EQ(ring.GetDistancePoint({1, 1, -3}, {}), 3.0);
    EXPECT_DOUBLE_EQ(ring.GetDistancePoint({-3, 1, 4}, {}), 5.0);
    EXPECT_DOUBLE_EQ(ring.GetDistanceSegment({1, 1, -1}, {1, 1, 1}, {}), 0.0);
    EXPECT_DOUBLE_EQ(ring.GetDistanceSegment({1, 1, 2}, {9, 9, 7}, {}), 2.0);
    // The segment passes through the notch of the L without meeting its area; the nearest edge is
    // x = 2.
    EXPECT_DOUBLE_EQ(ring.GetDistanceSegment({3, 3.5, -1}, {3, 3.5, 1}, {}), 1.0);
    EXPECT_EQ(ring.GetDistanceRing({}, TRUE), -1.0);
}

TEST(VectorArray, DistancesToAStrip) {
    const CVectorArray ramp{{0, -9, 0}, {0, 9, 0}, {8, -9, 8}, {8, 9, 8}, {12, 0, 12}};
    // The ramp lies in the plane z = x, so the distance is 4 / √2 = √8.
    EXPECT_DOUBLE_EQ(ramp.GetDistancePointStrip({4, -5, 0}), std::sqrt(8.0));

    // Nearest to the last edge of the outline, which only a strip of odd count has.
    const CVectorArray post{{12, 5, 9}, {12, 5, 15}, {20, 5, 12}};
    // The upright edge of post at (12, 5) passes the ramp's edge from (8, 9, 8) to (12, 0, 12). In
    // plan that edge runs along (4, -9), of length √97, which gives |4 · 5 - 9 · 4 + 4 · 9| / √97
    // = 20 / √97.
    EXPECT_DOUBLE_EQ(ramp.GetDistance(post, FALSE, TRUE), 20 / std::sqrt(97.0));
    EXPECT_DOUBLE_EQ(post.GetDistanceRing(ramp, FALSE), 20 / std::sqrt(97.0));

    // Only the small ring's edges come near the middle of the large one.
    const CVectorArray above{{1, 1, 2}, {1, 1, 5}, {1, 2, 5}};
    EXPECT_DOUBLE_EQ(above.GetDistance(LShape(), TRUE, TRUE), 2.0);
}

}  // namespace
}  // namespace kavrel
