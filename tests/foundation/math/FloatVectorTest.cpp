/*
 * Checks the float vectors of two, three and four components. Rules common to the three types are
 * typed tests over one fixture, which builds and checks vectors by component index; the plain
 * tests after them cover tolerance comparison, arithmetic, construction and text output. Equality
 * compares bytes, so the EXPECT_EQ checks on whole vectors demand bit-exact results, signed zeros
 * included.
 */
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector4.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <sstream>

namespace
{
// Rules that Vector2, Vector3 and Vector4 share, written once over the component count.
template <typename Vector>
class FloatVector : public ::testing::Test
{
protected:
    // Holds only while a vector is nothing but its floats: any extra member or padding would raise
    // the count and send the loops past the last component.
    static constexpr int Count = sizeof(Vector) / sizeof(float);

    // Gives the first component its own value, so a test can put one special number, such as NaN
    // or -0.0f, beside ordinary ones.
    static Vector Filled(float first, float rest)
    {
        Vector v;
        v[0] = first;
        for (int i = 1; i < Count; ++i)
            v[i] = rest;
        return v;
    }

    static void ExpectAll(const Vector& v, float expected)
    {
        for (int i = 0; i < Count; ++i)
            EXPECT_EQ(v[i], expected) << "component " << i;
    }
};

using FloatVectorTypes = ::testing::Types<Vector2, Vector3, Vector4>;
TYPED_TEST_SUITE(FloatVector, FloatVectorTypes);
}

TYPED_TEST(FloatVector, DivisionByZeroGivesLargestFloatWhateverTheSigns)
{
    // Plain float division would give infinities of either sign or NaN for these values; here the
    // zero divisor alone decides the result.
    for (const float first : {1.0f, -1.0f, 0.0f, -0.0f})
    {
        TypeParam v = this->Filled(first, 2.0f);
        this->ExpectAll(v / 0.0f, FLT_MAX);
        this->ExpectAll(v / -0.0f, FLT_MAX);
        // Comes last because it overwrites v, which the two divisions above still need.
        v /= 0.0f;
        this->ExpectAll(v, FLT_MAX);
    }
}

TYPED_TEST(FloatVector, DivisionMultipliesByTheRoundedReciprocal)
{
    // 5 / 3 is 1.66666663 in float; 5 times the float reciprocal of 3 is 1.66666675.
    this->ExpectAll(this->Filled(5.0f, 5.0f) / 3.0f, 1.66666675f);
    // The compound operator must round in the same way as the binary one, and the exact comparison
    // would expose a direct division.
    TypeParam v = this->Filled(5.0f, 5.0f);
    v /= 3.0f;
    this->ExpectAll(v, 1.66666675f);
}

TYPED_TEST(FloatVector, NormalizeOfZeroOrNaNReturnsTheLengthAndLeavesLargestFloat)
{
    TypeParam zero;
    // A zero length acts like a zero divisor, so the components become FLT_MAX rather than staying
    // zero. Callers can detect this from the returned 0.
    EXPECT_EQ(zero.Normalize(), 0.0f);
    this->ExpectAll(zero, FLT_MAX);

    TypeParam nan = this->Filled(std::nanf(""), 1.0f);
    // NaN never equals itself, so EXPECT_EQ could not check this return value.
    EXPECT_TRUE(std::isnan(nan.Normalize()));
    this->ExpectAll(nan, FLT_MAX);
}

TYPED_TEST(FloatVector, NormalizeScalesToUnitLengthAndReturnsThePreviousLength)
{
    // The 3-4-5 triangle needs just two components, so it fits Vector2 too, and the remaining
    // components stay zero.
    TypeParam v = this->Filled(3.0f, 0.0f);
    v[1] = 4.0f;
    EXPECT_EQ(v.Normalize(), 5.0f);
    EXPECT_FLOAT_EQ(v[0], 0.6f);
    EXPECT_FLOAT_EQ(v[1], 0.8f);
    EXPECT_FLOAT_EQ(v.Length(), 1.0f);
}

TYPED_TEST(FloatVector, ComparisonIsByteWise)
{
    const TypeParam zero;
    // Differs from zero only in the sign bit of the first component, which is enough to make the
    // vectors unequal.
    const TypeParam negativeZero = this->Filled(-0.0f, 0.0f);
    EXPECT_FALSE(zero == negativeZero);
    EXPECT_TRUE(zero != negativeZero);

    const TypeParam nan = this->Filled(std::nanf(""), 0.0f);
    // Identical bytes count as equal, the reverse of the float rule for NaN; Equals below rejects
    // the same pair.
    EXPECT_TRUE(nan == nan);

    // 1.0f is 00 00 80 3F in memory and 2.0f is 00 00 00 40: byte-wise, 2 orders below 1.
    const TypeParam one = this->Filled(1.0f, 0.0f);
    const TypeParam two = this->Filled(2.0f, 0.0f);
    EXPECT_TRUE(two < one);
    EXPECT_TRUE(two <= one);
    EXPECT_TRUE(one > two);
    EXPECT_TRUE(one >= two);
    EXPECT_FALSE(one < one);
    EXPECT_TRUE(one <= one);
}

