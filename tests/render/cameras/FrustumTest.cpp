/*
 * Checks the six planes and eight corners a frustum derives from a view and a projection matrix,
 * and the box and sphere tests built on those planes. Most tests share the simple volume from
 * MakeFrustum, whose half width at depth z is z itself, so expected values can be worked out by
 * hand. A plane is (normal, w), and a point p is on its inner side when dot(normal, p) + w is
 * positive.
 */
#include "foundation/math/AxisAlignedBox.h"
#include "render/cameras/Frustum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Looks from the origin along +z with a 90 degree field of view, square, near 1 and far 100: the
// inner side of the left plane is x >= -z, of the top plane y <= z.
Frustum MakeFrustum()
{
    Frustum frustum;
    frustum.Update(Matrix4::Identity, Matrix4::Perspective(1.5707964f, 1.0f, 1.0f, 100.0f));
    return frustum;
}

// The w tolerance is wider because w is a distance, up to 100 for the far plane, while the
// normal's components stay within -1 and 1.
void ExpectPlane(const Vector4& actual, const Vector4& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
}

void ExpectPoint(const Vector3& actual, const Vector3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Component of a unit normal tilted by 45 degrees, about 0.7071, as the side planes of a 90 degree
// frustum have.
const float kHalf = std::sqrt(0.5f);
} // namespace

TEST(Frustum, PlanesFaceInwardWithUnitNormals)
{
    // For the point (0, 0, 10) these planes give about 7.07 for each side, 10 - 1 = 9 for near and
    // -10 + 100 = 90 for far: all positive, so it is inside.
    const Frustum frustum = MakeFrustum();
    ExpectPlane(frustum.GetPlane(Frustum::Left), {kHalf, 0.0f, kHalf, 0.0f});
    ExpectPlane(frustum.GetPlane(Frustum::Right), {-kHalf, 0.0f, kHalf, 0.0f});
    ExpectPlane(frustum.GetPlane(Frustum::Top), {0.0f, -kHalf, kHalf, 0.0f});
    ExpectPlane(frustum.GetPlane(Frustum::Bottom), {0.0f, kHalf, kHalf, 0.0f});
    ExpectPlane(frustum.GetPlane(Frustum::Near), {0.0f, 0.0f, 1.0f, -1.0f});
    ExpectPlane(frustum.GetPlane(Frustum::Far), {0.0f, 0.0f, -1.0f, 100.0f});
}

TEST(Frustum, PlanesFollowTheViewMatrix)
{
    Frustum frustum;
    // The camera stands at z = -10, so the near plane lies at z = -9.
    frustum.Update(Matrix4::Translation({0.0f, 0.0f, 10.0f}), Matrix4::Perspective(1.5707964f, 1.0f, 1.0f, 100.0f));
    ExpectPlane(frustum.GetPlane(Frustum::Near), {0.0f, 0.0f, 1.0f, 9.0f});
    // The combined matrix is projection times view; swapping the operands would give a different
    // matrix.
    EXPECT_EQ(frustum.GetMatrix(), Matrix4::Perspective(1.5707964f, 1.0f, 1.0f, 100.0f) * Matrix4::Translation({0.0f, 0.0f, 10.0f}));
}

