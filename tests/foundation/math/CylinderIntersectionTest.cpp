/*
 * Intersects lines and rays with a capped cylinder and compares the hits with points worked out by
 * hand. Each table row goes through a query object, checked by one shared helper, and then through
 * the free function that fills an IntersectionResult, so both routes must agree. The last test
 * compares hit points exactly instead of within a tolerance.
 */
#include "foundation/math/CylinderIntersection.h"

#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Around the z axis, caps at z = -2 and z = 2, radius 1.
const Cylinder Upright(Vector3::Zero, Vector3::UnitZ, 0.0f, 4.0f, 1.0f);

Vector3 Unit(float x, float y, float z)
{
    Vector3 v(x, y, z);
    v.Normalize();
    return v;
}

struct ExpectedCylinderHit
{
    std::int32_t quantity;
    Vector3 points[2];
};

// Works for line and ray queries alike, since it needs only Find and the getters. Find runs first,
// and the getters are read after it. The expected quantity must be 0, 1 or 2, because it also
// indexes the table of kinds.
template <typename Query>
void ExpectPoints(Query& query, const ExpectedCylinderHit& expected)
{
    EXPECT_EQ(query.Find(), expected.quantity > 0);
    const IntersectionKind kinds[] = {IntersectionKind::Empty, IntersectionKind::Point, IntersectionKind::Segment};
    EXPECT_EQ(query.GetKind(), kinds[expected.quantity]);
    // A wrong count leaves this helper before the loop can ask for points that were not found; the
    // calling test still goes on.
    ASSERT_EQ(query.GetQuantity(), expected.quantity);
    for (int i = 0; i < expected.quantity; ++i)
        EXPECT_TRUE(Near(query.GetPoint(i), expected.points[i], 2e-6f)) << "point " << i;
}
}

TEST(LineCylinderIntersection, Cases)
{
    struct Case
    {
        const char* name;
        Line3 line;
        ExpectedCylinderHit expected;
    };
    // Hits are listed in the order the line meets them, so the downward line reports z = 2 before
    // z = -2. The oblique rows follow from the slope: from (0, 0, -3) with x growing by 0.5 per
    // unit of z, the line enters the cap at x = 0.5, z = -2 and leaves the side at x = 1, z = -1.
    const Case cases[] = {
        {"along the axis", Line3(Vector3(0.5f, 0.0f, -5.0f), Vector3::UnitZ),
         {2, {Vector3(0.5f, 0.0f, -2.0f), Vector3(0.5f, 0.0f, 2.0f)}}},
        {"along the axis, downwards", Line3(Vector3(0.5f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, -1.0f)),
         {2, {Vector3(0.5f, 0.0f, 2.0f), Vector3(0.5f, 0.0f, -2.0f)}}},
        {"along the axis, outside", Line3(Vector3(1.5f, 0.0f, 0.0f), Vector3::UnitZ), {0, {}}},
        {"across the axis", Line3(Vector3(-5.0f, 0.0f, 1.0f), Vector3::UnitX),
         {2, {Vector3(-1.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 1.0f)}}},
        {"across, above the caps", Line3(Vector3(-5.0f, 0.0f, 3.0f), Vector3::UnitX), {0, {}}},
        {"across, touching the side", Line3(Vector3(-5.0f, 1.0f, 0.0f), Vector3::UnitX),
         {1, {Vector3(0.0f, 1.0f, 0.0f)}}},
        {"oblique through both caps", Line3(Vector3(0.0f, 0.0f, -4.0f), Unit(0.1f, 0.0f, 1.0f)),
         {2, {Vector3(0.2f, 0.0f, -2.0f), Vector3(0.6f, 0.0f, 2.0f)}}},
        {"oblique through the side twice", Line3(Vector3::Zero, Unit(1.0f, 0.0f, 1.0f)),
         {2, {Vector3(-1.0f, 0.0f, -1.0f), Vector3(1.0f, 0.0f, 1.0f)}}},
        {"oblique through a cap and the side", Line3(Vector3(0.0f, 0.0f, -3.0f), Unit(1.0f, 0.0f, 2.0f)),
         {2, {Vector3(0.5f, 0.0f, -2.0f), Vector3(1.0f, 0.0f, -1.0f)}}},
        {"oblique, missing", Line3(Vector3(0.0f, 3.0f, 0.0f), Unit(1.0f, 0.0f, 1.0f)), {0, {}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LineCylinderIntersection query(c.line, Upright);
        ExpectPoints(query, c.expected);

        // A fresh result for each case keeps its vector count equal to this case's hits, including
        // 0 for a miss.
        IntersectionResult result;
        EXPECT_EQ(IntersectLineCylinder(c.line, Upright, &result), c.expected.quantity > 0);
        EXPECT_EQ(result.GetVectorCount(), c.expected.quantity);
        EXPECT_EQ(IntersectLineCylinder(c.line, Upright), c.expected.quantity > 0);
    }
}

TEST(RayCylinderIntersection, KeepsOnlyPointsAhead)
{
    struct Case
    {
        const char* name;
        Ray3 ray;
        ExpectedCylinderHit expected;
    };
    // The whole line through the origin along x would hit at x = -1 and x = 1. A ray starting
    // there keeps only x = 1, so its kind drops from Segment to Point.
    const Case cases[] = {
        {"from outside", Ray3(Vector3(-5.0f, 0.0f, 1.0f), Vector3::UnitX),
         {2, {Vector3(-1.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 1.0f)}}},
        {"from inside", Ray3(Vector3::Zero, Vector3::UnitX), {1, {Vector3(1.0f, 0.0f, 0.0f)}}},
        {"from inside, up the axis", Ray3(Vector3::Zero, Vector3::UnitZ), {1, {Vector3(0.0f, 0.0f, 2.0f)}}},
        {"pointing away", Ray3(Vector3(-5.0f, 0.0f, 1.0f), Vector3(-1.0f, 0.0f, 0.0f)), {0, {}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RayCylinderIntersection query(c.ray, Upright);
        ExpectPoints(query, c.expected);
        IntersectionResult result;
        EXPECT_EQ(IntersectRayCylinder(c.ray, Upright, &result), c.expected.quantity > 0);
        EXPECT_EQ(result.GetVectorCount(), c.expected.quantity);
    }
}

// The cap parameters are the quotients themselves: 1.1 / 0.6 and 1.1 times the float nearest 1 / 0.6
// differ in the last place, and so do the points' x there.
TEST(LineCylinderIntersection, CapParametersAreExactQuotients)
{
    // The caps lie at z = -1.1 and z = 1.1. The line reaches them at x of about 1.47 either side,
    // inside the radius of 2, so both hits are on caps and none on the side.
    const Cylinder wide(Vector3::Zero, Vector3::UnitZ, 0.0f, 2.2f, 2.0f);
    const Vector3 direction(0.8f, 0.0f, 0.6f);
    LineCylinderIntersection query(Line3(Vector3::Zero, direction), wide);
    ASSERT_TRUE(query.Find());
    ASSERT_EQ(query.GetQuantity(), 2);
    // Vector3 equality compares bytes, so even a difference in the last place of one component
    // fails.
    EXPECT_EQ(query.GetPoint(0), Vector3::Zero + (-1.1f / 0.6f) * direction);
    EXPECT_EQ(query.GetPoint(1), Vector3::Zero + (1.1f / 0.6f) * direction);
}
