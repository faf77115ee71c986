/*
 * Checks 3x3 and 4x4 matrix helpers and a change of basis against results worked out beforehand.
 * Matrices are flat float arrays stored row by row. Products and sums of small whole numbers are
 * compared exactly; the inverse and the basis change get some slack. Several calls work in place,
 * so later steps depend on earlier ones.
 */
#include "animation/math/BasisChange.h"
#include "animation/math/Matrix3Math.h"
#include "animation/math/Matrix4Math.h"
#include "animation/math/QuaternionMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace anim;

namespace
{
void ExpectMatrix(const float* actual, const float (&expected)[9], float tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
}

const float A[9] = {1, 2, 0, 0, 1, 3, 4, 0, 1};
const float B[9] = {2, 0, 1, 1, 1, 0, 0, 3, 1};
} // namespace

TEST(Matrix3Math, ProductsAndWeightedSums)
{
    float out[9];
    Mat3Product(out, A, B);
    ExpectMatrix(out, {4, 2, 1, 1, 10, 3, 8, 3, 5}, 0);
    // The first factor is the transposed one: A's first column (1, 0, 4) times B's first column
    // (2, 1, 0) gives 2.
    Mat3TransposedProduct(out, A, B);
    ExpectMatrix(out, {2, 12, 5, 5, 1, 2, 3, 6, 1}, 0);
    float sandwich[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The middle matrix is both input and output; as it starts as the identity, the result equals
    // A times B.
    Mat3Sandwich(sandwich, A, B);
    ExpectMatrix(sandwich, {4, 2, 1, 1, 10, 3, 8, 3, 5}, 0);

    WeightedSumMatrix3x3(out, 2, A, -1, B);
    ExpectMatrix(out, {0, 4, -1, -1, 1, 6, 8, -3, 1}, 0);
    // 3A - A = 2A, and half of that is A again.
    ScaledMatrix3x3(out, 3, A);
    AddScaledMatrix3x3(out, -1, A);
    ScaleMatrix3x3(out, 0.5f);
    ExpectMatrix(out, {1, 2, 0, 0, 1, 3, 4, 0, 1}, 0);

    float v[3] = {1, 1, 1};
    // v counts as a column, so the results are A's row sums. Storing v[0] = 3 before the last row
    // is computed would turn its 5 into 13.
    TransformByMatrix3x3(v, A);
    EXPECT_EQ(v[0], 3.0f);
    EXPECT_EQ(v[1], 4.0f);
    EXPECT_EQ(v[2], 5.0f);
}

TEST(Matrix3Math, InverseAndTheSingularCase)
{
    float inverse[9];
    ASSERT_TRUE(Mat3Inverse(inverse, A));
    float product[9];
    Mat3Product(product, inverse, A);
    ExpectMatrix(product, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 1e-6f);

    // The second row is twice the first, so there is no inverse and the output must stay as it
    // was.
    const float singular[9] = {1, 2, 3, 2, 4, 6, 0, 1, 1};
    float untouched[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(Mat3Inverse(untouched, singular));
    ExpectMatrix(untouched, {7, 7, 7, 7, 7, 7, 7, 7, 7}, 0);
}

TEST(Matrix4Math, AffineProductAndCopy)
{
    const float scaleAndMove[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    const float turnAndMove[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
    float out[16];
    // Here vectors are rows and the move sits in elements 12 to 14: (1, 2, 3) turned is (-2, 1,
    // 3), and adding (10, 0, 0) gives (8, 1, 3).
    Mat4AffineProduct(out, scaleAndMove, turnAndMove);
    const float expected[16] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 8, 1, 3, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
    float copy[16];
    CopyMatrix4x4(copy, out);
    Mat4AffineProduct(out, out, scaleAndMove); // in place
    EXPECT_EQ(copy[12], 8.0f);
    EXPECT_EQ(out[12], 17.0f);
}

TEST(BasisChange, ChangesPointsMatricesAndQuaternions)
{
    // Metres to centimetres with y and z swapped (a mirroring basis).
    const float linear[9] = {100, 0, 0, 0, 0, 100, 0, 100, 0};
    const float inverseLinear[9] = {0.01f, 0, 0, 0, 0, 0.01f, 0, 0.01f, 0};
    const float offset[3] = {1, 2, 3};
    float position[3] = {1, 2, 3};
    // A quarter turn about z, twice unit length: about y in the new basis, mirrored (turning the other way).
    const float root = std::sqrt(0.5f);
    float orientation[4] = {0, 0, 2 * root, 2 * root};
    float scaleShear[9] = {1, 0, 0, 0, 2, 0, 0, 0, 3};
    // The point becomes (100, 300, 200) before the offset is added. The scale is multiplied by
    // both the inverse and the basis, so the factor 100 cancels and only its y and z entries swap.
    TransformComponentsByAffine(offset, linear, inverseLinear, position, orientation, scaleShear);
    EXPECT_FLOAT_EQ(position[0], 101);
    EXPECT_FLOAT_EQ(position[1], 302);
    EXPECT_FLOAT_EQ(position[2], 203);
    ExpectMatrix(scaleShear, {1, 0, 0, 0, 3, 0, 0, 0, 2}, 1e-5f);
    // q and -q are the same rotation, so the sign is settled by w before comparing.
    const float sign = orientation[3] < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(sign * orientation[0], 0, 1e-5f);
    EXPECT_NEAR(sign * orientation[1], -2 * root, 1e-5f);
    EXPECT_NEAR(sign * orientation[2], 0, 1e-5f);
    EXPECT_NEAR(sign * orientation[3], 2 * root, 1e-5f);
}
