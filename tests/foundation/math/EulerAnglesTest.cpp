/*
 * Checks the conversions between 3x3 rotation matrices and Euler angles for six axis orders. One
 * table pairs each order's composing function with its extracting one, and the tests loop over it.
 * They cover the multiplication order, the round trip where the angles are unique, and gimbal
 * lock, where extraction returns false but must still give angles for the same rotation.
 */
#include "foundation/math/Matrix3.h"
#include "foundation/math/Scalar.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The deciding element's row is the axis of the first letter and its column the axis of the last,
// with X, Y, Z as 0, 1, 2. For YZX that gives row 1, column 0. A wrong pair would make the gimbal
// test look at an element that need not be 1.
struct EulerOrder
{
    const char* name;
    Matrix3 (*from)(float, float, float);
    bool (Matrix3::*to)(float&, float&, float&) const;
    // Row and column of the element that decides between the unique and the gimbal case.
    int row;
    int column;
};

const EulerOrder Orders[] = {
    {"XYZ", Matrix3::FromEulerAnglesXYZ, &Matrix3::ToEulerAnglesXYZ, 0, 2},
    {"XZY", Matrix3::FromEulerAnglesXZY, &Matrix3::ToEulerAnglesXZY, 0, 1},
    {"YXZ", Matrix3::FromEulerAnglesYXZ, &Matrix3::ToEulerAnglesYXZ, 1, 2},
    {"YZX", Matrix3::FromEulerAnglesYZX, &Matrix3::ToEulerAnglesYZX, 1, 0},
    {"ZXY", Matrix3::FromEulerAnglesZXY, &Matrix3::ToEulerAnglesZXY, 2, 1},
    {"ZYX", Matrix3::FromEulerAnglesZYX, &Matrix3::ToEulerAnglesZYX, 2, 0},
};

Matrix3 AxisRotation(char axis, float angle)
{
    return Matrix3::RotationAxis(axis == 'X' ? Vector3::UnitX : axis == 'Y' ? Vector3::UnitY : Vector3::UnitZ, angle);
}
}

TEST(EulerAngles, MultiplyTheAxisRotationsInTheOrderOfTheName)
{
    for (const EulerOrder& order : Orders)
    {
        SCOPED_TRACE(order.name);
        // Matrix products depend on their order, and the three angles differ, so swapped factors
        // or swapped arguments show up as a mismatch.
        const Matrix3 expected = AxisRotation(order.name[0], 0.4f) * AxisRotation(order.name[1], -0.9f) *
                                 AxisRotation(order.name[2], 2.2f);
        EXPECT_TRUE(Near(order.from(0.4f, -0.9f, 2.2f), expected, 1e-6f));
    }
}

TEST(EulerAngles, RoundTripInsideTheUniqueRange)
{
    struct Angles
    {
        float first;
        float second;
        float third;
    };
    // The middle angle must stay strictly between -HalfPi and HalfPi, and the outer ones within
    // half a turn either way, or other angles would come back. At -1.5 the sine changes by only
    // about 0.07 per radian, which magnifies rounding about 14 times, hence the wider tolerance
    // below.
    const Angles cases[] = {{0.1f, 0.2f, 0.3f}, {-2.5f, 1.2f, 3.0f}, {3.1f, -1.5f, -0.7f}, {0.0f, 0.0f, 0.0f}};
    for (const EulerOrder& order : Orders)
    {
        for (const Angles& angles : cases)
        {
            SCOPED_TRACE(::testing::Message() << order.name << " " << angles.first << " " << angles.second << " "
                                              << angles.third);
            const Matrix3 m = order.from(angles.first, angles.second, angles.third);
            float first = 0.0f;
            float second = 0.0f;
            float third = 0.0f;
            EXPECT_TRUE((m.*order.to)(first, second, third));
            EXPECT_NEAR(first, angles.first, 2e-5f);
            EXPECT_NEAR(second, angles.second, 2e-5f);
            EXPECT_NEAR(third, angles.third, 2e-5f);
        }
    }
}

TEST(EulerAngles, GimbalLockPutsTheWholeTurnInTheFirstAngle)
{
    for (const EulerOrder& order : Orders)
    {
        for (const float middle : {HalfPi, -HalfPi})
        {
            SCOPED_TRACE(::testing::Message() << order.name << " middle " << middle);
            const Matrix3 m = order.from(0.6f, middle, -1.3f);
            // The lock is recognised only when this element is exactly 1 or -1, so the test stops
            // here if rounding left it short.
            ASSERT_EQ(std::fabs(m(order.row, order.column)), 1.0f);

            float first = 0.0f;
            float second = 0.0f;
            // Starts away from zero so that the check below proves the call wrote the third angle.
            float third = 1.0f;
            // For XYZ with the middle at HalfPi, the outer turns share one axis and add up: 0.6 +
            // -1.3 gives a first angle of -0.7.
            EXPECT_FALSE((m.*order.to)(first, second, third));
            EXPECT_EQ(second, middle);
            EXPECT_EQ(third, 0.0f);
            // The angles are not unique, but they still describe the same rotation.
            EXPECT_TRUE(Near(order.from(first, second, third), m, 1e-6f));
        }
    }
}

TEST(EulerAngles, TestElementOfExactlyOneOrNaN)
{
    // Element (0, 2) is exactly 1: a quarter turn about y followed by a turn about x.
    const Matrix3 m(0.0f, 0.0f, 1.0f, 0.6f, 0.8f, 0.0f, -0.8f, 0.6f, 0.0f);
    float first = 0.0f;
    float second = 0.0f;
    float third = 1.0f;
    EXPECT_FALSE(m.ToEulerAnglesXYZ(first, second, third));
    EXPECT_EQ(second, HalfPi);
    EXPECT_EQ(third, 0.0f);
    // Row 1 holds the sine 0.6 and the cosine 0.8 of the turn about x, about 0.64 radians.
    EXPECT_EQ(first, std::atan2(0.6f, 0.8f));

    // NaN takes the branch of +1.
    Matrix3 nan = Matrix3::FromEulerAnglesXYZ(0.1f, 0.2f, 0.3f);
    nan(0, 2) = std::nanf("");
    EXPECT_FALSE(nan.ToEulerAnglesXYZ(first, second, third));
    EXPECT_EQ(second, HalfPi);
    EXPECT_EQ(third, 0.0f);
}
