/*
 * Checks the distance from a point to a line, a segment and a triangle, through query objects and
 * through free functions that return the squared distance. A query is built from its two shapes
 * and then run with ComputeSquared or Compute, which also fill in the closest points and the
 * parameter or weights read afterwards. Hand-made cases cover the regions of the segment and the
 * triangle, and random triangles are compared with a separate reference calculation.
 */
#include "foundation/math/PointDistance.h"

#include "tests/foundation/math/GeometryReference.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

TEST(PointLineDistance, ProjectsOntoTheLine)
{
    const Line3 line(Vector3(1.0f, 0.0f, 0.0f), Vector3::UnitX);
    PointLineDistance query(Vector3(-4.0f, 3.0f, 0.0f), line);
    // The getters hold zeros until a compute call has run, so reading them earlier tells nothing
    // about the shapes.
    EXPECT_EQ(query.GetClosestPoint0(), Vector3::Zero);
    EXPECT_EQ(query.GetLineParameter(), 0.0f);

    EXPECT_EQ(query.ComputeSquared(), 9.0f);
    EXPECT_EQ(query.Compute(), 3.0f);
    // The parameter is (point - origin) . direction = -4 - 1 = -5. The closest point is then (1 -
    // 5, 0, 0), and the remaining offset of 3 on y gives 9 squared.
    EXPECT_EQ(query.GetLineParameter(), -5.0f);
    EXPECT_EQ(query.GetClosestPoint0(), Vector3(-4.0f, 3.0f, 0.0f));
    EXPECT_EQ(query.GetClosestPoint1(), Vector3(-4.0f, 0.0f, 0.0f));

    // The free function returns the squared distance.
    float parameter = 0.0f;
    EXPECT_EQ(DistancePointLine(Vector3(2.0f, 0.0f, 3.0f), line, &parameter), 9.0f);
    EXPECT_EQ(parameter, 1.0f);
    EXPECT_EQ(DistancePointLine(Vector3(2.0f, 0.0f, 3.0f), line), 9.0f);
}

