/*
 * Builds matrices from transforms and checks that they move points as the transforms do. The
 * matrices work on row vectors, with the translation in the fourth row, so products are written in
 * the opposite order to transform products. The later tests cover how the 4x4 and 3x3 forms treat
 * a clear scale-shear flag, and the row stride of the 3x3 form.
 */
#include "animation/math/Matrix4Math.h"
#include "animation/transform/TransformComposition.h"
#include "animation/transform/TransformMatrices.h"
#include "tests/animation/transform/TransformReference.h"

#include <gtest/gtest.h>

using namespace anim;

using namespace transform_reference;

namespace
{
// The row vector (x, y, z, 1) times the 4x4 matrix.
Point TimesMatrix(Point v, const float* m)
{
    return {v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12], v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13],
            v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14]};
}
} // namespace

TEST(TransformMatrices, TheCompositeMatrixMapsRowVectorsAsTheTransformDoes)
{
    std::mt19937 random(4);
    for (int round = 0; round < 10; ++round)
    {
        const gr2_transform t = RandomTransform(random);
        float matrix[16];
        BuildTransformMatrix(t, matrix);
        // TimesMatrix does not read the fourth column, so a wrong value there would go unnoticed
        // by the point checks below.
        EXPECT_EQ(matrix[3], 0.0f);
        EXPECT_EQ(matrix[7], 0.0f);
        EXPECT_EQ(matrix[11], 0.0f);
        EXPECT_EQ(matrix[15], 1.0f);
        for (const Point& v : SamplePoints)
            EXPECT_LT(Distance(TimesMatrix(v, matrix), Apply(t, v)), 1e-4);

        // Composing matrices (the right operand's matrix first for row vectors) matches composing transforms.
        const gr2_transform other = RandomTransform(random);
        gr2_transform product;
        MultiplyTransforms(product, t, other);
        float otherMatrix[16], matrixProduct[16], productMatrix[16];
        BuildTransformMatrix(other, otherMatrix);
        // The transform product applies other first, and a row vector meets the leftmost matrix
        // first, so otherMatrix goes on the left.
        Mat4AffineProduct(matrixProduct, otherMatrix, matrix);
        BuildTransformMatrix(product, productMatrix);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(matrixProduct[i], productMatrix[i], 2e-4f) << i;
    }
}

TEST(TransformMatrices, AClearScaleShearFlagSkipsTheScaleShearButNotThePosition)
{
    gr2_transform t = IdentityTransform;
    t.Flags = 0;
    t.ScaleShear[0] = 5;
    t.Position[1] = 7;
    float matrix[16];
    BuildTransformMatrix(t, matrix);
    // The 7 appears at index 12 + 1, the y entry of the translation row, while the stored scale of
    // 5 must not appear at index 0.
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 7, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(matrix[i], expected[i]) << i;

    // Nothing but the flag changes, so the same stored 5 now has to come through.
    t.Flags = HasScaleShear;
    BuildTransformMatrix(t, matrix);
    EXPECT_EQ(matrix[0], 5.0f);
}

TEST(TransformMatrices, TheThreeByThreeFormWritesRowsAtTheStrideAndAlwaysScales)
{
    gr2_transform t = IdentityTransform;
    const float root = std::sqrt(0.5f);
    t.Orientation[2] = root; // a quarter turn about z
    t.Orientation[3] = root;
    t.ScaleShear[0] = 2; // flag clear, used all the same
    // Three rows at stride 5 end at index 2 * 5 + 2 = 12, so index 13 is one past the last value
    // written.
    float out[14];
    // The filler can't be mistaken for a matrix entry of this test, so a write into the gap after
    // a row is noticed.
    std::fill(std::begin(out), std::end(out), -9.0f);
    BuildTransformMatrix3x3(t, 5, out);
    // R * S maps x to 2y and y to -x; row k holds the image of axis k.
    const float rows[3][3] = {{0, 2, 0}, {-1, 0, 0}, {0, 0, 1}};
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(out[row * 5 + column], rows[row][column], 1e-6f) << row << "," << column;
        if (row < 2)
        {
            EXPECT_EQ(out[row * 5 + 3], -9.0f);
        }
    }
    EXPECT_EQ(out[13], -9.0f);
}
