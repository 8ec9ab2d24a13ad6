/*
 * Pins the edge cases of points, vectors, their arrays, rounding, comparison and angle
 * normalization. Zero lengths, NaN and infinity mostly lead to a neutral value instead of an
 * error, while a bad array size or archive count throws. Several checks compare exactly, since the
 * last bit or the side a tie falls on is what they are about. Array contents go through an archive
 * as a count followed by plain doubles.
 */
#include <climits>

#include <gmock/gmock.h>

#include "kavrel/utility/rounding.h"
#include "kavrel/utility/vector_array.h"

#include "support/files.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using test::Bytes;

TEST(Point, DegenerateInputGivesTheNeutralResult) {
    EXPECT_EQ(CDPoint(3, 4) / 0.0, CDPoint());
    EXPECT_EQ(CDPoint(3, 4) / NAN, CDPoint());
    EXPECT_EQ(CDPoint().Unit(), CDPoint());
    EXPECT_EQ(CDPoint().GetAngleRadian(), 0.0);
    EXPECT_EQ(CDPoint(NAN, 1).GetAngleRadian(), 0.0);
    EXPECT_EQ(CVector().BetweenAngle({1, 0, 0}), CDPoint());
    // Unlike the point, a vector divided by zero becomes infinite.
    EXPECT_TRUE(std::isinf((CVector(3, 4, 5) / 0.0).z));
}

TEST(Point, AnglesKeepTheirPrecisionNearTheAxes) {
    // The cosine of 3e-9 rounds to 1, so an angle taken from the cosine alone would come out as 0
    // here.
    for (const double angle : {0.0, 3e-9, 1.0, kPi - 3e-9, kPi + 3e-9, 5.0, kTwoPi - 3e-9}) {
        EXPECT_NEAR((GetAngVecByRadian(angle) * 7.0).GetAngleRadian(), angle, 2e-15);
    }
    EXPECT_EQ(CDPoint(-1, -0.0).GetAngleRadian(), kPi);
    // Adding a full turn to so small a negative angle rounds to the full turn itself, so the upper
    // bound can be returned.
    EXPECT_EQ(CDPoint(1, -1e-300).GetAngleRadian(), kTwoPi);
}

TEST(Point, TurnsCounterClockwise) {
    const CDPoint a = GetAngVecByRadian(0.3);
    const CDPoint b = GetAngVecByRadian(1.0);
    EXPECT_THAT(a.Rotate(b), IsNear(GetAngVecByRadian(1.3), 1e-15));
    EXPECT_THAT(a.BetweenAngle(b), IsNear(GetAngVecByRadian(0.7), 1e-15));
    EXPECT_THAT(a.RotateInv90(), IsNear(GetAngVecByRadian(0.3 - kPi / 2), 1e-15));
    // The result holds the cosine and sine of the angle, with the lengths divided out: a right
    // angle gives (0, 1).
    EXPECT_EQ(CVector(1, 0, 0).BetweenAngle({0, 0, 2}), CDPoint(0, 1));
}

TEST(Vector, ComparesAllThreeCoordinatesExactly) {
    EXPECT_TRUE(CVector(1, 2, 3) == CVector(1, 2, 3));
    EXPECT_FALSE(CVector(1, 2, 3) == CVector(1, 2, 4));
    EXPECT_TRUE(CVector(1, 2, 3) != CVector(1, 2, 4));
    EXPECT_FALSE(CVector(1, 2, 0.1 + 0.2) == CVector(1, 2, 0.3));
    EXPECT_FALSE(CVector(1, 2, 0) == CVector(1, 3, 0));
}

TEST(Vector, AssigningAPointKeepsTheHeight) {
    CVector v(1, 2, 3);
    v = CDPoint(4, 5);
    // Only x and y were replaced, so the old height of 3 is doubled to 6.
    EXPECT_THAT(2.0 * v, IsNear(CVector(8, 10, 6), 0.0));
}