TEST(FloatVector, EqualsToleratesTinyAndRelativeDifferences)
{
    EXPECT_TRUE(Vector3(0.0f, 0.0f, 0.0f).Equals(Vector3(-0.0f, 0.0f, 0.0f)));
    // The first components differ by 0.5, which is only 5e-7 of their size, and the last ones by
    // 5e-7 outright. A gap of 1e-5 between values near 1, as in the next check, is too large.
    EXPECT_TRUE(Vector3(1e6f, 1.0f, 0.0f).Equals(Vector3(1e6f + 0.5f, 1.0f, 5e-7f)));
    EXPECT_FALSE(Vector3(1.0f, 1.0f, 1.0f).Equals(Vector3(1.0f, 1.0f, 1.00001f)));
    EXPECT_TRUE(Vector4(1.0f, 2.0f, 3.0f, 4.0f).Equals(Vector4(1.0f, 2.0f, 3.0f, 4.0000005f)));
    EXPECT_FALSE(Vector4(1.0f, 2.0f, 3.0f, 4.0f).Equals(Vector4(1.0f, 2.0f, 3.0f, 4.001f)));
    EXPECT_FALSE(Vector4(std::nanf(""), 0.0f, 0.0f, 0.0f).Equals(Vector4(std::nanf(""), 0.0f, 0.0f, 0.0f)));
}

TEST(FloatVector, ArithmeticAndProducts)
{
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 b(4.0f, -5.0f, 6.0f);
    EXPECT_EQ(a + b, Vector3(5.0f, -3.0f, 9.0f));
    EXPECT_EQ(a - b, Vector3(-3.0f, 7.0f, -3.0f));
    EXPECT_EQ(-a, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(a * 2.0f, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(2.0f * a, Vector3(2.0f, 4.0f, 6.0f));
    // Multiplying two vectors works per component; Dot sums those products: 4 - 10 + 18 = 12.
    EXPECT_EQ(a * b, Vector3(4.0f, -10.0f, 18.0f));
    EXPECT_EQ(a.Dot(b), 12.0f);
    EXPECT_EQ(a.LengthSquared(), 14.0f);
    EXPECT_EQ(Vector3::UnitX.Cross(Vector3::UnitY), Vector3::UnitZ);
    // By component: 2 * 6 - 3 * -5 = 27, 3 * 4 - 1 * 6 = 6 and 1 * -5 - 2 * 4 = -13.
    EXPECT_EQ(a.Cross(b), Vector3(27.0f, 6.0f, -13.0f));

    Vector3 c = a;
    (c += b) -= Vector3::One;
    // c is (4, -4, 8) at this point, because += hands back c itself and the subtraction lands on
    // it.
    c *= 2.0f;
    EXPECT_EQ(c, Vector3(8.0f, -8.0f, 16.0f));
    c[2] = 7.0f;
    EXPECT_EQ(c.z, 7.0f);

    EXPECT_EQ(Vector2(1.0f, 2.0f) * Vector2(3.0f, 4.0f), Vector2(3.0f, 8.0f));
    EXPECT_EQ(0.5f * Vector2(1.0f, 2.0f), Vector2(0.5f, 1.0f));
    EXPECT_EQ(Vector4(1.0f, 2.0f, 3.0f, 4.0f).Dot(Vector4(1.0f, 1.0f, 1.0f, 1.0f)), 10.0f);
}

TEST(FloatVector, ConstructionFromOtherVectors)
{
    EXPECT_EQ(Vector2(Vector2i(-3, 7)), Vector2(-3.0f, 7.0f));
    EXPECT_EQ(Vector3(Vector2(1.0f, 2.0f), 3.0f), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector4(Vector3(1.0f, 2.0f, 3.0f), 4.0f), Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(Vector3::Zero, Vector3());
    EXPECT_EQ(Vector3::One, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Vector3::UnitY, Vector3(0.0f, 1.0f, 0.0f));
}

TEST(FloatVector, TextOutputLabelsEachComponent)
{
    std::ostringstream stream;
    stream << Vector2(1.0f, 2.5f) << '|' << Vector3(1.0f, 2.0f, 3.0f) << '|' << Vector4(-1.0f, 0.0f, 0.25f, 4.0f);
    // Each component is followed by a space, the last one included, so the text ends in a space.
    EXPECT_EQ(stream.str(), "x=1 y=2.5 |x=1 y=2 z=3 |x=-1 y=0 z=0.25 w=4 ");
}
