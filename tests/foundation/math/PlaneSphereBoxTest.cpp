/*
 * Checks planes, spheres and axis-aligned boxes on cases small enough to work out by hand. A plane
 * is a normal and a constant, with points on it satisfying normal . point = constant. A box is a
 * pair of corners whose empty state is inverted, minimum at FLT_MAX and maximum at -FLT_MAX, and
 * growing, merging and transforming all have to respect that state. Boundaries count as inside
 * throughout: a sphere contains its surface, and boxes that merely touch overlap. Most comparisons
 * are exact; the transformed boxes use a tolerance.
 */
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Plane.h"
#include "foundation/math/Scalar.h"
#include "foundation/math/Sphere.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
const AxisAlignedBox UnitCube(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
}

TEST(Plane, Construction)
{
    EXPECT_EQ(Plane(), Plane(Vector3::UnitX, 0.0f));
    EXPECT_EQ(Plane(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), Plane(Vector3(1.0f, 2.0f, 3.0f), 4.0f));
    // Normal and point: the normal is kept as passed.
    const Plane throughPoint(Vector3(0.0f, 2.0f, 0.0f), Vector3(5.0f, 3.0f, 7.0f));
    EXPECT_EQ(throughPoint.GetNormal(), Vector3(0.0f, 2.0f, 0.0f));
    // The constant is normal . point = 0 * 5 + 2 * 3 + 0 * 7 = 6. With a normal of length 2 it is
    // not the distance from the origin, which is 3.
    EXPECT_EQ(throughPoint.GetConstant(), 6.0f);

    // Three points, counter-clockwise seen from the normal's side.
    const Plane xy(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(xy, Plane(Vector3::UnitZ, 0.0f));
    const Plane raised(Vector3(0.0f, 0.0f, 2.0f), Vector3(0.0f, 1.0f, 2.0f), Vector3(1.0f, 0.0f, 2.0f));
    // These points run clockwise seen from above: (0, 1, 0) x (1, 0, 0) = (0, 0, -1), and the
    // constant is -1 * 2 = -2.
    EXPECT_EQ(raised, Plane(Vector3(0.0f, 0.0f, -1.0f), -2.0f));
    const Plane collinear(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f));
    // Collinear points have a zero cross product and so no direction to normalise. The normal
    // comes out as FLT_MAX in each component, not as zero or NaN.
    EXPECT_EQ(collinear.GetNormal(), Vector3(FLT_MAX, FLT_MAX, FLT_MAX));
}

