/*
 * Pins down the 3x3 matrix: storage, arithmetic, inversion, and its use as a rotation built from
 * an axis and angle, taken apart again, interpolated and orthonormalised. Rotations act on column
 * vectors and are right-handed. Much of the effort goes into turns near zero and near a half turn,
 * where the axis cannot be read in the usual way. Exact results are compared with ==, rounded ones
 * with Near.
 */
#include "foundation/math/Matrix3.h"
#include "foundation/math/Scalar.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{
// Normalize changes its vector in place, so this wrapper lets a unit axis be written inside a case
// table or an expression.
Vector3 NormalizedAxis(float x, float y, float z)
{
    Vector3 axis(x, y, z);
    axis.Normalize();
    return axis;
}

// The determinant is simply a * b * c, which lets the inverse cases sit exactly on the threshold.
Matrix3 Diagonal(float a, float b, float c)
{
    return {a, 0.0f, 0.0f, 0.0f, b, 0.0f, 0.0f, 0.0f, c};
}
}

TEST(Matrix3, StorageAndAccess)
{
    Matrix3 m(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f);
    EXPECT_EQ(StoredFloats(m), (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f}));
    // Reading through a const reference selects the const access operators; the writes further
    // down use the others.
    const Matrix3& readOnly = m;
    EXPECT_EQ(readOnly.At(1, 2), 6.0f);
    EXPECT_EQ(readOnly(2, 1), 8.0f);
    EXPECT_EQ(m[2][0], 7.0f);
    EXPECT_EQ(m.GetColumn(1), Vector3(2.0f, 5.0f, 8.0f));
    m.SetColumn(2, Vector3(-1.0f, -2.0f, -3.0f));
    m.At(0, 0) = 10.0f;
    m(2, 0) = 7.0f;
    m[1][1] = 11.0f;
    EXPECT_EQ(m, Matrix3(10.0f, 2.0f, -1.0f, 4.0f, 11.0f, -2.0f, 7.0f, 8.0f, -3.0f));

    EXPECT_EQ(Matrix3(), Diagonal(1.0f, 1.0f, 1.0f));
    m.SetZero();
    EXPECT_EQ(m, Matrix3::Zero);
    m.SetIdentity();
    EXPECT_EQ(m, Matrix3());
}

TEST(Matrix3, ArithmeticProductsAndTransposes)
{
    const Matrix3 a(1.0f, 2.0f, 0.0f, 0.0f, 1.0f, 3.0f, 4.0f, 0.0f, 1.0f);
    const Matrix3 b(2.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 2.0f, 1.0f);
    EXPECT_EQ(a * b, Matrix3(4.0f, 2.0f, 1.0f, 1.0f, 7.0f, 3.0f, 8.0f, 2.0f, 5.0f));
    EXPECT_NE(a * b, b * a);
    EXPECT_EQ(a * Vector3(1.0f, 2.0f, 3.0f), Vector3(5.0f, 11.0f, 7.0f));
    EXPECT_EQ(a.Transpose(), Matrix3(1.0f, 0.0f, 4.0f, 2.0f, 1.0f, 0.0f, 0.0f, 3.0f, 1.0f));
    EXPECT_EQ(a.TransposeTimes(b), a.Transpose() * b);
    EXPECT_EQ(a.TimesTranspose(b), a * b.Transpose());

    // Every value here is a small integer or a half of one, so even a sum that is undone again
    // comes back exactly.
    EXPECT_EQ(a + b - b, a);
    EXPECT_EQ(-a + a, Matrix3::Zero);
    EXPECT_EQ(2.0f * a, a + a);
    EXPECT_EQ(a * 2.0f, a + a);
    Matrix3 c = a;
    c += a;
    c -= b;
    c *= 0.5f;
    EXPECT_EQ(c, (a + a - b) * 0.5f);

    const float largest = FLT_MAX;
    const Matrix3 allLargest(largest, largest, largest, largest, largest, largest, largest, largest, largest);
    EXPECT_EQ(a / 0.0f, allLargest);
    c /= -0.0f;
    EXPECT_EQ(c, allLargest);
    EXPECT_EQ((Diagonal(5.0f, 5.0f, 5.0f) / 3.0f)(2, 2), 5.0f * (1.0f / 3.0f));
}