TEST(PointSegmentDistance, EncodesTheEndsAsZeroAndOne)
{
    // From (0, 0, 0) to (4, 0, 0): centre (2, 0, 0), extent 2.
    const Segment3 segment(Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f));
    struct Case
    {
        const char* name;
        Vector3 point;
        float squared;
        float parameter;
        Vector3 closest;
    };
    // An end as the closest point gives parameter 0 for the start and 1 for the far end. In
    // between, the parameter is the signed distance from the centre: x = 3.5 gives 3.5 - 2 = 1.5,
    // and x = 0.5 gives -1.5. The centre itself gives 0 as well, so the closest point is what
    // tells it from the start.
    const Case cases[] = {
        {"beyond the far end", Vector3(6.0f, 1.0f, 0.0f), 5.0f, 1.0f, Vector3(4.0f, 0.0f, 0.0f)},
        {"at the far end", Vector3(4.0f, 0.0f, 2.0f), 4.0f, 1.0f, Vector3(4.0f, 0.0f, 0.0f)},
        {"before the start", Vector3(-3.0f, 0.0f, 4.0f), 25.0f, 0.0f, Vector3(0.0f, 0.0f, 0.0f)},
        {"at the start", Vector3(0.0f, 1.0f, 0.0f), 1.0f, 0.0f, Vector3(0.0f, 0.0f, 0.0f)},
        {"at the centre", Vector3(2.0f, 3.0f, 0.0f), 9.0f, 0.0f, Vector3(2.0f, 0.0f, 0.0f)},
        {"before the centre", Vector3(0.5f, 0.0f, 2.0f), 4.0f, -1.5f, Vector3(0.5f, 0.0f, 0.0f)},
        {"after the centre", Vector3(3.5f, -1.0f, 0.0f), 1.0f, 1.5f, Vector3(3.5f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PointSegmentDistance query(c.point, segment);
        EXPECT_EQ(query.ComputeSquared(), c.squared);
        EXPECT_EQ(query.GetSegmentParameter(), c.parameter);
        EXPECT_EQ(query.GetClosestPoint0(), c.point);
        EXPECT_EQ(query.GetClosestPoint1(), c.closest);
        // No case expects -7, so a parameter that was not written would show.
        float parameter = -7.0f;
        EXPECT_EQ(DistancePointSegment(c.point, segment, &parameter), c.squared);
        EXPECT_EQ(parameter, c.parameter);
    }
}

TEST(PointTriangleDistance, EveryRegionOfTheTriangle)
{
    struct Case
    {
        const char* name;
        Vector3 point;
        float squared;
        float weights[3];
    };
    // The expected values fit corners at (0, 0, 0), (2, 0, 0) and (0, 2, 0). Over the face the
    // weights are (1 - x/2 - y/2, x/2, y/2), so (0.5, 0.5) gives 0.5, 0.25, 0.25. Outside, the
    // point is clamped to an edge or corner: (2, 2, 0) goes to (1, 1, 0), halfway along edge 1-2,
    // at squared distance 1 + 1 = 2.
    const Case cases[] = {
        {"above the face", Vector3(0.5f, 0.5f, 3.0f), 9.0f, {0.5f, 0.25f, 0.25f}},
        {"in the face", Vector3(1.0f, 0.5f, 0.0f), 0.0f, {0.25f, 0.5f, 0.25f}},
        {"beyond corner 0", Vector3(-1.0f, -1.0f, 0.0f), 2.0f, {1.0f, 0.0f, 0.0f}},
        {"beyond corner 1", Vector3(3.0f, -1.0f, 1.0f), 3.0f, {0.0f, 1.0f, 0.0f}},
        {"beyond corner 2", Vector3(0.0f, 4.0f, 0.0f), 4.0f, {0.0f, 0.0f, 1.0f}},
        {"beside edge 0-1", Vector3(1.5f, -2.0f, 0.0f), 4.0f, {0.25f, 0.75f, 0.0f}},
        {"beside edge 0-2", Vector3(-1.0f, 0.5f, 1.0f), 2.0f, {0.75f, 0.0f, 0.25f}},
        {"beside edge 1-2", Vector3(2.0f, 2.0f, 0.0f), 2.0f, {0.0f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PointTriangleDistance query(c.point, RightTriangle);
        EXPECT_FLOAT_EQ(query.ComputeSquared(), c.squared);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(query.GetWeight(i), c.weights[i]) << "weight " << i;
        EXPECT_EQ(query.GetClosestPoint0(), c.point);
        float weights[3] = {};
        EXPECT_FLOAT_EQ(DistancePointTriangle(c.point, RightTriangle, weights), c.squared);
        // The free function must hand back exactly the weight that the query holds, so this
        // comparison has no tolerance.
        EXPECT_EQ(weights[1], query.GetWeight(1));
    }
}

TEST(PointTriangleDistance, MatchesTheReferenceOnRandomInputs)
{
    ShapeRandom random(11);
    for (int i = 0; i < 200; ++i)
    {
        const Triangle3 triangle = random.Triangle(3.0f);
        const Vector3 point = random.Point(5.0f);
        PointTriangleDistance query(point, triangle);
        const float squared = query.ComputeSquared();
        // ASSERT ends the test at the first mismatch, so one wrong region does not produce up to
        // 200 reports.
        ASSERT_TRUE(MatchesReference(squared, ReferencePointTriangle(point, triangle))) << "case " << i;
        // The closest point is the weighted corners, on the triangle.
        const Vector3 weighted = triangle.corners[0] * query.GetWeight(0) + triangle.corners[1] * query.GetWeight(1) +
                                 triangle.corners[2] * query.GetWeight(2);
        EXPECT_TRUE(Near(query.GetClosestPoint1(), weighted, 1e-4f)) << "case " << i;
        // Rounding may push a weight slightly below zero when the closest point is on an edge,
        // hence the small allowance.
        for (int w = 0; w < 3; ++w)
            EXPECT_GE(query.GetWeight(w), -1e-6f) << "case " << i;
    }
}
