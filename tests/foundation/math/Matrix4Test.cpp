/*
 * Checks the row-major 4 x 4 matrix against results worked out by hand, from element access up to
 * inversion. Two builders in the unnamed namespace supply most of the input: one gives a distinct
 * value per slot, so a mixed-up index shows, and the other gives matrices whose inverse and
 * determinant are easy to read off. Results made of small integers are compared exactly, while
 * rotations and general inverses go through Near with a tolerance. Matrices act on column vectors,
 * with the translation in column 3.
 */
#include "foundation/math/Matrix4.h"
#include "foundation/math/Scalar.h"
#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
Matrix4 Diagonal(float a, float b, float c, float d)
{
    return {a, 0.0f, 0.0f, 0.0f, 0.0f, b, 0.0f, 0.0f, 0.0f, 0.0f, c, 0.0f, 0.0f, 0.0f, 0.0f, d};
}

// Element (row, column) holds 4 * row + column + 1, so a transposed or shifted access gives a
// different number. The matrix is also singular, which the inverse test relies on.
Matrix4 Counting()
{
    return {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f};
}
}

TEST(Matrix4, StorageAndAccess)
{
    Matrix4 m = Counting();
    // Stored index 7 is row 1, column 3: 4 * 1 + 3 + 1 = 8.
    EXPECT_EQ(StoredFloats(m)[7], 8.0f);
    EXPECT_EQ(m(2, 3), 12.0f);
    EXPECT_EQ(m[3][1], 14.0f);
    EXPECT_EQ(m.GetTranslation(), Vector3(4.0f, 8.0f, 12.0f));
    EXPECT_EQ(m.GetColumn(1), Vector3(2.0f, 6.0f, 10.0f));
    EXPECT_EQ(m.GetRowVector(2), Vector4(9.0f, 10.0f, 11.0f, 12.0f));
    EXPECT_EQ(m.GetMatrix3(), Matrix3(1.0f, 2.0f, 3.0f, 5.0f, 6.0f, 7.0f, 9.0f, 10.0f, 11.0f));

    // Column and translation setters leave row 3 alone; SetMatrix3 leaves everything outside the 3 x 3.
    m.SetColumn(0, Vector3(-1.0f, -2.0f, -3.0f));
    m.SetTranslation(Vector3(-4.0f, -5.0f, -6.0f));
    m.SetMatrix3(Matrix3(20.0f, 21.0f, 22.0f, 23.0f, 24.0f, 25.0f, 26.0f, 27.0f, 28.0f));
    m(3, 3) = 30.0f;
    m[3][0] = 31.0f;
    // SetMatrix3 has overwritten the column set first, so 20, 23 and 26 stand there instead of -1,
    // -2 and -3. The 14 and 15 in row 3 are left from Counting, which shows that no setter touched
    // them.
    EXPECT_EQ(m, Matrix4(20.0f, 21.0f, 22.0f, -4.0f, 23.0f, 24.0f, 25.0f, -5.0f, 26.0f, 27.0f, 28.0f, -6.0f, 31.0f,
                         14.0f, 15.0f, 30.0f));

    // SetRotation makes a pure rotation.
    m.SetRotation(Matrix3(0.0f, -1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f));
    // The old translation and the bottom row 31, 14, 15, 30 must be gone, so SetRotation has to
    // write all sixteen elements, not just the 3 x 3.
    EXPECT_EQ(m, Matrix4(0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                         1.0f));

    EXPECT_EQ(Matrix4(), Matrix4::Identity);
    EXPECT_EQ(Matrix4::Identity, Diagonal(1.0f, 1.0f, 1.0f, 1.0f));
    m.SetZero();
    EXPECT_EQ(m, Matrix4::Zero);
    m.SetIdentity();
    EXPECT_EQ(m, Matrix4::Identity);
}

