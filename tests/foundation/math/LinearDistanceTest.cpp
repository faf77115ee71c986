/*
 * Holds the closest-point queries between lines, rays and segments to two kinds of answer:
 * hand-worked pairs with known squared distance and parameters, and random pairs measured against
 * a numeric minimisation. Every test builds a query from its two shapes and calls ComputeSquared
 * before reading the parameters and closest points. The hand-worked tests also call the matching
 * free function and expect exactly the query's numbers. Parallel pairs have many equally near
 * points, so their cases pin down which one is reported.
 */
#include "foundation/math/LinearDistance.h"

#include "tests/foundation/math/GeometryReference.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

namespace
{
// The parameters of a linear pair's answer and the squared distance.
struct ExpectedDistance
{
    // Kept squared so that the expected numbers stay exact: shapes sqrt(2) apart are listed as 2.
    float squared;
    // Measured from the shape's origin along its unit direction, so a line may have a negative
    // value while a ray stops at 0.
    float parameter0;
    // On a segment this counts from the centre, so it runs from -extent to extent rather than from
    // 0.
    float parameter1;
};

// Measures the gap between the two reported points again and compares it with the returned result.
// The tolerance grows with the result: 1e-4 at a squared distance of 0, 0.0026 at 25. It shows
// only that points and result belong together, not that the distance is the smallest, so the
// callers check the value separately.
template <typename Query>
::testing::AssertionResult ClosestPointsAgree(const Query& query, float squared)
{
    const float between = (query.GetClosestPoint1() - query.GetClosestPoint0()).LengthSquared();
    if (std::fabs(between - squared) <= 1e-4f * (1.0f + squared))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "closest points are " << between << " apart (squared), result " << squared;
}

// Lines on the domains of each query, for the reference: unbounded parameters are searched on a range
// wide enough for the random inputs.
constexpr double Wide = 1000.0;

// Nests two one-dimensional searches: for each s0 the outer search tries, the inner one finds the
// best s1. This works because the squared distance is convex in both parameters together, and its
// minimum over s1 is still convex in s0. The bounds select the shape: -Wide to Wide for a line, 0
// to Wide for a ray, -extent to extent for a segment.
double ReferenceLinear(const DoubleVector& origin0, const DoubleVector& direction0, double low0, double high0,
                       const DoubleVector& origin1, const DoubleVector& direction1, double low1, double high1)
{
    return MinimiseConvex(
        [&](double s0) {
            return MinimiseConvex(
                [&](double s1) { return ((origin0 + direction0 * s0) - (origin1 + direction1 * s1)).LengthSquared(); },
                low1, high1);
        },
        low0, high0);
}
}

