// The curve through control points: its ends, straight lines, passing through every point, and even
// movement by length fraction.
#include "minigames/action/common/spline/CatmullRomSpline.h"

#include <gtest/gtest.h>

TEST(CatmullRomSplineTest, PassesThroughItsPointsAndClampsItsEnds)
{
    CatmullRomSpline curve;
    curve.Add(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(curve.PointAtLengthFraction(0.5f, 100, &CatmullRomSpline::EuclideanDistance), Vector3(0.0f, 0.0f, 0.0f));
    curve.Add(Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(curve.PointAt(0.25f), Vector3(1.0f, 0.0f, 0.0f));
    const Vector3 middle = curve.PointAtLengthFraction(0.5f, 100, &CatmullRomSpline::EuclideanDistance);
    EXPECT_NEAR(middle.x, 2.0f, 1e-5f);
    curve.Add(Vector3(4.0f, 4.0f, 0.0f));
    curve.Add(Vector3(8.0f, 4.0f, 2.0f));
    for (int point = 0; point < 4; ++point)
        EXPECT_EQ(curve.PointAt(static_cast<float>(point)), curve.GetPoints()[static_cast<std::size_t>(point)]);
    EXPECT_EQ(curve.PointAt(-1.0f), curve.GetPoints().front());
    EXPECT_EQ(curve.PointAt(7.0f), curve.GetPoints().back());
    EXPECT_EQ(curve.PointAtLengthFraction(-0.5f, 100, &CatmullRomSpline::EuclideanDistance), curve.GetPoints().front());
    EXPECT_EQ(curve.PointAtLengthFraction(1.5f, 100, &CatmullRomSpline::EuclideanDistance), curve.GetPoints().back());
}

TEST(CatmullRomSplineTest, EqualLengthFractionsAreEqualDistancesAlongTheCurve)
{
    CatmullRomSpline curve;
    curve.Add(Vector3(0.0f, 0.0f, 0.0f));
    curve.Add(Vector3(10.0f, 25.0f, 0.0f));
    curve.Add(Vector3(30.0f, 0.0f, 0.0f));
    const float length = curve.Length(100, &CatmullRomSpline::EuclideanDistance);
    Vector3 previous = curve.PointAtLengthFraction(0.0f, 100, &CatmullRomSpline::EuclideanDistance);
    // Steps of two samples, short enough for their chords to follow the arc through the apex.
    for (int step = 1; step <= 50; ++step)
    {
        const Vector3 next = curve.PointAtLengthFraction(0.02f * static_cast<float>(step), 100, &CatmullRomSpline::EuclideanDistance);
        EXPECT_NEAR((next - previous).Length(), length * 0.02f, length * 0.001f) << step;
        previous = next;
    }
}

TEST(CatmullRomSplineTest, EndSpansRepeatTheirEndPointsAndAnEmptyCurveAnswersTheOrigin)
{
    CatmullRomSpline curve;
    EXPECT_EQ(curve.PointAt(0.5f), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(curve.PointAtLengthFraction(0.5f, 100, &CatmullRomSpline::EuclideanDistance), Vector3(0.0f, 0.0f, 0.0f));
    const Vector3 p[3] = {Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 0.0f), Vector3(6.0f, 0.0f, 4.0f)};
    for (const Vector3& point : p)
        curve.Add(point);
    // Halfway through the first span the missing point before the first is the first itself; halfway
    // through the last the missing one after the last is the last itself.
    auto halfway = [](const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
        return (p1 * 2.0f + (p2 - p0) * 0.5f + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * 0.25f +
                (p1 * 3.0f - p0 - p2 * 3.0f + p3) * 0.125f) *
               0.5f;
    };
    const Vector3 first = curve.PointAt(0.5f);
    const Vector3 firstExpected = halfway(p[0], p[0], p[1], p[2]);
    const Vector3 last = curve.PointAt(1.5f);
    const Vector3 lastExpected = halfway(p[0], p[1], p[2], p[2]);
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(first[axis], firstExpected[axis], 1e-5f);
        EXPECT_NEAR(last[axis], lastExpected[axis], 1e-5f);
    }
}