TEST(Matrix3, ComparisonIsByteWise)
{
    // Negating zeros gives -0, which differs from +0 in its sign bit.
    EXPECT_NE(Matrix3::Zero, -Matrix3::Zero);
    EXPECT_LT(Diagonal(2.0f, 0.0f, 0.0f), Diagonal(1.0f, 0.0f, 0.0f));
    EXPECT_LE(Matrix3(), Matrix3());
}

TEST(Matrix3, InverseIsZeroAtOrBelowFloatEpsilon)
{
    struct Case
    {
        Matrix3 m;
        bool invertible;
    };
    // The matrix 1 to 9 has determinant -3 + 12 - 9 = 0 although no entry is zero. The negative
    // epsilon case shows that the magnitude is compared. The matrix with 2 on its diagonal has
    // determinant 4.
    const Case cases[] = {
        {Diagonal(1e-8f, 1.0f, 1.0f), false},
        {Diagonal(FLT_EPSILON, 1.0f, 1.0f), false},
        {Diagonal(1.0f, -FLT_EPSILON, 1.0f), false},
        {Matrix3(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f), false},
        {Diagonal(2.0f * FLT_EPSILON, 1.0f, 1.0f), true},
        {Matrix3(2.0f, -1.0f, 0.0f, -1.0f, 2.0f, -1.0f, 0.0f, -1.0f, 2.0f), true},
        {Matrix3(NormalizedAxis(1.0f, -2.0f, 2.0f), 1.3f), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(StoredFloats(c.m)));
        const Matrix3 inverse = c.m.Inverse();
        if (c.invertible)
            EXPECT_TRUE(Near(c.m * inverse, Matrix3(), 1e-6f));
        else
            EXPECT_EQ(inverse, Matrix3::Zero);
    }
}

