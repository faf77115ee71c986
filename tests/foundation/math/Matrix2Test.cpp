/*
 * Pins down the 2x2 matrix: row-by-row storage, column-vector products, and the results for input
 * that has no ordinary answer. Division by zero and normalising a zero column fill entries with
 * FLT_MAX, while inverting a near-singular matrix gives zeros. Comparisons with == look at the
 * bytes, so tests use it where results are exact and Near where rounding enters.
 */
#include "foundation/math/Matrix2.h"
#include "foundation/math/Scalar.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(Matrix2, StorageIsRowByRow)
{
    Matrix2 m(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(StoredFloats(m), (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(m(0, 1), 2.0f);
    EXPECT_EQ(m[1][0], 3.0f);
    m(1, 1) = 5.0f;
    m[0][0] = 6.0f;
    EXPECT_EQ(m, Matrix2(6.0f, 2.0f, 3.0f, 5.0f));

    m.MakeIdentity();
    EXPECT_EQ(m, Matrix2(1.0f, 0.0f, 0.0f, 1.0f));
    m.MakeZero();
    EXPECT_EQ(m, Matrix2(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Matrix2, AngleTurnsCounterClockwise)
{
    const Matrix2 quarterTurn = Matrix2::FromAngle(HalfPi);
    EXPECT_TRUE(Near(quarterTurn * Vector2(1.0f, 0.0f), Vector2(0.0f, 1.0f)));
    EXPECT_TRUE(Near(quarterTurn * Vector2(0.0f, 1.0f), Vector2(-1.0f, 0.0f)));
    EXPECT_EQ(quarterTurn.ToAngle(), HalfPi);
    // At -2.5 both sine and cosine are negative. An arctangent of their ratio alone would give
    // about 0.64, so the signs of both must count.
    EXPECT_FLOAT_EQ(Matrix2::FromAngle(-2.5f).ToAngle(), -2.5f);
}

TEST(Matrix2, ProductsAndTransposes)
{
    const Matrix2 a(1.0f, 2.0f, 3.0f, 4.0f);
    const Matrix2 b(5.0f, 6.0f, 7.0f, 8.0f);
    // Rows of a meet columns of b: the first entry is 1 * 5 + 2 * 7 = 19. Small integers are exact
    // in float, so no tolerance is needed.
    EXPECT_EQ(a * b, Matrix2(19.0f, 22.0f, 43.0f, 50.0f));
    EXPECT_EQ(b * a, Matrix2(23.0f, 34.0f, 31.0f, 46.0f));
    EXPECT_EQ(a * Vector2(1.0f, -1.0f), Vector2(-1.0f, -1.0f));
    EXPECT_EQ(a.Transpose(), Matrix2(1.0f, 3.0f, 2.0f, 4.0f));
    EXPECT_EQ(a.TransposeTimes(b), a.Transpose() * b);
    EXPECT_EQ(a.TimesTranspose(b), a * b.Transpose());

    EXPECT_EQ(a + b, Matrix2(6.0f, 8.0f, 10.0f, 12.0f));
    EXPECT_EQ(b - a, Matrix2(4.0f, 4.0f, 4.0f, 4.0f));
    EXPECT_EQ(-a, Matrix2(-1.0f, -2.0f, -3.0f, -4.0f));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    Matrix2 c = a;
    c += b;
    c -= a;
    c *= 0.5f;
    EXPECT_EQ(c, Matrix2(2.5f, 3.0f, 3.5f, 4.0f));
}

TEST(Matrix2, DivisionByZeroGivesLargestFloat)
{
    const Matrix2 largest(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX);
    // The sign and size of an entry do not matter: -2 and 0 become FLT_MAX as well, and a divisor
    // of -0 acts like +0.
    EXPECT_EQ(Matrix2(1.0f, -2.0f, 0.0f, 4.0f) / 0.0f, largest);
    Matrix2 m(1.0f, 2.0f, 3.0f, 4.0f);
    m /= -0.0f;
    EXPECT_EQ(m, largest);
    // Division multiplies by the float reciprocal: 5 * (1 / 3) rounds differently from 5 / 3.
    EXPECT_EQ((Matrix2(5.0f, 5.0f, 5.0f, 5.0f) / 3.0f)(0, 0), 5.0f * (1.0f / 3.0f));
}

TEST(Matrix2, InverseIsZeroUnlessDeterminantExceedsFloatEpsilon)
{
    struct Case
    {
        Matrix2 m;
        bool invertible;
    };
    // In the cases with 0, 0, 1 after the first entry, that entry is the determinant. Exactly
    // FLT_EPSILON still counts as singular, twice that does not. The magnitude decides, since 1,
    // 2, 3, 4 has determinant -2 and is invertible.
    const Case cases[] = {
        {{1e-8f, 0.0f, 0.0f, 1.0f}, false},
        {{FLT_EPSILON, 0.0f, 0.0f, 1.0f}, false},
        {{-FLT_EPSILON, 0.0f, 0.0f, 1.0f}, false},
        {{1.0f, 2.0f, 2.0f, 4.0f}, false},
        // What Orthonormalize leaves of a zero matrix: its determinant is inf - inf, a NaN.
        {{FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX}, false},
        {{std::nanf(""), 0.0f, 0.0f, 1.0f}, false},
        {{2.0f * FLT_EPSILON, 0.0f, 0.0f, 1.0f}, true},
        {{1.0f, 2.0f, 3.0f, 4.0f}, true},
        {Matrix2::FromAngle(0.7f), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(StoredFloats(c.m)));
        const Matrix2 inverse = c.m.Inverse();
        if (c.invertible)
            EXPECT_TRUE(Near(c.m * inverse, Matrix2(1.0f, 0.0f, 0.0f, 1.0f), 1e-6f));
        else
            EXPECT_EQ(inverse, Matrix2(0.0f, 0.0f, 0.0f, 0.0f));
    }
    // Swapping the diagonal and negating the rest gives 4, -2, -3, 1; dividing by the determinant
    // -2 is exact in float.
    EXPECT_EQ(Matrix2(1.0f, 2.0f, 3.0f, 4.0f).Inverse(), Matrix2(-2.0f, 1.0f, 1.5f, -0.5f));
}

TEST(Matrix2, OrthonormalizeWorksOnTheColumns)
{
    // Column 0 is (3, 4) with length 5, giving (0.6, 0.8). Column 1 is (1, 2), whose dot product
    // with that is 2.2; subtracting (1.32, 1.76) leaves (-0.32, 0.24), which scales to (-0.8,
    // 0.6).
    Matrix2 m(3.0f, 1.0f, 4.0f, 2.0f);
    m.Orthonormalize();
    // Column 0 keeps its direction; column 1 loses its part along column 0.
    EXPECT_TRUE(Near(m, Matrix2(0.6f, -0.8f, 0.8f, 0.6f), 1e-6f));
    // This product holds the dot products of the columns, so the identity means unit length and
    // right angles.
    EXPECT_TRUE(Near(m.TransposeTimes(m), Matrix2(1.0f, 0.0f, 0.0f, 1.0f), 1e-6f));
}

TEST(Matrix2, OrthonormalizeGivesLargestFloatForAZeroColumn)
{
    const struct
    {
        Matrix2 matrix;
        Matrix2 expected;
    } cases[] = {
        {Matrix2(0.0f, 0.0f, 0.0f, 0.0f), Matrix2(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX)},
        // Column 1 lies along column 0, so nothing of it is left to divide.
        {Matrix2(2.0f, 4.0f, 0.0f, 0.0f), Matrix2(1.0f, FLT_MAX, 0.0f, FLT_MAX)},
    };
    for (const auto& c : cases)
    {
        Matrix2 m = c.matrix;
        m.Orthonormalize();
        EXPECT_EQ(m, c.expected) << c.matrix(0, 0) << " " << c.matrix(0, 1);
    }
}

TEST(Matrix2, ComparisonIsByteWise)
{
    EXPECT_NE(Matrix2(0.0f, 0.0f, 0.0f, 0.0f), Matrix2(-0.0f, 0.0f, 0.0f, 0.0f));
    const float nan = std::nanf("");
    // Unlike ordinary float comparison, a NaN equals another NaN with the same bits.
    EXPECT_EQ(Matrix2(nan, 0.0f, 0.0f, 0.0f), Matrix2(nan, 0.0f, 0.0f, 0.0f));
    // 2.0f is 00 00 00 40 in memory and 1.0f is 00 00 80 3F: byte-wise, 2 orders below 1.
    EXPECT_LT(Matrix2(2.0f, 0.0f, 0.0f, 0.0f), Matrix2(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_GE(Matrix2(1.0f, 0.0f, 0.0f, 0.0f), Matrix2(1.0f, 0.0f, 0.0f, 0.0f));
}
