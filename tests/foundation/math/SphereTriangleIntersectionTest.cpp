/*
 * Checks rays against a sphere and a triangle, and triangles against an axis-aligned box. Each row
 * of the ray tables goes through a query object, where Test answers yes or no and Find also fills
 * in the parameters, and then through the free function that writes an IntersectionResult; the
 * answers must agree. The box overlap is checked on hand-made cases and then against a numerically
 * minimised distance on random shapes. The last test requires exact float results from the
 * triangle query.
 */
#include "foundation/math/SphereIntersection.h"
#include "foundation/math/TriangleIntersection.h"

#include "tests/foundation/math/GeometryReference.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

namespace
{
// With radius 1 at the origin, a ray along x from x = -5 enters at parameter 4 and leaves at 6.
const Sphere Ball(Vector3(0.0f, 0.0f, 0.0f), 1.0f);
}

TEST(RaySphereIntersection, Cases)
{
    struct Case
    {
        const char* name;
        Ray3 ray;
        std::int32_t quantity;
        // Only the first quantity entries are compared; the others are padding.
        float parameters[2];
    };
    // A start on the surface does not count as a hit at parameter 0, so only the exit at 2 is
    // reported. A grazing ray gives one hit, not two equal ones.
    const Case cases[] = {
        {"through the centre", Ray3(Vector3(-5.0f, 0.0f, 0.0f), Vector3::UnitX), 2, {4.0f, 6.0f}},
        {"from inside: the exit only", Ray3(Vector3(0.5f, 0.0f, 0.0f), Vector3::UnitX), 1, {0.5f, 0.0f}},
        {"from the surface, inwards", Ray3(Vector3(-1.0f, 0.0f, 0.0f), Vector3::UnitX), 1, {2.0f, 0.0f}},
        {"grazing", Ray3(Vector3(-5.0f, 1.0f, 0.0f), Vector3::UnitX), 1, {5.0f, 0.0f}},
        {"passing by", Ray3(Vector3(-5.0f, 1.5f, 0.0f), Vector3::UnitX), 0, {0.0f, 0.0f}},
        {"pointing away", Ray3(Vector3(-5.0f, 0.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f)), 0, {0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RaySphereIntersection query(c.ray, Ball);
        EXPECT_EQ(query.Test(), c.quantity > 0);
        EXPECT_EQ(query.Find(), c.quantity > 0);
        // ASSERT ends the test on a wrong count, so the loop below never reads a hit that Find did
        // not report.
        ASSERT_EQ(query.GetQuantity(), c.quantity);
        for (int i = 0; i < c.quantity; ++i)
        {
            EXPECT_FLOAT_EQ(query.GetRayParameter(i), c.parameters[i]);
            EXPECT_EQ(query.GetPoint(i), c.ray.PointAt(query.GetRayParameter(i)));
        }

        // The record gets the first point, or zero when there is none.
        IntersectionResult result;
        EXPECT_EQ(IntersectRaySphere(c.ray, Ball, &result), c.quantity > 0);
        // One entry is written even on a miss, so the entry count cannot serve as a hit test; the
        // return value has to be used.
        EXPECT_EQ(result.GetEntryCount(), 1);
        EXPECT_EQ(result.GetPoint(0), c.quantity > 0 ? query.GetPoint(0) : Vector3::Zero);
        // The record is optional, and leaving it out must not change the answer.
        EXPECT_EQ(IntersectRaySphere(c.ray, Ball), c.quantity > 0);
    }
}

TEST(RayTriangleIntersection, Cases)
{
    struct Case
    {
        const char* name;
        Ray3 ray;
        bool hit;
        float parameter;
        float weights[3];
    };
    // The weights belong to the corners in order, which the rows place at (0, 0, 0), (2, 0, 0) and
    // (0, 2, 0): the point (0.5, 0.5) is half of the first plus a quarter of each other. Both
    // faces can be hit, and edges and corners count as hits, but a ray lying in the plane does
    // not.
    const Case cases[] = {
        {"from the front", Ray3(Vector3(0.5f, 0.5f, 3.0f), Vector3(0.0f, 0.0f, -1.0f)), true, 3.0f,
         {0.5f, 0.25f, 0.25f}},
        {"from behind", Ray3(Vector3(0.5f, 0.5f, -2.0f), Vector3::UnitZ), true, 2.0f, {0.5f, 0.25f, 0.25f}},
        {"on an edge", Ray3(Vector3(1.0f, 1.0f, 1.0f), Vector3(0.0f, 0.0f, -1.0f)), true, 1.0f, {0.0f, 0.5f, 0.5f}},
        {"on a corner", Ray3(Vector3(0.0f, 2.0f, 1.0f), Vector3(0.0f, 0.0f, -1.0f)), true, 1.0f, {0.0f, 0.0f, 1.0f}},
        {"beside", Ray3(Vector3(1.5f, 1.5f, 1.0f), Vector3(0.0f, 0.0f, -1.0f)), false, 0.0f, {0.0f, 0.0f, 0.0f}},
        {"pointing away", Ray3(Vector3(0.5f, 0.5f, 3.0f), Vector3::UnitZ), false, 0.0f, {0.0f, 0.0f, 0.0f}},
        {"parallel", Ray3(Vector3(-1.0f, 0.5f, 0.0f), Vector3::UnitX), false, 0.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RayTriangleIntersection query(c.ray, RightTriangle);
        EXPECT_EQ(query.Test(), c.hit);
        EXPECT_EQ(query.Find(), c.hit);
        // The parameter and weights are compared on a miss as well, so they must read zero after a
        // failed Find.
        EXPECT_FLOAT_EQ(query.GetRayParameter(), c.parameter);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(query.GetWeight(i), c.weights[i]) << "weight " << i;

        IntersectionResult result;
        EXPECT_EQ(IntersectRayTriangle(c.ray, RightTriangle, &result), c.hit);
        EXPECT_EQ(result.GetEntryCount(), 1);
        // On a miss the parameter is 0, so the recorded point is the start of the ray, whereas the
        // sphere function records Vector3::Zero.
        EXPECT_EQ(result.GetPoint(0), c.ray.PointAt(c.parameter));
    }
}

TEST(TriangleOverlapsBox, Cases)
{
    const AxisAlignedBox box(-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f);
    struct Case
    {
        const char* name;
        Triangle3 triangle;
        bool overlaps;
    };
    // Contact counts as overlap, as the triangle starting at x = 1 shows. The plane x + y + z =
    // 3.5 misses the box corner (1, 1, 1), whose sum is 3, while the plane with 2.5 cuts the box.
    // In the last row x + y is at least 2.5 over the whole triangle but at most 2 in the box, so
    // the axis (1, 1, 0) separates them.
    const Case cases[] = {
        {"inside", Triangle3(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.5f, 0.0f, 0.0f), Vector3(0.0f, 0.5f, 0.0f)), true},
        {"enclosing the box, no corner inside",
         Triangle3(Vector3(-10.0f, -10.0f, 0.0f), Vector3(10.0f, -10.0f, 0.0f), Vector3(0.0f, 10.0f, 0.0f)), true},
        {"touching a face", Triangle3(Vector3(1.0f, 0.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f), Vector3(3.0f, 1.0f, 0.0f)),
         true},
        {"beside, apart on x",
         Triangle3(Vector3(1.5f, 0.0f, 0.0f), Vector3(3.0f, 0.0f, 0.0f), Vector3(3.0f, 1.0f, 0.0f)), false},
        // Its bounds overlap the box, but its plane passes the box's corner.
        {"plane past a corner",
         Triangle3(Vector3(3.5f, 0.0f, 0.0f), Vector3(0.0f, 3.5f, 0.0f), Vector3(0.0f, 0.0f, 3.5f)), false},
        {"plane through the box",
         Triangle3(Vector3(2.5f, 0.0f, 0.0f), Vector3(0.0f, 2.5f, 0.0f), Vector3(0.0f, 0.0f, 2.5f)), true},
        // Separated only by an edge cross axis: the edge runs diagonally past the box's z edge.
        {"past an edge", Triangle3(Vector3(2.5f, 0.0f, -5.0f), Vector3(0.0f, 2.5f, -5.0f), Vector3(5.0f, 5.0f, 5.0f)),
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TriangleOverlapsBox(box, c.triangle), c.overlaps);
    }
}

TEST(TriangleOverlapsBox, AgreesWithTheDistanceOnRandomInputs)
{
    ShapeRandom random(17);
    int overlaps = 0;
    for (int i = 0; i < 300; ++i)
    {
        SCOPED_TRACE(i);
        AxisAlignedBox box;
        box.Extend(random.Point(2.0f));
        box.Extend(random.Point(2.0f));
        const Triangle3 triangle = random.Triangle(3.0f);
        const Vector3 half = (box.GetMaximum() - box.GetMinimum()) * 0.5f;
        // The reference distance takes an oriented box, so the same box is restated as its centre,
        // the unit axes and half its size along each.
        const OrientedBox asOriented(box.GetCenter(), Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ, half.x, half.y,
                                     half.z);
        // The outer search runs s over 0 to 1 and the inner one t over 0 to 1 - s, which covers
        // the whole triangle. The squared distance to a box is convex, and minimising it over t
        // leaves a convex function of s, so two nested one-dimensional searches are enough.
        const double squared = MinimiseConvex(
            [&](double s) {
                return MinimiseConvex(
                    [&](double t) {
                        const DoubleVector p = TrianglePoint(triangle, s, t);
                        return ReferencePointBox(p, asOriented);
                    },
                    0.0, 1.0 - s);
            },
            0.0, 1.0);
        // This drops gaps of less than 0.01; an exact zero is still compared.
        if (squared > 0.0 && squared < 1e-4)
            continue; // too close to call in float
        EXPECT_EQ(TriangleOverlapsBox(box, triangle), squared == 0.0) << "squared distance " << squared;
        overlaps += squared == 0.0;
    }
    // Without this check the loop could pass on misses alone; more than 30 of the 300 pairs have
    // to overlap.
    EXPECT_GT(overlaps, 30);
}

// The ray parameter and the weights are the quotients themselves (here by 3): 5 / 3 and 5 times the
// float nearest 1 / 3 differ in the last place.
TEST(RayTriangleIntersection, ParameterAndWeightsAreExactQuotients)
{
    // The triangle's edges have the cross product (0, 0, 4), and the direction's z of -0.75 turns
    // that into the divisor 3. The start height gives 1.25 * 4 = 5 as the numerator of the
    // parameter.
    RayTriangleIntersection query(Ray3(Vector3(0.2f, 0.3f, 1.25f), Vector3(0.0f, 0.0f, -0.75f)), RightTriangle);
    ASSERT_TRUE(query.Find());
    // The factors 0.4 and 0.6 are the start's x and y times the edge length 2. Multiplying first
    // and dividing last matters, because EXPECT_EQ allows no rounding difference.
    const float weight1 = (0.75f * 0.4f) / 3.0f;
    const float weight2 = (0.75f * 0.6f) / 3.0f;
    EXPECT_EQ(query.GetRayParameter(), 5.0f / 3.0f);
    // The first weight is the remainder after the other two, subtracted in this order, and not a
    // quotient of its own.
    EXPECT_EQ(query.GetWeight(0), 1.0f - weight1 - weight2);
    EXPECT_EQ(query.GetWeight(1), weight1);
    EXPECT_EQ(query.GetWeight(2), weight2);
}