TEST(Plane, DistanceAndSide)
{
    struct Case
    {
        Plane plane;
        Vector3 point;
        float distance;
        int side;
    };
    const Plane xy(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    // The distance is normal . point - constant, and the side is its sign, with 0 for a point
    // exactly on the plane. For y = 2 and a point at y = 2.5 that is 2.5 - 2 = 0.5, side 1.
    const Case cases[] = {
        {xy, Vector3(0.0f, 0.0f, 5.0f), 5.0f, 1},
        {xy, Vector3(3.0f, -4.0f, -2.0f), -2.0f, -1},
        {xy, Vector3(7.0f, 8.0f, 0.0f), 0.0f, 0},
        {xy, Vector3(7.0f, 8.0f, -0.0f), 0.0f, 0},
        // A default plane measures the x coordinate.
        {Plane(), Vector3(-3.5f, 9.0f, 9.0f), -3.5f, -1},
        {Plane(Vector3::UnitY, 2.0f), Vector3(0.0f, 2.5f, 0.0f), 0.5f, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.plane.DistanceTo(c.point), c.distance) << c.point;
        EXPECT_EQ(c.plane.WhichSide(c.point), c.side) << c.point;
    }
}

TEST(Plane, EqualityComparesConstantsAsFloatsAndNormalsByBytes)
{
    EXPECT_EQ(Plane(Vector3::UnitZ, 0.0f), Plane(Vector3::UnitZ, -0.0f));
    // The two normals differ just in the sign of a zero, which is enough to make the planes
    // unequal, while the same difference in the constant above is not.
    EXPECT_NE(Plane(Vector3(0.0f, 0.0f, 1.0f), 1.0f), Plane(Vector3(-0.0f, 0.0f, 1.0f), 1.0f));
    EXPECT_NE(Plane(Vector3::UnitZ, 1.0f), Plane(Vector3::UnitZ, 2.0f));
}

TEST(Sphere, ContainsItsSurface)
{
    const Sphere sphere(Vector3(1.0f, 1.0f, 1.0f), 2.0f);
    EXPECT_TRUE(sphere.Contains(Vector3(3.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(sphere.Contains(Vector3(1.0f, 0.0f, 1.0f)));
    // The squared distance is 2 * 2 + 0.1 * 0.1 = 4.01, just over the squared radius of 4.
    EXPECT_FALSE(sphere.Contains(Vector3(3.0f, 1.0f, 1.1f)));

    Sphere point;
    EXPECT_EQ(point.GetCenter(), Vector3::Zero);
    EXPECT_EQ(point.GetRadius(), 0.0f);
    EXPECT_TRUE(point.Contains(Vector3::Zero));
    // Squaring 1e-20 gives 1e-40, a subnormal float that is still above zero. A comparison of
    // squares therefore keeps this point outside as long as subnormals are not flushed to zero.
    EXPECT_FALSE(point.Contains(Vector3(0.0f, 0.0f, 1e-20f)));
    point.SetRadius(1.0f);
    EXPECT_TRUE(point.Contains(Vector3::UnitY));
}

TEST(AxisAlignedBox, ConstructionAndEmptiness)
{
    const AxisAlignedBox empty;
    // The inverted extremes let the first point or box win each minimum and maximum, so growing an
    // empty box needs no special case.
    EXPECT_EQ(empty.GetMinimum(), Vector3(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(empty.GetMaximum(), Vector3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    EXPECT_TRUE(empty.IsEmpty());
    // Six floats come in per-axis pairs.
    const AxisAlignedBox box(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f);
    EXPECT_EQ(box.GetMinimum(), Vector3(1.0f, 3.0f, 5.0f));
    EXPECT_EQ(box.GetMaximum(), Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(box.GetCenter(), Vector3(1.5f, 3.5f, 5.5f));
    // The centre is the minimum plus half the extent, rounded as that sum (the centre that Transform
    // moves), not half the sum of the corners: on these axes the two differ in the last place.
    EXPECT_EQ(AxisAlignedBox(0.1f, 0.7f, -3.3f, 7.7f, 0.0f, 2.0f).GetCenter(), Vector3(0.399999976f, 2.20000005f, 1.0f));
    EXPECT_FALSE(box.IsEmpty());
    // One inverted axis, here y from 1 to 0, is enough to make the box empty.
    EXPECT_TRUE(AxisAlignedBox(0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f).IsEmpty());

    AxisAlignedBox reset = box;
    reset.Reset();
    EXPECT_EQ(reset.GetMinimum(), empty.GetMinimum());
    EXPECT_EQ(reset.GetMaximum(), empty.GetMaximum());
}

TEST(AxisAlignedBox, ExtendMergeAndUnion)
{
    AxisAlignedBox box;
    box.Extend(Vector3(1.0f, 2.0f, 3.0f));
    // The first point becomes both corners. Such a box has no volume.
    EXPECT_EQ(box.GetMinimum(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(box.GetMaximum(), Vector3(1.0f, 2.0f, 3.0f));
    box.Extend(Vector3(-1.0f, 5.0f, 3.0f));
    EXPECT_EQ(box.GetMinimum(), Vector3(-1.0f, 2.0f, 3.0f));
    EXPECT_EQ(box.GetMaximum(), Vector3(1.0f, 5.0f, 3.0f));

    // Merging an empty box changes nothing; merging into an empty box copies.
    AxisAlignedBox merged = box;
    merged.Merge(AxisAlignedBox());
    EXPECT_EQ(merged.GetMinimum(), box.GetMinimum());
    EXPECT_EQ(merged.GetMaximum(), box.GetMaximum());
    AxisAlignedBox fromEmpty;
    fromEmpty.Merge(UnitCube);
    EXPECT_EQ(fromEmpty.GetMinimum(), UnitCube.GetMinimum());
    EXPECT_EQ(fromEmpty.GetMaximum(), UnitCube.GetMaximum());

    AxisAlignedBox unionBox;
    box.Union(UnitCube, unionBox);
    // Taken per axis: the minimum of (-1, 2, 3) and (0, 0, 0), and the maximum of (1, 5, 3) and
    // (1, 1, 1).
    EXPECT_EQ(unionBox.GetMinimum(), Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(unionBox.GetMaximum(), Vector3(1.0f, 5.0f, 3.0f));
    // Union writes to its second argument and leaves the box it is called on unchanged, where
    // Merge grows that box in place.
    EXPECT_EQ(box.GetMinimum(), Vector3(-1.0f, 2.0f, 3.0f));
}

TEST(AxisAlignedBox, OverlapTests)
{
    struct Case
    {
        const char* name;
        AxisAlignedBox other;
        bool x, y, z, contained;
    };
    // Shared faces count, so the box touching at (1, 1, 1) overlaps on all three axes. Containment
    // is inclusive too and accepts a box with no thickness, as in the first case, but it runs one
    // way: the enclosing box overlaps the cube without being contained in it.
    const Case cases[] = {
        {"inside", AxisAlignedBox(0.25f, 0.75f, 0.0f, 1.0f, 0.5f, 0.5f), true, true, true, true},
        {"same box", UnitCube, true, true, true, true},
        {"touching corner", AxisAlignedBox(Vector3(1.0f, 1.0f, 1.0f), Vector3(2.0f, 2.0f, 2.0f)), true, true, true,
         false},
        {"apart on y", AxisAlignedBox(0.0f, 1.0f, 1.5f, 2.0f, 0.0f, 1.0f), true, false, true, false},
        {"apart on z only", AxisAlignedBox(-1.0f, 2.0f, -1.0f, 2.0f, -3.0f, -0.1f), true, true, false, false},
        {"enclosing", AxisAlignedBox(-1.0f, 2.0f, -1.0f, 2.0f, -1.0f, 2.0f), true, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnitCube.OverlapsX(c.other), c.x);
        EXPECT_EQ(UnitCube.OverlapsY(c.other), c.y);
        EXPECT_EQ(UnitCube.OverlapsZ(c.other), c.z);
        // Boxes intersect when their ranges overlap on all three axes; a gap on one axis is enough
        // to separate them.
        EXPECT_EQ(UnitCube.Intersects(c.other), c.x && c.y && c.z);
        EXPECT_EQ(UnitCube.Contains(c.other), c.contained);
    }
}

TEST(AxisAlignedBox, IntersectionIsTheOverlapOrLeavesTheResultAlone)
{
    AxisAlignedBox result(9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f);
    ASSERT_TRUE(UnitCube.Intersection(AxisAlignedBox(Vector3(1.0f, 1.0f, 1.0f), Vector3(2.0f, 2.0f, 2.0f)), result));
    // Boxes that touch at a corner intersect in that single point, so success does not imply
    // volume.
    EXPECT_EQ(result.GetMinimum(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(result.GetMaximum(), Vector3(1.0f, 1.0f, 1.0f));

    ASSERT_TRUE(UnitCube.Intersection(AxisAlignedBox(0.5f, 3.0f, -1.0f, 0.25f, 0.0f, 1.0f), result));
    // The larger of the minimums and the smaller of the maximums: x runs from max(0, 0.5) to
    // min(1, 3), and y from max(0, -1) to min(1, 0.25).
    EXPECT_EQ(result.GetMinimum(), Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(result.GetMaximum(), Vector3(1.0f, 0.25f, 1.0f));

    const AxisAlignedBox before = result;
    // The boxes are apart on x, where 2 lies beyond 1. The result must keep the previous overlap,
    // so a caller has to check the return value before reading it.
    EXPECT_FALSE(UnitCube.Intersection(AxisAlignedBox(2.0f, 3.0f, 0.0f, 1.0f, 0.0f, 1.0f), result));
    EXPECT_EQ(result.GetMinimum(), before.GetMinimum());
    EXPECT_EQ(result.GetMaximum(), before.GetMaximum());
}

TEST(AxisAlignedBox, TransformBoundsTheTransformedCorners)
{
    struct Case
    {
        const char* name;
        Matrix4 matrix;
        Vector3 minimum;
        Vector3 maximum;
    };
    // With s = Sqrt1_2, the eighth turn sends (1, 0) to (s, s), (0, 1) to (-s, s) and (1, 1) to
    // (0, 2s), which gives the bounds listed. Scaling y by -1 swaps the ends of that axis: 0 and 1
    // become 2 and 1, and the result must still have its minimum below its maximum.
    const Case cases[] = {
        {"eighth turn about z", Matrix4::RotationAxis(Vector3::UnitZ, Pi / 4.0f),
         Vector3(-Sqrt1_2, 0.0f, 0.0f), Vector3(Sqrt1_2, 2.0f * Sqrt1_2, 1.0f)},
        {"translate and scale",
         Matrix4::Translation(Vector3(1.0f, 2.0f, 3.0f)) * Matrix4::Scaling(Vector3(2.0f, -1.0f, 0.5f)),
         Vector3(1.0f, 1.0f, 3.0f), Vector3(3.0f, 2.0f, 3.5f)},
        {"identity", Matrix4::Identity, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AxisAlignedBox box = UnitCube;
        box.Transform(c.matrix);
        EXPECT_TRUE(Near(box.GetMinimum(), c.minimum, 1e-6f));
        EXPECT_TRUE(Near(box.GetMaximum(), c.maximum, 1e-6f));
    }
}

TEST(AxisAlignedBox, TransformKeepsAnEmptyBoxEmpty)
{
    AxisAlignedBox box;
    box.Transform(Matrix4::RotationAxis(Vector3::UnitZ, 1.0f));
    // The extent of an empty box, -FLT_MAX - FLT_MAX, overflows to -infinity, so ordinary centre
    // and extent arithmetic would not give these bounds back. They have to come through unchanged.
    EXPECT_EQ(box.GetMinimum(), AxisAlignedBox().GetMinimum());
    EXPECT_EQ(box.GetMaximum(), AxisAlignedBox().GetMaximum());
    box.Extend(Vector3(1.0f, 2.0f, 3.0f));
    // The box still behaves as empty after the transform: the first point becomes its minimum.
    EXPECT_EQ(box.GetMinimum(), Vector3(1.0f, 2.0f, 3.0f));
}
