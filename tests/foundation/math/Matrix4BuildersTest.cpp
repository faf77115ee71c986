#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Scalar.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

namespace
{
// The point after the division by w.
Vector3 Project(const Matrix4& m, const Vector3& p)
{
    const Vector4 clip = m.Transform(Vector4(p, 1.0f));
    return Vector3(clip.x, clip.y, clip.z) / clip.w;
}
}

TEST(Matrix4Builders, TranslationScalingAndRotations)
{
    EXPECT_EQ(Matrix4::Translation(Vector3(1.0f, 2.0f, 3.0f)),
              Matrix4(1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 2.0f, 0.0f, 0.0f, 1.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Matrix4::Scaling(Vector3(2.0f, 3.0f, 4.0f)),
              Matrix4(2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f));

    const Vector3 axis(0.0f, 0.6f, 0.8f);
    Matrix4 expected;
    expected.SetRotation(Matrix3::RotationAxis(axis, 0.9f));
    EXPECT_EQ(Matrix4::RotationAxis(axis, 0.9f), expected);

    const Quaternion q(axis, 0.9f);
    expected.SetRotation(q.ToMatrix3());
    EXPECT_EQ(Matrix4::Rotation(q), expected);
    EXPECT_TRUE(Near(Matrix4::Rotation(q).TransformPoint(Vector3(1.0f, 2.0f, 3.0f)), q.Rotate(Vector3(1.0f, 2.0f, 3.0f))));
}

TEST(Matrix4Builders, PerspectiveMapsNearToZeroAndFarToOne)
{
    const Matrix4 m = Matrix4::Perspective(HalfPi, 1.0f, 1.0f, 100.0f);
    EXPECT_NEAR(Project(m, Vector3(0.0f, 0.0f, 1.0f)).z, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Project(m, Vector3(0.0f, 0.0f, 100.0f)).z, 1.0f);
    EXPECT_EQ(m(3, 2), 1.0f);
    EXPECT_EQ(m(3, 3), 0.0f);
    // A 90-degree field of view puts the edges of the view at x = y = depth.
    EXPECT_TRUE(Near(Project(m, Vector3(5.0f, -5.0f, 5.0f)), Vector3(1.0f, -1.0f, 0.8080808f), 1e-6f));

    // The aspect narrows x only.
    const Matrix4 wide = Matrix4::Perspective(HalfPi, 2.0f, 1.0f, 100.0f);
    EXPECT_TRUE(Near(Project(wide, Vector3(10.0f, 5.0f, 5.0f)), Vector3(1.0f, 1.0f, 0.8080808f), 1e-6f));
}

TEST(Matrix4Builders, OrthographicMapsTheBoxToTheUnitCube)
{
    const Matrix4 m = Matrix4::Orthographic(-4.0f, 12.0f, 3.0f, -1.0f, 2.0f, 10.0f);
    EXPECT_TRUE(Near(m.TransformPoint(Vector3(-4.0f, -1.0f, 2.0f)), Vector3(-1.0f, -1.0f, 0.0f)));
    EXPECT_TRUE(Near(m.TransformPoint(Vector3(12.0f, 3.0f, 10.0f)), Vector3(1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Near(m.TransformPoint(Vector3(4.0f, 1.0f, 6.0f)), Vector3(0.0f, 0.0f, 0.5f)));
    EXPECT_EQ(m.Transform(Vector4(1.0f, 2.0f, 3.0f, 1.0f)).w, 1.0f);
}

TEST(Matrix4Builders, LookAtIsALeftHandedView)
{
    // Numerically the identity; the translation column holds -0 from negating zero dot products.
    EXPECT_TRUE(Near(Matrix4::LookAt(Vector3::Zero, Vector3::UnitZ, Vector3::UnitY), Matrix4::Identity, 0.0f));

    const Vector3 eye(3.0f, 4.0f, -5.0f);
    const Vector3 target(-1.0f, 2.0f, 6.0f);
    const Matrix4 view = Matrix4::LookAt(eye, target, Vector3::UnitY);
    EXPECT_TRUE(Near(view.TransformPoint(eye), Vector3::Zero, 1e-5f));
    // The target lies straight ahead on +z, at its distance.
    EXPECT_TRUE(Near(view.TransformPoint(target), Vector3(0.0f, 0.0f, (target - eye).Length()), 1e-5f));
    // Up stays up: a point above the eye has positive view y and no x.
    const Vector3 above = view.TransformPoint(eye + Vector3::UnitY);
    EXPECT_GT(above.y, 0.0f);
    EXPECT_NEAR(above.x, 0.0f, 1e-6f);
    EXPECT_TRUE(Near(view.GetMatrix3().TransposeTimes(view.GetMatrix3()), Matrix3(), 1e-6f));
}

TEST(Matrix4Builders, ReflectionMirrorsInThePlane)
{
    struct Case
    {
        Vector3 normal;
        Vector3 point;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {Vector3::UnitY, Vector3::Zero, Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, -2.0f, 3.0f)},
        {Vector3::UnitY, Vector3(7.0f, 1.0f, -2.0f), Vector3(0.0f, 3.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)},
        {Vector3(0.6f, 0.8f, 0.0f), Vector3(3.0f, 4.0f, 0.0f), Vector3(0.0f, 0.0f, 9.0f),
         Vector3(6.0f, 8.0f, 9.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.normal << "through " << c.point);
        const Matrix4 m = Matrix4::Reflection(c.normal, c.point);
        EXPECT_TRUE(Near(m.TransformPoint(c.in), c.out, 1e-5f));
        EXPECT_TRUE(Near(m * m, Matrix4::Identity, 1e-6f));
    }
}

TEST(Matrix4Builders, PlanarProjectionCastsFromTheEyeOntoThePlane)
{
    // A light at height 10 casts (1, 5, 1) onto the floor y = 0 twice as far out.
    const Matrix4 m = Matrix4::PlanarProjection(Vector3::UnitY, Vector3::Zero, Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_TRUE(Near(Project(m, Vector3(1.0f, 5.0f, 1.0f)), Vector3(2.0f, 0.0f, 2.0f), 1e-6f));
    // Points on the plane stay where they are.
    EXPECT_TRUE(Near(Project(m, Vector3(-3.0f, 0.0f, 4.0f)), Vector3(-3.0f, 0.0f, 4.0f), 1e-6f));

    // A plane off the origin and an eye off the axis.
    const Vector3 eye(2.0f, 8.0f, -1.0f);
    const Matrix4 shifted = Matrix4::PlanarProjection(Vector3::UnitY, Vector3(5.0f, 2.0f, 5.0f), eye);
    const Vector3 point(4.0f, 5.0f, 1.0f);
    const Vector3 expected = eye + (point - eye) * 2.0f;
    EXPECT_TRUE(Near(Project(shifted, point), expected, 1e-5f));
}
