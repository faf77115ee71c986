/*
 * Checks the conversions between the runtime's gr2_transform and float matrices and the engine's
 * Transform and Matrix4. The runtime stores a quaternion with w last and a matrix with its
 * translation in row 3, while the engine puts w first and uses the transposed matrix. SetTransform
 * serves as the reference: it builds the inputs together with their flags, and FromTransform has
 * to give the same result. Comparisons are exact except for the composed matrix.
 */
#include "models/gr2/Gr2TransformConversion.h"

#include "animation/transform/TransformParts.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "modelfile/types/TransformRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

using namespace anim;
using namespace modelfile;

namespace
{
constexpr float HalfSqrt2 = 0.70710677f;
constexpr float MatrixTolerance = 1e-5f;

gr2_transform RuntimeTransform(const float (&position)[3], const float (&orientation)[4], const float (&scaleShear)[9])
{
    gr2_transform transform;
    SetTransform(transform, position, orientation, scaleShear);
    return transform;
}
} // namespace

TEST(Gr2TransformConversion, QuaternionsCrossOverWFirstAndBackWithTheSameFlags)
{
    const gr2_transform turned = RuntimeTransform({0, 0, 0}, {0, 0, HalfSqrt2, HalfSqrt2}, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    // A zero position and an identity scale set no flag, so only the orientation is marked.
    ASSERT_EQ(turned.Flags, HasOrientation);

    Transform engine;
    Gr2Conversion::ToTransform(turned, engine);
    const Quaternion& q = engine.GetRotation();
    EXPECT_EQ((std::array<float, 4>{q.w, q.x, q.y, q.z}), (std::array<float, 4>{HalfSqrt2, 0, 0, HalfSqrt2}));

    gr2_transform back;
    Gr2Conversion::FromTransform(engine, back);
    EXPECT_EQ(back.Flags, turned.Flags);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(back.Orientation[k], turned.Orientation[k]) << k;
}

TEST(Gr2TransformConversion, PositionAndScaleCrossOverAndShearIsLost)
{
    const gr2_transform sheared =
        RuntimeTransform({1, 2, 3}, {0, 0, 0, 1}, {2, 0.5f, 0, 0, 3, 0, 0.25f, 0, 4});
    Transform engine;
    // Only the diagonal 2, 3, 4 crosses over; the shear terms 0.5 and 0.25 have no place in the
    // engine's scale vector.
    Gr2Conversion::ToTransform(sheared, engine);
    EXPECT_EQ(engine.GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(engine.GetScale(), Vector3(2, 3, 4));

    gr2_transform back;
    Gr2Conversion::FromTransform(engine, back);
    EXPECT_EQ(back.Flags, HasPosition | HasScaleShear);
    const float diagonal[9] = {2, 0, 0, 0, 3, 0, 0, 0, 4};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(back.ScaleShear[k], diagonal[k]) << k;
}

TEST(Gr2TransformConversion, AnEngineTransformBecomesWhatSetTransformMakesOfItsParts)
{
    // Values at and about the flags' tolerances, so that both ways must agree on every flag.
    const Transform cases[] = {
        Transform(),
        Transform(Vector3(0.0004f, 0.0005f, 0), Quaternion(), Vector3(1, 1, 1)),
        Transform(Vector3(0.0004f, 0.0006f, 0), Quaternion(), Vector3(1, 1, 1)),
        Transform(Vector3(0, 0, 0), Quaternion(-1, 0, 0, 0), Vector3(1, 1, 1.0009f)),
        Transform(Vector3(0, 0, 0), Quaternion(0.99999f, 0.00004f, 0, 0), Vector3(1.0004f, 1.0004f, 1.0004f)),
        Transform(Vector3(1, 2, 3), Quaternion(HalfSqrt2, 0, HalfSqrt2, 0), Vector3(2, 3, 4)),
    };
    for (const Transform& engine : cases)
    {
        const Vector3& p = engine.GetPosition();
        const Quaternion& q = engine.GetRotation();
        const Vector3& s = engine.GetScale();
        // The same parts through SetTransform, with w moved from first to last and the scale
        // spread over the diagonal.
        const gr2_transform expected =
            RuntimeTransform({p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}, {s.x, 0, 0, 0, s.y, 0, 0, 0, s.z});
        gr2_transform converted;
        Gr2Conversion::FromTransform(engine, converted);
        EXPECT_EQ(converted.Flags, expected.Flags) << p.x << " " << p.y << " " << q.w << " " << s.z;
        // Compares all bytes, also of parts whose flag is off, so FromTransform has to fill every
        // member even when it leaves the flag unset.
        EXPECT_EQ(std::memcmp(&converted, &expected, sizeof(converted)), 0) << p.x << " " << p.y << " " << q.w;
    }
}

TEST(Gr2TransformConversion, MatricesCrossOverTransposed)
{
    // Runtime layout: translation (7, 8, 9) in row 3.
    const float runtime[16] = {1, 2, 3, 0, 4, 5, 6, 0, 10, 11, 12, 0, 7, 8, 9, 1};
    Matrix4 engine;
    Gr2Conversion::MatrixFromGr2(runtime, engine);
    EXPECT_EQ(engine.GetTranslation(), Vector3(7, 8, 9));
    EXPECT_EQ(engine(0, 1), 4.0f);
    EXPECT_EQ(engine(1, 0), 2.0f);

    float back[16];
    Gr2Conversion::MatrixToGr2(engine, back);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(back[k], runtime[k]) << k;

    float inPlace[16];
    std::copy(runtime, runtime + 16, inPlace);
    // Source and target are the same array, so a value must not be overwritten before it is read:
    // the 7 moves from [12] to [3] and the 0 from [3] to [12].
    Gr2Conversion::TransposeMatrix(inPlace, inPlace);
    EXPECT_EQ(inPlace[3], 7.0f);
    EXPECT_EQ(inPlace[12], 0.0f);

    float copied[16];
    // CopyMatrix transposes too, despite its name: copied[4] is runtime[1], the 2.
    Gr2Conversion::CopyMatrix(runtime, copied);
    EXPECT_EQ(copied[3], 7.0f);
    EXPECT_EQ(copied[4], 2.0f);
    EXPECT_EQ(copied[12], 0.0f);
}

TEST(Gr2TransformConversion, TransformMatrixMatchesTheEngineTransformsMatrix)
{
    // A quarter turn about z with unequal scales on x and y: applying the turn before the scale
    // would give another matrix, so the order is tested too.
    const gr2_transform bone =
        RuntimeTransform({1, -2, 0.5f}, {0, 0, HalfSqrt2, HalfSqrt2}, {2, 0, 0, 0, 3, 0, 0, 0, 0.5f});
    Matrix4 fromRuntime;
    Gr2Conversion::TransformToMatrix(bone, fromRuntime);
    Transform engine;
    Gr2Conversion::ToTransform(bone, engine);
    const Matrix4& expected = engine.GetMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(fromRuntime(r, c), expected(r, c), MatrixTolerance) << r << ", " << c;
}
