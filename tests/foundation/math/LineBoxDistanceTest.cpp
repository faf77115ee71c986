#include "foundation/math/LineBoxDistance.h"

#include "tests/foundation/math/GeometryReference.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

namespace
{
// Centre (1, 2, 3), half-extents 1, 2 and 3 along the world axes.
const OrientedBox WorldBox(Vector3(1.0f, 2.0f, 3.0f), Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ, 1.0f, 2.0f,
                           3.0f);
}

TEST(LineBoxDistance, Cases)
{
    struct Case
    {
        const char* name;
        Line3 line;
        float squared;
        float parameter;
        Vector3 boxPoint;
    };
    const Case cases[] = {
        // Through the box: distance 0, where the line enters.
        {"through the middle", Line3(Vector3(-9.0f, 2.0f, 3.0f), Vector3::UnitX), 0.0f, 9.0f,
         Vector3(0.0f, 2.0f, 3.0f)},
        {"through, backwards", Line3(Vector3(-9.0f, 2.0f, 3.0f), Vector3(-1.0f, 0.0f, 0.0f)), 0.0f, -11.0f,
         Vector3(2.0f, 2.0f, 3.0f)},
        // Beside a face every point along the face is equally near; the first one is taken.
        {"beside a face", Line3(Vector3(4.0f, 0.0f, 3.0f), Vector3::UnitY), 4.0f, 0.0f, Vector3(2.0f, 0.0f, 3.0f)},
        {"beside an edge", Line3(Vector3(3.0f, 5.0f, 0.0f), Vector3::UnitZ), 2.0f, 0.0f, Vector3(2.0f, 4.0f, 0.0f)},
        {"past a corner", Line3(Vector3(3.0f, 5.0f, 7.0f), Vector3(1.0f, -1.0f, 0.0f) / std::sqrt(2.0f)), 3.0f, 0.0f,
         Vector3(2.0f, 4.0f, 6.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LineBoxDistance query(c.line, WorldBox);
        const float squared = query.ComputeSquared();
        EXPECT_FLOAT_EQ(squared, c.squared);
        EXPECT_NEAR(query.GetLineParameter(), c.parameter, 1e-6f);
        EXPECT_TRUE(Near(query.GetClosestPoint1(), c.boxPoint, 1e-6f));
        EXPECT_EQ(query.GetClosestPoint0(), c.line.PointAt(query.GetLineParameter()));
        float parameter = 0.0f;
        EXPECT_EQ(DistanceLineBox(c.line, WorldBox, &parameter), squared);
        EXPECT_EQ(parameter, query.GetLineParameter());
    }
}

TEST(LineBoxDistance, MatchesTheReferenceOnRandomInputs)
{
    ShapeRandom random(23);
    for (int i = 0; i < 200; ++i)
    {
        SCOPED_TRACE(i);
        const OrientedBox box = random.Box(2.0f, 0.0f, 2.0f);
        // Every fourth line runs along a box axis, so that some direction components are zero.
        const Vector3 origin = random.Point(5.0f);
        const Line3 line(origin, i % 4 == 0 ? box.axes[i % 3] : random.Direction());
        LineBoxDistance query(line, box);
        const float squared = query.ComputeSquared();

        const double reference = MinimiseConvex(
            [&](double t) {
                return ReferencePointBox(DoubleVector(line.origin) + DoubleVector(line.direction) * t, box);
            },
            -100.0, 100.0);
        EXPECT_TRUE(MatchesReference(squared, reference));
        // The closest points are the line point at the parameter and a point of the box that far away.
        EXPECT_TRUE(Near(query.GetClosestPoint0(), line.PointAt(query.GetLineParameter()), 1e-5f));
        EXPECT_TRUE(MatchesReference((query.GetClosestPoint1() - query.GetClosestPoint0()).LengthSquared(), squared));
        EXPECT_TRUE(MatchesReference(0.0f, ReferencePointBox(query.GetClosestPoint1(), box)));
    }
}