// A turn about y is the one where a wrong sign is easily missed: it takes z to x and x to -z, so
// its +1 stands in the top right corner.
TEST(Matrix3, RotationAxisIsRightHanded)
{
    struct Case
    {
        Vector3 axis;
        Matrix3 quarterTurn;
    };
    // The quarter turns about x, y and z of the coordinate convention.
    const Case cases[] = {
        {Vector3::UnitX, Matrix3(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f)},
        {Vector3::UnitY, Matrix3(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f)},
        {Vector3::UnitZ, Matrix3(0.0f, -1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.axis);
        EXPECT_TRUE(Near(Matrix3::RotationAxis(c.axis, HalfPi), c.quarterTurn));
        EXPECT_EQ(Matrix3(c.axis, HalfPi), Matrix3::RotationAxis(c.axis, HalfPi));
    }
    const Vector3 axis = NormalizedAxis(1.0f, 1.0f, 1.0f);
    // A third of a turn about the diagonal cycles the axes.
    EXPECT_TRUE(Near(Matrix3::RotationAxis(axis, 2.0943952f) * Vector3::UnitX, Vector3::UnitY, 1e-6f));
    EXPECT_TRUE(Near(Matrix3::RotationAxis(axis, 0.0f), Matrix3()));
}

TEST(Matrix3, ToAxisAngleCoversEveryBranch)
{
    struct Case
    {
        const char* name;
        Vector3 axis;
        float angle;
    };
    // For a half turn the sine is 0 and the antisymmetric part of the matrix vanishes, so the axis
    // has to come from the symmetric part. The four half turns differ in which axis component is
    // largest: x, y, or z, the last both alone and in a mixed axis. An axis and its negative
    // describe the same half turn; the one expected here has no negative component.
    const Case cases[] = {
        {"general", NormalizedAxis(1.0f, -2.0f, 3.0f), 1.1f},
        {"half turn about x", Vector3::UnitX, Pi},
        {"half turn about y", Vector3::UnitY, Pi},
        {"half turn about z", Vector3::UnitZ, Pi},
        {"half turn about a diagonal", NormalizedAxis(0.3f, 0.4f, 1.0f), Pi},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Half turns are built exactly: 2 a aT - I.
        Matrix3 rotation = Matrix3::RotationAxis(c.axis, c.angle);
        // The float Pi is not exactly half a turn, so its computed sine can leave a small
        // antisymmetric part. Overwriting the entries makes the matrix exactly symmetric; for the
        // x axis it becomes the diagonal 1, -1, -1.
        if (c.angle == Pi)
        {
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    rotation(row, column) = 2.0f * c.axis[row] * c.axis[column] - (row == column ? 1.0f : 0.0f);
        }
        Vector3 axis;
        float angle = 0.0f;
        rotation.ToAxisAngle(axis, angle);
        EXPECT_NEAR(angle, c.angle, 1e-5f);
        EXPECT_TRUE(Near(axis, c.axis, 1e-5f));
    }
}

TEST(Matrix3, ToAxisAngleOfNoRotationIsAboutX)
{
    // The second matrix has a trace just above 3: its cosine is clamped instead of giving NaN.
    for (const Matrix3& m : {Matrix3(), Diagonal(1.0000001f, 1.0f, 1.0f)})
    {
        Vector3 axis;
        // Starts at a value that is not the answer, so the 0 below must have been written by the
        // call.
        float angle = -1.0f;
        m.ToAxisAngle(axis, angle);
        EXPECT_EQ(angle, 0.0f);
        EXPECT_EQ(axis, Vector3::UnitX);
    }
}

TEST(Matrix3, ToAxisAngleOfASymmetricMatrixIsNoTurnOrAHalfTurn)
{
    // Rounded just off the identity and off a half turn about x: the cosine lies inside (-1, 1), but
    // a symmetric matrix has no axis in its antisymmetric part.
    Vector3 axis;
    float angle = -1.0f;
    Diagonal(0.9999999f, 1.0f, 1.0f).ToAxisAngle(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::UnitX);

    // The angle must come back as exactly Pi, not merely close to it, while the axis may carry
    // rounding from the entry that is slightly off.
    Diagonal(1.0f, -0.9999999f, -1.0f).ToAxisAngle(axis, angle);
    EXPECT_EQ(angle, Pi);
    EXPECT_TRUE(Near(axis, Vector3::UnitX));
}

// The ends lie 1 radian apart about z, so a fraction of 0.3 must land at 0.2 + 0.3 * 1 = 0.5.
TEST(Matrix3, SlerpTurnsAboutTheAxisOfTheDifference)
{
    const Matrix3 r0 = Matrix3::RotationAxis(Vector3::UnitZ, 0.2f);
    const Matrix3 r1 = Matrix3::RotationAxis(Vector3::UnitZ, 1.2f);
    EXPECT_TRUE(Near(Matrix3::Slerp(0.0f, r0, r1), r0, 1e-6f));
    EXPECT_TRUE(Near(Matrix3::Slerp(1.0f, r0, r1), r1, 1e-6f));
    EXPECT_TRUE(Near(Matrix3::Slerp(0.3f, r0, r1), Matrix3::RotationAxis(Vector3::UnitZ, 0.5f), 1e-6f));

    // Equal ends stay put, whatever rounding does to the trace of r0T r0.
    const Matrix3 r = Matrix3::RotationAxis(NormalizedAxis(0.2f, -0.9f, 0.4f), 2.2f);
    EXPECT_TRUE(Near(Matrix3::Slerp(0.5f, r, r), r, 1e-6f));
}

TEST(Matrix3, OrthonormalizeIsClassicalGramSchmidtOnTheColumns)
{
    // Column 0 scales to (1, 0, 0). Column 1, (1, 1, 0), loses its x part and leaves (0, 1, 0).
    // Column 2, (0.5, 2, 1), loses its parts along both and leaves (0, 0, 1).
    Matrix3 m(2.0f, 1.0f, 0.5f, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f, 1.0f);
    m.Orthonormalize();
    EXPECT_TRUE(Near(m.TransposeTimes(m), Matrix3(), 1e-6f));
    // An upper triangular matrix with a positive diagonal becomes the identity.
    EXPECT_TRUE(Near(m, Matrix3(), 1e-6f));

    // The right-hand factor adds multiples of earlier columns to later ones, so the rotation's
    // columns stop being perpendicular while the first keeps its direction.
    Matrix3 skewed = Matrix3::RotationAxis(NormalizedAxis(1.0f, 2.0f, 3.0f), 0.7f) * Matrix3(1.0f, 0.3f, 0.1f, 0.0f,
                                                                                          1.0f, 0.2f, 0.0f, 0.0f,
                                                                                          1.0f);
    // Copied before the call, because Orthonormalize overwrites the matrix.
    const Vector3 firstColumn = skewed.GetColumn(0);
    skewed.Orthonormalize();
    EXPECT_TRUE(Near(skewed.TransposeTimes(skewed), Matrix3(), 1e-6f));
    // Column 0 may only be rescaled. The order of the columns therefore matters: later ones are
    // bent to fit the first, not the other way round.
    EXPECT_TRUE(Near(skewed.GetColumn(0), firstColumn * (1.0f / firstColumn.Length()), 1e-6f));
}