TEST(Frustum, CornersLieOnTheNearAndFarFaces)
{
    Vector3 corners[Frustum::CornerCount];
    MakeFrustum().GetCorners(corners);
    // Each face runs bottom-left, bottom-right, top-right, top-left, near face first.
    // SetFromCorners expects another order, so the two cannot be chained directly.
    const Vector3 expected[Frustum::CornerCount] = {
        {-1.0f, -1.0f, 1.0f}, {1.0f, -1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {-1.0f, 1.0f, 1.0f},
        {-100.0f, -100.0f, 100.0f}, {100.0f, -100.0f, 100.0f}, {100.0f, 100.0f, 100.0f}, {-100.0f, 100.0f, 100.0f},
    };
    for (int i = 0; i < Frustum::CornerCount; ++i)
    {
        SCOPED_TRACE(i);
        // The far corners are 100 times larger than the near ones, and their tolerance grows by
        // the same factor.
        ExpectPoint(corners[i], expected[i], i < 4 ? 1e-4f : 1e-2f);
    }
}

TEST(Frustum, PlanesFromCornersMatchThePlanesOfTheMatrices)
{
    const Frustum reference = MakeFrustum();
    Vector3 clipOrder[Frustum::CornerCount];
    reference.GetCorners(clipOrder);
    // Top-left, top-right, bottom-left, bottom-right of the near face, then of the far face.
    const Vector3 corners[Frustum::CornerCount] = {clipOrder[3], clipOrder[2], clipOrder[0], clipOrder[1],
                                                   clipOrder[7], clipOrder[6], clipOrder[4], clipOrder[5]};
    Frustum built;
    // Rebuilds the planes from points alone. The winding implied by the corner order decides which
    // way the normals face, so a wrong order would show up as flipped planes.
    built.SetFromCorners(corners);
    for (int plane = 0; plane < Frustum::PlaneCount; ++plane)
    {
        SCOPED_TRACE(plane);
        ExpectPlane(built.GetPlane(plane), reference.GetPlane(plane));
    }
    // No matrix is derived from the corners: the planes match the reference while the matrix stays
    // at identity.
    EXPECT_EQ(built.GetMatrix(), Matrix4::Identity);
}

TEST(Frustum, BoxTests)
{
    // The two flags are separate queries; a box that crosses a plane is neither outside nor
    // inside, so both are false.
    struct Case
    {
        const char* name;
        AxisAlignedBox box;
        bool outside;
        bool inside;
        Frustum::Classification classification;
    };
    // On the left plane the sign of x + z decides. The box left of the volume reaches at best -20
    // + 12 = -8, so it is wholly outside, while the straddling one has corners at -20 + 10 and 0 +
    // 12. A box whose face lies exactly on the near plane has distance 0 there and counts as
    // crossing, not inside.
    const Case cases[] = {
        {"well inside", AxisAlignedBox({-1.0f, -1.0f, 10.0f}, {1.0f, 1.0f, 12.0f}), false, true, Frustum::Inside},
        {"straddling the left plane", AxisAlignedBox({-20.0f, -1.0f, 10.0f}, {0.0f, 1.0f, 12.0f}), false, false, Frustum::Crossing},
        {"straddling the far plane", AxisAlignedBox({-1.0f, -1.0f, 90.0f}, {1.0f, 1.0f, 110.0f}), false, false, Frustum::Crossing},
        {"between the eye and the near plane", AxisAlignedBox({-0.1f, -0.1f, 0.2f}, {0.1f, 0.1f, 0.5f}), true, false, Frustum::Outside},
        {"behind the eye", AxisAlignedBox({-1.0f, -1.0f, -5.0f}, {1.0f, 1.0f, -2.0f}), true, false, Frustum::Outside},
        {"left of the volume", AxisAlignedBox({-30.0f, -1.0f, 10.0f}, {-20.0f, 1.0f, 12.0f}), true, false, Frustum::Outside},
        {"touching the near plane from inside", AxisAlignedBox({-0.5f, -0.5f, 1.0f}, {0.5f, 0.5f, 2.0f}), false, false, Frustum::Crossing},
    };
    const Frustum frustum = MakeFrustum();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frustum.IsBoxOutside(c.box), c.outside);
        EXPECT_EQ(frustum.IsBoxInside(c.box), c.inside);
        EXPECT_EQ(frustum.ClassifyBox(c.box), c.classification);
    }
}

TEST(Frustum, SphereTests)
{
    struct Case
    {
        const char* name;
        Vector3 centre;
        float radius;
        Frustum::Classification classification;
    };
    // The centre's signed distance to each plane is held against the radius. At z = 1.5 the near
    // distance is 0.5, less than the radius 1, so the sphere crosses. At z = 0 it is -1, exactly
    // minus the radius, and that limit already counts as outside.
    const Case cases[] = {
        {"inside", {0.0f, 0.0f, 50.0f}, 1.0f, Frustum::Inside},
        {"touching the near plane from inside", {0.0f, 0.0f, 1.5f}, 1.0f, Frustum::Crossing},
        {"centre on the far plane", {0.0f, 0.0f, 100.0f}, 1.0f, Frustum::Crossing},
        {"outside by more than its radius", {0.0f, 0.0f, -5.0f}, 1.0f, Frustum::Outside},
        {"outside by exactly its radius", {0.0f, 0.0f, 0.0f}, 1.0f, Frustum::Outside},
    };
    const Frustum frustum = MakeFrustum();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frustum.ClassifySphere(c.centre, c.radius), c.classification);
    }
}