TEST(ValueArray, OwnsItsValues) {
    CVectorArray array{{1, 2, 3}};
    CVector& first = array.ElementAt(0);
    array.SetSize(100, 16);
    // The reference was taken before the array grew, and the write through it must still reach the
    // element.
    first.z = 9;
    CVectorArray copy = array;
    // Copying an array onto itself must not empty it first.
    copy.Copy(copy);
    array.RemoveAll();
    copy.SetSize(2, 16);
    // A refused size leaves the array as it was, with its two values.
    EXPECT_THROW(copy.SetSize(-1, 16), CInvalidArgException);
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy[0].z, 9);
    EXPECT_TRUE(copy[1].IsNull());
}

TEST(ValueArray, IsArchivedAsCountAndValues) {
    CVectorArray vectors{{1, 2, 3}};
    EXPECT_EQ(test::Store(vectors), Bytes().I32(1).F64({1, 2, 3}).Get());

    CDPointArray points{{9, 9}};
    // Loading replaces the old value (9, 9) instead of appending to it.
    test::Load(points, Bytes().I32(2).F64({1, 2, 3, 4}).Get());
    EXPECT_THAT(std::vector(points.begin(), points.end()),
                testing::ElementsAre(CDPoint(1, 2), CDPoint(3, 4)));
    test::Load(points, Bytes().I32(0).Get());
    EXPECT_TRUE(points.IsEmpty());

    CDoubleArray numbers;
    EXPECT_THROW(test::Load(numbers, Bytes().I32(-1).Get()), CArchiveException);
    // The count promises far more than the data holds. The one value present is kept, so the array
    // grows with what is read and not with the count.
    EXPECT_THROW(test::Load(numbers, Bytes().I32(INT_MAX).F64(1.5).Get()), CArchiveException);
    EXPECT_EQ(numbers.GetSize(), 1);
}

TEST(Rounding, TiesGoUp) {
    EXPECT_EQ(Round(2.5, 0), 3.0);
    // Ties go towards positive infinity, not away from zero, so -2.5 becomes -2.
    EXPECT_EQ(Round(-2.5, 0), -2.0);
    EXPECT_EQ(Round(-2.6, 0), -3.0);
    EXPECT_EQ(Round(1250.0, -2), 1300.0);
    EXPECT_EQ(RoundUp(-1.25, 1), -1.2);
    EXPECT_EQ(RoundDown(-1.25, 1), -1.3);
    EXPECT_EQ(Truncate(-1.9), -1);
    // A value beyond the range of the type stops at its limit.
    EXPECT_EQ(Truncate<long>(1e300), LONG_MAX);
    EXPECT_EQ(Truncate(NAN), 0);
}

TEST(Compare, AnyOperatorInTheTextMayHold) {
    EXPECT_TRUE(Compare(1.0, 1.0005, "=", 0.001));
    // Neither part of ">=" holds: 1.0 is not greater, and the difference of 0.0005 exceeds the
    // tolerance.
    EXPECT_FALSE(Compare(1.0, 1.0005, ">=", 0.0001));
    EXPECT_TRUE(Compare(2.0, 1.0, "<>", 0.5));
    // A strict operator needs a difference larger than the tolerance, and 1.0 is only equal to it.
    EXPECT_FALSE(Compare(1.0, 2.0, "<", 1.0));
    EXPECT_FALSE(Compare(1.0, 2.0, "x", 10.0));
    EXPECT_FALSE(Compare(CDPoint(1, 1), CDPoint(1, 2), "=", 0.5));
}

TEST(NormalizeAngle, ReturnsForEveryAngle) {
    const std::pair<double, double> cases[] = {
        {720, 0}, {-30, 330}, {-360, 0}, {-1e-20, 360}, {1e18, 280.0}, {NAN, 0}, {INFINITY, 0}};
    for (const auto& [angle, expected] : cases) EXPECT_EQ(NormalizeDegree(angle), expected);
    EXPECT_DOUBLE_EQ(NormalizeAngle(-kPi / 2, TRUE), 1.5 * kPi);
}

}  // namespace
}  // namespace kavrel