TEST(Matrix4, ArithmeticAndComparison)
{
    const Matrix4 a = Counting();
    const Matrix4 b = Diagonal(1.0f, 2.0f, 3.0f, 4.0f);
    // Exact equality holds because small integers add and subtract without rounding in float.
    EXPECT_EQ(a + b - b, a);
    EXPECT_EQ(-a + a, Matrix4::Zero);
    EXPECT_EQ(a * 2.0f, a + a);
    Matrix4 c = a;
    c += a;
    c -= b;
    c *= 0.5f;
    EXPECT_EQ(c, (a + a - b) * 0.5f);

    const Matrix4 largest = Matrix4::Zero + Matrix4(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX,
                                                     FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX,
                                                     FLT_MAX, FLT_MAX);
    // Division by zero gives FLT_MAX in each element instead of infinity, and the sign of the zero
    // does not matter: the -0.0f below gives the same positive values.
    EXPECT_EQ(a / 0.0f, largest);
    c /= -0.0f;
    EXPECT_EQ(c, largest);
    // Division multiplies by the reciprocal, which can differ from 5.0f / 3.0f in the last place.
    // The exact comparison holds the operator to that form.
    EXPECT_EQ((a / 3.0f)(1, 0), 5.0f * (1.0f / 3.0f));

    // Negating zero gives -0.0f, equal as a float but different in its bits, so the comparison is
    // by bytes.
    EXPECT_NE(Matrix4::Zero, -Matrix4::Zero);
    // Byte order is not numeric order. On a little-endian machine 2.0f is stored as 00 00 00 40
    // and 1.0f as 00 00 80 3F, so 2 sorts before 1 at the third byte.
    EXPECT_LT(Diagonal(2.0f, 0.0f, 0.0f, 0.0f), Diagonal(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Matrix4, ProductsApplyTheRightOperandFirst)
{
    const Matrix4 translation = Matrix4::Translation(Vector3(10.0f, 0.0f, 0.0f));
    const Matrix4 rotation = Matrix4::RotationAxis(Vector3::UnitZ, HalfPi);
    const Vector3 point(1.0f, 0.0f, 0.0f);
    // T * R rotates, then translates; R * T translates, then rotates.
    EXPECT_TRUE(Near((translation * rotation).TransformPoint(point), Vector3(10.0f, 1.0f, 0.0f)));
    // The point moves to (11, 0, 0) and then turns to (0, 11, 0). HalfPi rounded to float leaves a
    // cosine of about -4.4e-8, which the 11 scales to about 5e-7, hence the explicit tolerance.
    EXPECT_TRUE(Near((rotation * translation).TransformPoint(point), Vector3(0.0f, 11.0f, 0.0f), 1e-6f));
    EXPECT_NE(translation * rotation, rotation * translation);

    const Matrix4 a = Counting();
    const Matrix4 b = a.Transpose();
    EXPECT_EQ(b(0, 1), 5.0f);
    // With b the transpose of a, an element of the product is the dot product of two rows of a;
    // here row 0 with itself, 1 + 4 + 9 + 16 = 30.
    EXPECT_EQ((a * b)(0, 0), 30.0f);
    EXPECT_EQ((a * b)(3, 2), 13.0f * 9.0f + 14.0f * 10.0f + 15.0f * 11.0f + 16.0f * 12.0f);
    EXPECT_EQ(a.TransposeTimes(b), a.Transpose() * b);
    EXPECT_EQ(a.TimesTranspose(b), a * b.Transpose());
}

TEST(Matrix4, TransformAndTransformPoint)
{
    // A bottom row that is not (0, 0, 0, 1) counts in Transform and is ignored by TransformPoint.
    const Matrix4 m(1.0f, 0.0f, 0.0f, 5.0f, 0.0f, 2.0f, 0.0f, 6.0f, 0.0f, 0.0f, 3.0f, 7.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(m.TransformPoint(Vector3(1.0f, 2.0f, 3.0f)), Vector3(6.0f, 10.0f, 16.0f));
    EXPECT_EQ(m.Transform(Vector4(1.0f, 2.0f, 3.0f, 1.0f)), Vector4(6.0f, 10.0f, 16.0f, 7.0f));
    // With w = 0 the translation column drops out, leaving the scaled (1, 4, 9), and the bottom
    // row sums to 1 + 2 + 3 = 6.
    EXPECT_EQ(m.Transform(Vector4(1.0f, 2.0f, 3.0f, 0.0f)), Vector4(1.0f, 4.0f, 9.0f, 6.0f));
}

TEST(Matrix4, InverseIsZeroOnlyForAnExactlyZeroDeterminant)
{
    // The rows of Counting are evenly spaced, so row 0 + row 2 = 2 * row 1 and the determinant is
    // zero. A singular matrix yields the zero matrix as its sign of failure.
    EXPECT_EQ(Counting().Inverse(), Matrix4::Zero);
    EXPECT_EQ(Diagonal(1.0f, 1.0f, 0.0f, 1.0f).Inverse(), Matrix4::Zero);

    // No epsilon: a determinant of 1e-30 is inverted.
    const Matrix4 tiny = Diagonal(1e-10f, 1e-10f, 1e-10f, 1.0f);
    const Matrix4 inverse = tiny.Inverse();
    EXPECT_FLOAT_EQ(inverse(0, 0), 1e10f);
    EXPECT_FLOAT_EQ(inverse(1, 1), 1e10f);
    EXPECT_FLOAT_EQ(inverse(2, 2), 1e10f);
    EXPECT_FLOAT_EQ(inverse(3, 3), 1.0f);

    const Matrix4 general(2.0f, 1.0f, 0.0f, 3.0f, -1.0f, 3.0f, 1.0f, 0.5f, 0.0f, 2.0f, 4.0f, -2.0f, 1.0f, 0.0f, 1.0f,
                          2.0f);
    EXPECT_TRUE(Near(general * general.Inverse(), Matrix4::Identity, 1e-6f));
    EXPECT_TRUE(Near(general.Inverse() * general, Matrix4::Identity, 1e-6f));

    // The axis has unit length, since 0.36 + 0.64 = 1. The translation is set after the product,
    // so it is neither rotated nor scaled.
    Matrix4 affine = Matrix4::RotationAxis(Vector3(0.6f, 0.0f, 0.8f), 1.1f) * Matrix4::Scaling(Vector3(2.0f, 3.0f, 4.0f));
    affine.SetTranslation(Vector3(5.0f, -6.0f, 7.0f));
    EXPECT_TRUE(Near(affine * affine.Inverse(), Matrix4::Identity, 1e-6f));
    EXPECT_TRUE(Near(affine.Inverse().TransformPoint(affine.TransformPoint(Vector3(1.0f, 2.0f, 3.0f))),
                     Vector3(1.0f, 2.0f, 3.0f), 1e-5f));
}
