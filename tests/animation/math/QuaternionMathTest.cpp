/*
 * Checks quaternion products, rotation vectors, matrix conversion, normalising, relative rotations
 * and rotations between directions. Quaternions are stored x, y, z, w. Expected values come from a
 * local axis and angle helper or from applying the result to a vector. A tolerance of 0 marks
 * results that must match to the last bit.
 */
#include "animation/math/Matrix3Math.h"
#include "animation/math/QuaternionMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace anim;

namespace
{
const float PiRadians = std::acos(-1.0f);

// Compares as many elements as the list has, so actual must hold at least that many.
void ExpectNear(const float* actual, std::initializer_list<float> expected, float tolerance)
{
    int i = 0;
    for (float value : expected)
    {
        EXPECT_NEAR(actual[i], value, tolerance) << i;
        ++i;
    }
}

// Takes a unit axis. The half angle is used because a quaternion acts twice on the vector it
// turns.
void AxisAngle(float* q, float x, float y, float z, float angle)
{
    q[0] = x * std::sin(angle / 2);
    q[1] = y * std::sin(angle / 2);
    q[2] = z * std::sin(angle / 2);
    q[3] = std::cos(angle / 2);
}
} // namespace

TEST(QuaternionMath, ProductsRotationsAndRotationVectors)
{
    const float identity[4] = {0, 0, 0, 1};
    float q[4];
    AxisAngle(q, 0, 0, 1, PiRadians / 2);
    float out[4];
    QuatProduct(out, identity, q);
    ExpectNear(out, {q[0], q[1], q[2], q[3]}, 0);
    QuatProduct(out, q, identity);
    ExpectNear(out, {q[0], q[1], q[2], q[3]}, 0);
    // Multiplying adds the angles: 90 + 90 degrees gives 180, so z is 1 and w is 0.
    QuatProduct(out, q, q); // a half turn about z
    ExpectNear(out, {0, 0, 1, 0}, 1e-6f);

    // Rotation b first, then a: a quarter turn about x after one about z takes x to z.
    float aboutX[4];
    AxisAngle(aboutX, 1, 0, 0, PiRadians / 2);
    QuatProduct(out, aboutX, q);
    float v[3] = {1, 0, 0};
    RotateVectorByQuaternion(v, out);
    ExpectNear(v, {0, 0, 1}, 1e-6f);

    float x[3] = {1, 0, 0};
    RotateVectorByQuaternion(x, q);
    ExpectNear(x, {0, 1, 0}, 1e-6f);

    float rotation[3];
    RotationVectorFromTo(rotation, q, q);
    ExpectNear(rotation, {0, 0, 0}, 0);
    RotationVectorFromTo(rotation, identity, q);
    ExpectNear(rotation, {0, 0, PiRadians / 2}, 1e-6f);
    // Going from the quarter turn back to the identity undoes it, hence the negative angle about
    // x.
    RotationVectorFromTo(rotation, aboutX, identity);
    ExpectNear(rotation, {-PiRadians / 2, 0, 0}, 1e-6f);
}

TEST(QuaternionMath, MatrixConversionsRoundTripOnEveryBranch)
{
    // The trace is 1 + 2 cos(angle): about 2.53 for the first angle and -1 for the half turns,
    // each with another axis largest. The last, about -0.6, has an oblique unit axis, so all the
    // components are non-zero.
    const float axes[][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.48f, 0.6f, 0.64f}};
    const float angles[] = {0.7f, PiRadians, PiRadians, PiRadians, 2.5f}; // a half turn has trace -1: the diagonal branches
    for (int i = 0; i < 5; ++i)
    {
        float q[4];
        AxisAngle(q, axes[i][0], axes[i][1], axes[i][2], angles[i]);
        float matrix[9];
        QuatToRotationMatrix(matrix, q);
        float back[4];
        RotationMatrixToQuat(back, matrix);
        // The conversion may return q or -q, and at a half turn w is near 0 and cannot settle the
        // sign, so the dot product does.
        const float sign = back[0] * q[0] + back[1] * q[1] + back[2] * q[2] + back[3] * q[3] < 0 ? -1.0f : 1.0f;
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(sign * back[c], q[c], 2e-6f) << i << "," << c;
    }
}