TEST(LineLineDistance, Cases)
{
    struct Case
    {
        const char* name;
        Line3 line0;
        Line3 line1;
        ExpectedDistance expected;
    };
    const Case cases[] = {
        {"skew", Line3(Vector3(0.0f, 0.0f, 0.0f), Vector3::UnitX), Line3(Vector3(3.0f, 5.0f, 2.0f), Vector3::UnitY),
         {4.0f, 3.0f, -5.0f}},
        {"crossing", Line3(Vector3(-1.0f, 0.0f, 0.0f), Vector3::UnitX),
         Line3(Vector3(0.0f, -2.0f, 0.0f), Vector3::UnitY),
         {0.0f, 1.0f, 2.0f}},
        // Parallel: line 1 keeps its origin, line 0 takes the projection of the origins' difference.
        {"parallel", Line3(Vector3(0.0f, 0.0f, 0.0f), Vector3::UnitX), Line3(Vector3(4.0f, 3.0f, 0.0f), Vector3::UnitX),
         {9.0f, 4.0f, 0.0f}},
        {"antiparallel", Line3(Vector3(0.0f, 0.0f, 0.0f), Vector3::UnitX),
         Line3(Vector3(-2.0f, 0.0f, 1.0f), Vector3(-1.0f, 0.0f, 0.0f)), {1.0f, -2.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LineLineDistance query(c.line0, c.line1);
        const float squared = query.ComputeSquared();
        EXPECT_FLOAT_EQ(squared, c.expected.squared);
        EXPECT_FLOAT_EQ(query.GetLine0Parameter(), c.expected.parameter0);
        EXPECT_FLOAT_EQ(query.GetLine1Parameter(), c.expected.parameter1);
        // Compared without tolerance: each closest point must be exactly what PointAt gives for
        // the reported parameter.
        EXPECT_EQ(query.GetClosestPoint0(), c.line0.PointAt(query.GetLine0Parameter()));
        EXPECT_EQ(query.GetClosestPoint1(), c.line1.PointAt(query.GetLine1Parameter()));
        float p0 = 0.0f;
        float p1 = 0.0f;
        EXPECT_EQ(DistanceLineLine(c.line0, c.line1, &p0, &p1), squared);
        EXPECT_EQ(p0, query.GetLine0Parameter());
        EXPECT_EQ(p1, query.GetLine1Parameter());
    }
}

TEST(RayRayDistance, Cases)
{
    struct Case
    {
        const char* name;
        Ray3 ray0;
        Ray3 ray1;
        ExpectedDistance expected;
    };
    // When the unbounded lines meet behind a ray's origin, that parameter is held at 0 and the
    // other one must fit the new point. In "ray 0 points away" the lines cross at -2 and 3; ray 0
    // stays at its origin (0, 2, 0), and ray 1 is nearest at 3, leaving 2 squared. For facing rays
    // every point of the overlap is equally near, and the expected answer is ray 1's origin,
    // reached by ray 0 at 5.
    const Case cases[] = {
        {"apart from one origin", Ray3(Vector3(1.0f, 1.0f, 1.0f), Vector3::UnitX),
         Ray3(Vector3(1.0f, 1.0f, 1.0f), Vector3(-1.0f, 0.0f, 0.0f)), {0.0f, 0.0f, 0.0f}},
        {"at right angles from one origin", Ray3(Vector3::Zero, Vector3::UnitX), Ray3(Vector3::Zero, Vector3::UnitY),
         {0.0f, 0.0f, 0.0f}},
        {"interior", Ray3(Vector3(-1.0f, 0.0f, 0.0f), Vector3::UnitX), Ray3(Vector3(0.0f, -2.0f, 3.0f), Vector3::UnitY),
         {9.0f, 1.0f, 2.0f}},
        {"ray 1 points away", Ray3(Vector3(-1.0f, 0.0f, 0.0f), Vector3::UnitX),
         Ray3(Vector3(0.0f, -2.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)), {4.0f, 1.0f, 0.0f}},
        {"ray 0 points away", Ray3(Vector3(0.0f, 2.0f, 0.0f), Vector3::UnitY),
         Ray3(Vector3(-3.0f, 0.0f, 0.0f), Vector3::UnitX), {4.0f, 0.0f, 3.0f}},
        {"both point away", Ray3(Vector3(1.0f, 0.0f, 0.0f), Vector3::UnitX),
         Ray3(Vector3(0.0f, 1.0f, 0.0f), Vector3::UnitY), {2.0f, 0.0f, 0.0f}},
        {"same direction, ray 1 ahead", Ray3(Vector3(0.0f, 0.0f, 0.0f), Vector3::UnitX),
         Ray3(Vector3(5.0f, 1.0f, 0.0f), Vector3::UnitX), {1.0f, 5.0f, 0.0f}},
        {"same direction, ray 1 behind", Ray3(Vector3(0.0f, 0.0f, 0.0f), Vector3::UnitX),
         Ray3(Vector3(-5.0f, 1.0f, 0.0f), Vector3::UnitX), {1.0f, 0.0f, 5.0f}},
        {"opposite, facing", Ray3(Vector3(0.0f, 0.0f, 0.0f), Vector3::UnitX),
         Ray3(Vector3(5.0f, 2.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f)), {4.0f, 5.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RayRayDistance query(c.ray0, c.ray1);
        const float squared = query.ComputeSquared();
        EXPECT_FLOAT_EQ(squared, c.expected.squared);
        EXPECT_FLOAT_EQ(query.GetRay0Parameter(), c.expected.parameter0);
        EXPECT_FLOAT_EQ(query.GetRay1Parameter(), c.expected.parameter1);
        EXPECT_TRUE(ClosestPointsAgree(query, squared));
        // No ray parameter can be -1, so an output that was never written shows up even where 0 is
        // expected.
        float p0 = -1.0f;
        float p1 = -1.0f;
        EXPECT_EQ(DistanceRayRay(c.ray0, c.ray1, &p0, &p1), squared);
        EXPECT_EQ(p0, query.GetRay0Parameter());
        EXPECT_EQ(p1, query.GetRay1Parameter());
    }
}

TEST(LineSegmentDistance, Cases)
{
    // Centre (0, 0, 1) and half-length 2 along y: the segment spans y = -2 to 2, and its parameter
    // equals the y coordinate.
    const Segment3 segment(Vector3(0.0f, 0.0f, 1.0f), Vector3::UnitY, 2.0f);
    struct Case
    {
        const char* name;
        Line3 line;
        ExpectedDistance expected;
    };
    // "Past the end" shows the clamping: the line passes at y = 5 and z = 0, the segment stops at
    // y = 2 and z = 1, so the squared distance is 3 * 3 + 1 * 1 = 10.
    const Case cases[] = {
        {"across the middle", Line3(Vector3(-5.0f, 1.0f, 0.0f), Vector3::UnitX), {1.0f, 5.0f, 1.0f}},
        {"past the end", Line3(Vector3(-5.0f, 5.0f, 0.0f), Vector3::UnitX), {10.0f, 5.0f, 2.0f}},
        {"before the start", Line3(Vector3(-5.0f, -3.0f, 1.0f), Vector3::UnitX), {1.0f, 5.0f, -2.0f}},
        // Parallel: the segment's centre.
        {"parallel", Line3(Vector3(3.0f, 7.0f, 1.0f), Vector3::UnitY), {9.0f, -7.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LineSegmentDistance query(c.line, segment);
        const float squared = query.ComputeSquared();
        EXPECT_FLOAT_EQ(squared, c.expected.squared);
        EXPECT_FLOAT_EQ(query.GetLineParameter(), c.expected.parameter0);
        EXPECT_FLOAT_EQ(query.GetSegmentParameter(), c.expected.parameter1);
        EXPECT_TRUE(ClosestPointsAgree(query, squared));
        float p1 = 0.0f;
        // Passing null for the line's parameter checks that a caller may ask for the segment's
        // alone.
        EXPECT_EQ(DistanceLineSegment(c.line, segment, nullptr, &p1), squared);
        EXPECT_EQ(p1, query.GetSegmentParameter());
    }
}

TEST(RaySegmentDistance, Cases)
{
    const Segment3 segment(Vector3(0.0f, 0.0f, 1.0f), Vector3::UnitY, 2.0f);
    struct Case
    {
        const char* name;
        Ray3 ray;
        ExpectedDistance expected;
    };
    // Here both ends can be limited at once. In "pointing away past the end" the ray stays at (3,
    // 6, 1) and the segment at (0, 2, 1), giving 9 + 16 = 25. In "parallel ahead" the ray starts
    // at y = -9 and the reported point is the last one it passes, y = 2, hence parameter 11.
    const Case cases[] = {
        {"across the middle", Ray3(Vector3(-5.0f, 1.0f, 0.0f), Vector3::UnitX), {1.0f, 5.0f, 1.0f}},
        {"pointing away", Ray3(Vector3(3.0f, 1.0f, 1.0f), Vector3::UnitX), {9.0f, 0.0f, 1.0f}},
        {"pointing away past the end", Ray3(Vector3(3.0f, 6.0f, 1.0f), Vector3::UnitX), {25.0f, 0.0f, 2.0f}},
        {"past the start", Ray3(Vector3(-5.0f, -4.0f, 1.0f), Vector3::UnitX), {4.0f, 5.0f, -2.0f}},
        // Parallel, same direction: the far end; opposite: the start end.
        {"parallel ahead", Ray3(Vector3(1.0f, -9.0f, 1.0f), Vector3::UnitY), {1.0f, 11.0f, 2.0f}},
        {"parallel behind", Ray3(Vector3(1.0f, 9.0f, 1.0f), Vector3::UnitY), {50.0f, 0.0f, 2.0f}},
        {"antiparallel", Ray3(Vector3(1.0f, 9.0f, 1.0f), Vector3(0.0f, -1.0f, 0.0f)), {1.0f, 11.0f, -2.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RaySegmentDistance query(c.ray, segment);
        const float squared = query.ComputeSquared();
        EXPECT_FLOAT_EQ(squared, c.expected.squared);
        EXPECT_FLOAT_EQ(query.GetRayParameter(), c.expected.parameter0);
        EXPECT_FLOAT_EQ(query.GetSegmentParameter(), c.expected.parameter1);
        EXPECT_TRUE(ClosestPointsAgree(query, squared));
        float p0 = -1.0f;
        EXPECT_EQ(DistanceRaySegment(c.ray, segment, &p0), squared);
        EXPECT_EQ(p0, query.GetRayParameter());
    }
}

// The same two origins and directions feed all four queries, so only the allowed parameter ranges
// differ between them. The second origin serves as the segment's centre.
TEST(LinearDistance, MatchReferenceOnRandomInputs)
{
    ShapeRandom random(5);
    for (int i = 0; i < 150; ++i)
    {
        SCOPED_TRACE(i);
        const Vector3 origin0 = random.Point(4.0f);
        const Vector3 direction0 = random.Direction();
        const Vector3 origin1 = random.Point(4.0f);
        const Vector3 direction1 = random.Direction();
        // The range starts at 0, so some segments can be little more than a point.
        const float extent = random.Next(0.0f, 3.0f);
        const Segment3 segment(origin1, direction1, extent);

        LineLineDistance lineLine(Line3(origin0, direction0), Line3(origin1, direction1));
        float squared = lineLine.ComputeSquared();
        EXPECT_TRUE(MatchesReference(squared, ReferenceLinear(origin0, direction0, -Wide, Wide, origin1, direction1,
                                                              -Wide, Wide)));
        EXPECT_TRUE(ClosestPointsAgree(lineLine, squared));

        RayRayDistance rayRay(Ray3(origin0, direction0), Ray3(origin1, direction1));
        squared = rayRay.ComputeSquared();
        EXPECT_TRUE(MatchesReference(squared, ReferenceLinear(origin0, direction0, 0.0, Wide, origin1, direction1,
                                                              0.0, Wide)));
        EXPECT_TRUE(ClosestPointsAgree(rayRay, squared));

        LineSegmentDistance lineSegment(Line3(origin0, direction0), segment);
        squared = lineSegment.ComputeSquared();
        EXPECT_TRUE(MatchesReference(squared, ReferenceLinear(origin0, direction0, -Wide, Wide, origin1, direction1,
                                                              -extent, extent)));
        EXPECT_TRUE(ClosestPointsAgree(lineSegment, squared));

        RaySegmentDistance raySegment(Ray3(origin0, direction0), segment);
        squared = raySegment.ComputeSquared();
        EXPECT_TRUE(MatchesReference(squared, ReferenceLinear(origin0, direction0, 0.0, Wide, origin1, direction1,
                                                              -extent, extent)));
        EXPECT_TRUE(ClosestPointsAgree(raySegment, squared));
        // The range checks have no tolerance. A parameter slightly outside its shape could still
        // pass the distance comparison, so that comparison alone would not show that the limits
        // are kept.
        EXPECT_GE(raySegment.GetRayParameter(), 0.0f);
        EXPECT_LE(std::fabs(raySegment.GetSegmentParameter()), extent);
    }
}
