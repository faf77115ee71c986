/*
 * Checks that a 3x3 matrix splits into a rotation times a stretch, in that order, by known splits
 * and by multiplying the factors back together. The return value tells whether the decomposition
 * converged, which a singular matrix does not.
 */
#include "animation/math/Matrix3Math.h"
#include "animation/math/PolarDecomposition.h"

#include <gtest/gtest.h>

#include <vector>

using namespace anim;

namespace
{
constexpr float PolarTolerance = 0.00001f;

std::vector<float> Matrix3Floats(const float* m)
{
    return std::vector<float>(m, m + 9);
}

void ExpectMatrix3Near(const float* actual, const std::vector<float>& expected, float tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
}

TEST(PolarDecomposition, SplitsIntoRotationAndStretch)
{
    struct Case
    {
        const char* name;
        std::vector<float> matrix;
        std::vector<float> rotation;
        std::vector<float> stretch;
    };
    // The rotation must have determinant +1. The mirror has -1, so it becomes a half turn about y,
    // diag(-1, 1, -1), times the stretch diag(1, 1, -1). In the last case the order shows: with
    // the stretch on the left it would be diag(1, 2, 1).
    const Case cases[] = {
        {"pure scale", {2, 0, 0, 0, 3, 0, 0, 0, 4}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {2, 0, 0, 0, 3, 0, 0, 0, 4}},
        {"mirror stays in the stretch", {-1, 0, 0, 0, 1, 0, 0, 0, 1}, {-1, 0, 0, 0, 1, 0, 0, 0, -1},
         {1, 0, 0, 0, 1, 0, 0, 0, -1}},
        // A quarter turn about z after a stretch of 2 along x.
        {"turned stretch", {0, -1, 0, 2, 0, 0, 0, 0, 1}, {0, -1, 0, 1, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float rotation[9];
        float stretch[9];
        EXPECT_TRUE(PolarDecomposition(c.matrix.data(), PolarTolerance, rotation, stretch));
        ExpectMatrix3Near(rotation, c.rotation, 1e-6f);
        ExpectMatrix3Near(stretch, c.stretch, 1e-6f);
    }
}

TEST(PolarDecomposition, ASheardMatrixConvergesToAnOrthonormalFactor)
{
    float matrix[9] = {1, 0.5f, 0, 0.2f, 1, 0.3f, 0, 0, 2};
    float rotation[9];
    float stretch[9];
    ASSERT_TRUE(PolarDecomposition(matrix, PolarTolerance, rotation, stretch));
    float orthogonality[9];
    // A rotation's transpose is its inverse, so this product must be the identity.
    Mat3TransposedProduct(orthogonality, rotation, rotation);
    ExpectMatrix3Near(orthogonality, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 1e-5f);
    float product[9];
    Mat3Product(product, rotation, stretch);
    ExpectMatrix3Near(product, Matrix3Floats(matrix), 1e-5f);

    // The outputs may be the input.
    PolarDecomposition(matrix, PolarTolerance, matrix, stretch);
    // Tolerance 0: working in place must give the very same floats. This step comes last because
    // it overwrites the matrix the earlier checks need.
    ExpectMatrix3Near(matrix, Matrix3Floats(rotation), 0);
}

TEST(PolarDecomposition, ASingularMatrixDoesNotConverge)
{
    const float flat[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    float rotation[9];
    float stretch[9];
    // On failure the rotation output holds the input matrix; the stretch is not checked.
    EXPECT_FALSE(PolarDecomposition(flat, PolarTolerance, rotation, stretch));
    ExpectMatrix3Near(rotation, Matrix3Floats(flat), 0);
}
} // namespace
