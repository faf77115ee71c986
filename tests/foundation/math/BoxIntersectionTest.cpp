/*
 * Checks line and ray queries against oriented boxes, first with hand-worked cases on a fixed box
 * and then with 300 generated ones. Each query is asked in two ways, Test for a plain yes or no
 * and Find for the kind and points, and the two must agree. The fixed cases also go through the
 * free functions IntersectLineBox and IntersectRayBox, which fill an IntersectionResult.
 */
#include "foundation/math/BoxIntersection.h"

#include "tests/foundation/math/GeometryReference.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Centre (0, 0, 0), half-extents 1, 2 and 3 along the world axes.
const OrientedBox Box(Vector3::Zero, Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ, 1.0f, 2.0f, 3.0f);

struct Expected
{
    IntersectionKind kind;
    std::int32_t quantity;
    // Only the first quantity entries are compared; a single point leaves the second as filler.
    Vector3 points[2];
};

// Runs Find first, since the kind, quantity and points are read from its outcome. The quantity is
// asserted before the loop because the expected array holds two points; a mismatch leaves this
// helper but not the calling test.
template <typename Query>
void ExpectFound(Query& query, const Expected& expected)
{
    EXPECT_EQ(query.Find(), expected.kind != IntersectionKind::Empty);
    EXPECT_EQ(query.GetKind(), expected.kind);
    ASSERT_EQ(query.GetQuantity(), expected.quantity);
    for (int i = 0; i < expected.quantity; ++i)
        EXPECT_TRUE(Near(query.GetPoint(i), expected.points[i], 1e-6f)) << "point " << i;
}
}

TEST(LineBoxIntersection, Cases)
{
    struct Case
    {
        const char* name;
        Line3 line;
        Expected expected;
    };
    // Points are listed in the order the line meets them, so the backwards line has z = 3 before z
    // = -3. The corner line keeps x + y = 3, and the box allows at most 1 + 2, so it meets the box
    // in one point.
    const Case cases[] = {
        {"through the middle", Line3(Vector3(-5.0f, 0.0f, 0.0f), Vector3::UnitX),
         {IntersectionKind::Segment, 2, {Vector3(-1.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)}}},
        {"backwards through a face pair", Line3(Vector3(0.5f, 0.5f, 9.0f), Vector3(0.0f, 0.0f, -1.0f)),
         {IntersectionKind::Segment, 2, {Vector3(0.5f, 0.5f, 3.0f), Vector3(0.5f, 0.5f, -3.0f)}}},
        {"touching a corner", Line3(Vector3(1.0f, 2.0f, 3.0f), Vector3(Sqrt1_2, -Sqrt1_2, 0.0f)),
         {IntersectionKind::Point, 1, {Vector3(1.0f, 2.0f, 3.0f), Vector3::Zero}}},
        {"missing", Line3(Vector3(2.0f, 0.0f, 0.0f), Vector3::UnitY), {IntersectionKind::Empty, 0, {}}},
        {"parallel beside a face", Line3(Vector3(1.5f, 0.0f, 0.0f), Vector3::UnitZ), {IntersectionKind::Empty, 0, {}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LineBoxIntersection query(c.line, Box);
        EXPECT_EQ(query.Test(), c.expected.kind != IntersectionKind::Empty);
        ExpectFound(query, c.expected);

        IntersectionResult result;
        EXPECT_EQ(IntersectLineBox(c.line, Box, &result), c.expected.kind != IntersectionKind::Empty);
        // A segment is stored as one entry although it has two points; a point gives one entry and
        // a miss none.
        if (c.expected.kind == IntersectionKind::Segment)
        {
            EXPECT_EQ(result.GetEntryCount(), 1);
            EXPECT_EQ(result.GetKind(0), IntersectionKind::Segment);
            EXPECT_TRUE(Near(result.GetSegment(0).GetEnd(), c.expected.points[1], 1e-6f));
        }
        else
        {
            EXPECT_EQ(result.GetEntryCount(), c.expected.quantity);
        }
        EXPECT_EQ(IntersectLineBox(c.line, Box), c.expected.kind != IntersectionKind::Empty);
    }
}

TEST(RayBoxIntersection, Cases)
{
    struct Case
    {
        const char* name;
        Ray3 ray;
        Expected expected;
    };
    // A ray begins at its origin: from inside the box the segment starts there, and from a face it
    // points away from, only the origin is left.
    const Case cases[] = {
        {"through the middle", Ray3(Vector3(0.0f, -5.0f, 0.0f), Vector3::UnitY),
         {IntersectionKind::Segment, 2, {Vector3(0.0f, -2.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f)}}},
        {"from inside", Ray3(Vector3(0.5f, 0.0f, 0.0f), Vector3::UnitX),
         {IntersectionKind::Segment, 2, {Vector3(0.5f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)}}},
        {"pointing away", Ray3(Vector3(0.0f, -5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)),
         {IntersectionKind::Empty, 0, {}}},
        {"away from a face it starts on", Ray3(Vector3(1.0f, 0.0f, 0.0f), Vector3::UnitX),
         {IntersectionKind::Point, 1, {Vector3(1.0f, 0.0f, 0.0f), Vector3::Zero}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RayBoxIntersection query(c.ray, Box);
        EXPECT_EQ(query.Test(), c.expected.kind != IntersectionKind::Empty);
        ExpectFound(query, c.expected);
        IntersectionResult result;
        EXPECT_EQ(IntersectRayBox(c.ray, Box, &result), c.expected.kind != IntersectionKind::Empty);
        EXPECT_EQ(result.GetVectorCount(), c.expected.quantity);
    }
}

TEST(BoxIntersection, TestAgreesWithFindOnRandomInputs)
{
    ShapeRandom random(3);
    int hits = 0;
    for (int i = 0; i < 300; ++i)
    {
        SCOPED_TRACE(i);
        const OrientedBox box = random.Box(1.0f, 0.2f, 2.0f);
        const Vector3 origin = random.Point(4.0f);
        // Every other ray aims near the box, so that hits and misses are both common.
        Vector3 direction = random.Direction();
        if (i % 2 == 0)
        {
            direction = box.center + random.Point(1.5f) - origin;
            direction.Normalize();
        }

        // Find runs before Test here, the reverse of the fixed cases, so the answer of Test must
        // hold in either order.
        LineBoxIntersection line(Line3(origin, direction), box);
        const bool lineFound = line.Find();
        EXPECT_EQ(line.Test(), lineFound);
        RayBoxIntersection ray(Ray3(origin, direction), box);
        const bool rayFound = ray.Find();
        EXPECT_EQ(ray.Test(), rayFound);
        hits += rayFound;

        // Found points lie on the box's surface (or at a ray's origin inside it).
        for (int p = 0; p < ray.GetQuantity(); ++p)
            EXPECT_TRUE(MatchesReference(0.0f, ReferencePointBox(ray.GetPoint(p), box)));
    }
    // Hits must stay between 61 and 239 of 300, so that neither outcome is too rare to be checked.
    EXPECT_GT(hits, 60);
    EXPECT_LT(hits, 240);
}
