/*
 * Checks the squared distance from a line and from a ray to a triangle, first on small cases with
 * known answers, then on 100 random triangles against a numeric minimum. A query object is built
 * from the two shapes, ComputeSquared runs first, and the getters are then read for the parameter,
 * weights and closest points. Closest point 0 lies on the line or ray and closest point 1 on the
 * triangle. The weights are checked by rebuilding closest point 1 from the triangle's corners, so
 * the two ways of stating the answer must agree.
 */
#include "foundation/math/TriangleDistance.h"

#include "tests/foundation/math/GeometryReference.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

namespace
{

Vector3 Weighted(const Triangle3& triangle, const float weights[3])
{
    return triangle.corners[0] * weights[0] + triangle.corners[1] * weights[1] + triangle.corners[2] * weights[2];
}

// Serves both query types, as it needs no more than GetWeight and GetTriangle.
template <typename Query>
Vector3 WeightedPoint(const Query& query)
{
    const float weights[3] = {query.GetWeight(0), query.GetWeight(1), query.GetWeight(2)};
    return Weighted(query.GetTriangle(), weights);
}
}

TEST(LineTriangleDistance, Cases)
{
    struct Case
    {
        const char* name;
        Line3 line;
        float squared;
        float parameter;
        float weights[3];
    };
    // The expected values fit corners (0,0,0), (2,0,0) and (0,2,0). Beside edge 1-2, for instance,
    // the line at (2,2) reaches the triangle's plane after 3 units from z = -3, and the nearest
    // point (1,1,0) is half way along the edge, at squared distance 1 + 1 = 2.
    const Case cases[] = {
        {"through the interior", Line3(Vector3(0.5f, 0.5f, 4.0f), Vector3(0.0f, 0.0f, -1.0f)), 0.0f, 4.0f,
         {0.5f, 0.25f, 0.25f}},
        {"through a corner", Line3(Vector3(2.0f, 0.0f, -1.0f), Vector3::UnitZ), 0.0f, 1.0f, {0.0f, 1.0f, 0.0f}},
        // Edge (2 -> 0) wins the tie at corner 0 against edge (0 -> 1).
        {"past corner 0", Line3(Vector3(-1.0f, -1.0f, 0.0f), Vector3::UnitZ), 2.0f, 0.0f, {1.0f, 0.0f, 0.0f}},
        // Parallel to edge (0 -> 1): every point of it is equally near, corner 0 included, so edge
        // (2 -> 0), tested first, keeps the answer.
        {"above edge 0-1, parallel", Line3(Vector3(0.0f, -1.0f, 1.0f), Vector3::UnitX), 2.0f, 0.0f,
         {1.0f, 0.0f, 0.0f}},
        {"beside edge 1-2", Line3(Vector3(2.0f, 2.0f, -3.0f), Vector3::UnitZ), 2.0f, 3.0f, {0.0f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LineTriangleDistance query(c.line, RightTriangle);
        EXPECT_FLOAT_EQ(query.ComputeSquared(), c.squared);
        EXPECT_FLOAT_EQ(query.GetLineParameter(), c.parameter);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(query.GetWeight(i), c.weights[i], 1e-6f) << "weight " << i;
        EXPECT_TRUE(Near(query.GetClosestPoint1(), WeightedPoint(query), 1e-6f));

        // The free function writes the parameter and three consecutive weights.
        float outputs[5] = {9.0f, 9.0f, 9.0f, 9.0f, 9.0f};
        // Five slots are passed for four results, so the last 9 shows whether the function writes
        // past its third weight.
        EXPECT_FLOAT_EQ(DistanceLineTriangle(c.line, RightTriangle, &outputs[0], &outputs[1]), c.squared);
        // Exact equality is meant: the free function must give the very numbers of the query, not
        // merely close ones.
        EXPECT_EQ(outputs[0], query.GetLineParameter());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(outputs[1 + i], query.GetWeight(i));
        EXPECT_EQ(outputs[4], 9.0f);
    }
}

TEST(RayTriangleDistance, Cases)
{
    struct Case
    {
        const char* name;
        Ray3 ray;
        float squared;
        float parameter;
        Vector3 closest0;
        Vector3 closest1;
    };
    // In the last case the ray reaches (0,3,2) after 3 units; corner (0,2,0) is then 1 away in y
    // and 2 in z, so the squared distance is 1 + 4 = 5.
    const Case cases[] = {
        {"towards the interior", Ray3(Vector3(0.5f, 0.5f, 4.0f), Vector3(0.0f, 0.0f, -1.0f)), 0.0f, 4.0f,
         Vector3(0.5f, 0.5f, 0.0f), Vector3(0.5f, 0.5f, 0.0f)},
        // Pointing away: the origin is nearest.
        {"away from the interior", Ray3(Vector3(0.5f, 0.5f, 4.0f), Vector3::UnitZ), 16.0f, 0.0f,
         Vector3(0.5f, 0.5f, 4.0f), Vector3(0.5f, 0.5f, 0.0f)},
        {"away beside an edge", Ray3(Vector3(1.0f, -3.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)), 9.0f, 0.0f,
         Vector3(1.0f, -3.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)},
        {"passing a corner", Ray3(Vector3(3.0f, 3.0f, 2.0f), Vector3(-1.0f, 0.0f, 0.0f)), 5.0f, 3.0f,
         Vector3(0.0f, 3.0f, 2.0f), Vector3(0.0f, 2.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RayTriangleDistance query(c.ray, RightTriangle);
        EXPECT_FLOAT_EQ(query.ComputeSquared(), c.squared);
        EXPECT_FLOAT_EQ(query.GetRayParameter(), c.parameter);
        EXPECT_TRUE(Near(query.GetClosestPoint0(), c.closest0, 1e-6f));
        EXPECT_TRUE(Near(query.GetClosestPoint1(), c.closest1, 1e-6f));
        EXPECT_TRUE(Near(WeightedPoint(query), c.closest1, 1e-6f));
        // No expected parameter is negative, so a -1 left here would mean that the function never
        // wrote its output.
        float parameter = -1.0f;
        EXPECT_FLOAT_EQ(DistanceRayTriangle(c.ray, RightTriangle, &parameter), c.squared);
        EXPECT_EQ(parameter, query.GetRayParameter());
    }
}

TEST(TriangleDistance, MatchesTheReferenceOnRandomInputs)
{
    ShapeRandom random(41);
    for (int i = 0; i < 100; ++i)
    {
        SCOPED_TRACE(i);
        const Triangle3 triangle = random.Triangle(3.0f);
        const Vector3 origin = random.Point(5.0f);
        const Vector3 direction = random.Direction();
        // The squared distance from a point moving along a straight line to a convex shape is
        // convex in t, so a search of one interval finds the overall minimum. The interval has to
        // contain the nearest point; starting it at 0 instead of -50 turns the line into a ray.
        const auto reference = [&](double low, double high) {
            return MinimiseConvex(
                [&](double t) {
                    return ReferencePointTriangle(DoubleVector(origin) + DoubleVector(direction) * t, triangle);
                },
                low, high);
        };

        LineTriangleDistance line(Line3(origin, direction), triangle);
        EXPECT_TRUE(MatchesReference(line.ComputeSquared(), reference(-50.0, 50.0)));
        EXPECT_TRUE(Near(line.GetClosestPoint1(), WeightedPoint(line), 1e-4f));
        EXPECT_TRUE(Near(line.GetClosestPoint0(), Line3(origin, direction).PointAt(line.GetLineParameter()), 1e-4f));

        RayTriangleDistance ray(Ray3(origin, direction), triangle);
        EXPECT_TRUE(MatchesReference(ray.ComputeSquared(), reference(0.0, 50.0)));
        EXPECT_GE(ray.GetRayParameter(), 0.0f);
        EXPECT_TRUE(Near(ray.GetClosestPoint1(), WeightedPoint(ray), 1e-4f));
        for (int w = 0; w < 3; ++w)
        {
            // Rounding may push a weight slightly below zero when the nearest point is on an edge,
            // hence the small negative bound.
            EXPECT_GE(line.GetWeight(w), -1e-5f);
            EXPECT_GE(ray.GetWeight(w), -1e-5f);
        }
    }
}