TEST(QuaternionMath, Normalising)
{
    float q[4] = {0, 0, 0, 0};
    // A zero quaternion becomes the identity here, whereas NormalizeQuaternionOrZero gives zero
    // and returns length 0, even for a small non-zero input.
    NormalizeQuaternion(q);
    ExpectNear(q, {0, 0, 0, 1}, 0);

    float small[4] = {0, 0.000005f, 0, 0};
    EXPECT_EQ(NormalizeQuaternionOrZero(small), 0.0f);
    ExpectNear(small, {0, 0, 0, 0}, 0);
    float long_[4] = {0, 3, 0, 4};
    EXPECT_EQ(NormalizeQuaternionOrZero(long_), 5.0f);
    ExpectNear(long_, {0, 0.6f, 0, 0.8f}, 0);

    // |q|^2 = 1 is kept as it is; |q|^2 = 1.2 is outside the polynomial's range and normalised exactly.
    float unit[4] = {0, 0.6f, 0, 0.8f};
    const float before[4] = {unit[0], unit[1], unit[2], unit[3]};
    // The next check needs a squared length of exactly 1 in floats, so this is asserted first.
    ASSERT_EQ(unit[1] * unit[1] + unit[3] * unit[3], 1.0f);
    RenormalizeQuaternionFast(unit);
    ExpectNear(unit, {before[0], before[1], before[2], before[3]}, 0);

    const float scale = std::sqrt(1.2f);
    float longer[4] = {0, 0.6f * scale, 0, 0.8f * scale};
    float exact[4] = {longer[0], longer[1], longer[2], longer[3]};
    NormalizeQuaternion(exact);
    RenormalizeQuaternionFast(longer);
    ExpectNear(longer, {exact[0], exact[1], exact[2], exact[3]}, 0);

    // Near unit length one step brings it much closer.
    float near[4] = {0, 0.6f * 1.02f, 0, 0.8f * 1.02f};
    // The squared length is 1.0404, so the factor is 1.9596 * 8.0048 / 16, about 0.98039, which is
    // close to 1 / 1.02.
    RenormalizeQuaternionFast(near);
    EXPECT_NEAR(near[1] * near[1] + near[3] * near[3], 1.0f, 1e-5f);

    // Each component is multiplied by (3 - e), then by (12 - e (3 - e)^2), then divided by 16, in that order:
    // for these lengths a factor formed first rounds apart in the last bit.
    for (const float length : {1.001f, 1.004f, 1.01f})
    {
        float stepped[4] = {0, 0.6f * length, 0, 0.8f * length};
        const float e = stepped[1] * stepped[1] + stepped[3] * stepped[3];
        // At e = 1 this gives t = 2 and u = 12 - 4 = 8, and 2 * 8 / 16 = 1, so unit quaternions
        // are left alone.
        const float t = 3 - e;
        const float u = 12 - e * (t * t);
        // Evaluated from left to right; grouping t * u / 16 first could change the last bit and
        // fail the exact comparison.
        const float expected[4] = {0, stepped[1] * t * u / 16, 0, stepped[3] * t * u / 16};
        RenormalizeQuaternionFast(stepped);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(stepped[c], expected[c]) << length << "," << c;
    }
}

TEST(QuaternionMath, RelativeRotationsAndAxisAngles)
{
    float aboutZ[4];
    const float zAxis[3] = {0, 0, 1};
    QuatFromAxisAngle(aboutZ, zAxis, PiRadians / 2);
    float expected[4];
    AxisAngle(expected, 0, 0, 1, PiRadians / 2);
    ExpectNear(aboutZ, {expected[0], expected[1], expected[2], expected[3]}, 0);

    const float longAxis[3] = {0, 0, 2};
    float scaled[4];
    QuatFromAxisAngle(scaled, longAxis, PiRadians / 2);
    // The axis of length 2 doubles the x, y, z part, so a caller must pass a unit axis to get a
    // unit quaternion.
    EXPECT_FLOAT_EQ(scaled[2], 2 * aboutZ[2]) << "the axis is not normalised";

    // a * relative(a, b) = b
    float aboutX[4];
    AxisAngle(aboutX, 1, 0, 0, 0.4f);
    float relative[4];
    QuatRelative(relative, aboutX, aboutZ);
    float back[4];
    QuatProduct(back, aboutX, relative);
    ExpectNear(back, {aboutZ[0], aboutZ[1], aboutZ[2], aboutZ[3]}, 1e-6f);
}

TEST(QuaternionMath, RotationsBetweenDirections)
{
    struct Case
    {
        const char* name;
        float a[3];
        float b[3];
        bool found;
    };
    // For opposite directions any axis perpendicular to them will do, so the test checks where a
    // ends up rather than the quaternion itself. The too short vector has length 0.000005.
    const Case cases[] = {
        {"quarter turn", {1, 0, 0}, {0, 3, 0}, true},
        {"same direction", {0, 2, 0}, {0, 1, 0}, true},
        {"oblique", {1, 2, 3}, {-2, 0.5f, 1}, true},
        {"opposite directions", {0, 0, 1}, {0, 0, -4}, true},
        {"zero first", {0, 0, 0}, {1, 0, 0}, false},
        {"too short second", {1, 0, 0}, {0, 5e-6f, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The nines show that a failed call still writes the output, setting it to the identity.
        float q[4] = {9, 9, 9, 9};
        EXPECT_EQ(QuatBetweenDirections(q, c.a, c.b), c.found);
        if (!c.found)
        {
            ExpectNear(q, {0, 0, 0, 1}, 0);
            continue;
        }
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1, 1e-6f);
        float turned[3] = {c.a[0], c.a[1], c.a[2]};
        RotateVectorByQuaternion(turned, q);
        // Rotating keeps the length of a, so b is scaled by |a| / |b| before comparing: in the
        // first case 1 / 3 turns (0, 3, 0) into (0, 1, 0).
        const float scale = std::sqrt((c.a[0] * c.a[0] + c.a[1] * c.a[1] + c.a[2] * c.a[2]) /
                                      (c.b[0] * c.b[0] + c.b[1] * c.b[1] + c.b[2] * c.b[2]));
        ExpectNear(turned, {c.b[0] * scale, c.b[1] * scale, c.b[2] * scale}, 1e-5f);
    }
}
