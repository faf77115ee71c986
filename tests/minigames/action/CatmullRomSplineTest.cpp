// The curve through control points: its ends, straight lines, passing through every point, and even
// movement by length fraction.
#include "minigames/action/spline/CatmullRomSpline.h"

#include <gtest/gtest.h>

TEST(CatmullRomSplineTest, PassesThroughItsPointsAndClampsItsEnds)
{
    CatmullRomSpline curve;
    curve.Add(Vector3(0.0f, 0.0f, 0.0f));
    // With a single point there is no length to divide, and any fraction gives that point.
    EXPECT_EQ(curve.PointAtLengthFraction(0.5f, 100, &CatmullRomSpline::EuclideanDistance), Vector3(0.0f, 0.0f, 0.0f));
    curve.Add(Vector3(4.0f, 0.0f, 0.0f));
    // The parameter counts points, so 0.25 is a quarter of the way from point 0 to point 1: 0.25 *
    // 4 = 1.
    EXPECT_EQ(curve.PointAt(0.25f), Vector3(1.0f, 0.0f, 0.0f));
    const Vector3 middle = curve.PointAtLengthFraction(0.5f, 100, &CatmullRomSpline::EuclideanDistance);
    // Only near 2, because the position by length comes from 100 samples.
    EXPECT_NEAR(middle.x, 2.0f, 1e-5f);
    curve.Add(Vector3(4.0f, 4.0f, 0.0f));
    curve.Add(Vector3(8.0f, 4.0f, 2.0f));
    for (int point = 0; point < 4; ++point)
        EXPECT_EQ(curve.PointAt(static_cast<float>(point)), curve.GetPoints()[static_cast<std::size_t>(point)]);
    // Four points give a parameter range of 0 to 3; values outside it stop at the first or last
    // point, and so do length fractions outside 0 to 1.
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
        // Fifty steps of 0.02 cover the curve. The tolerance of 0.001 of the length is 5 % of one
        // step, room for the gap between chord and arc.
        EXPECT_NEAR((next - previous).Length(), length * 0.02f, length * 0.001f) << step;
        previous = next;
    }
}
