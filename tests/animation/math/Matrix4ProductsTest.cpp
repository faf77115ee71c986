/*
 * Checks that the scalar and SSE routines for 4x4 products agree with hand-made results and with
 * each other, and that the public product functions use the table chosen for the processor. Each
 * table holds an affine, a 3x4 affine and a full product, called through function pointers. Fixed
 * matrices are compared exactly, random ones within rounding. The affine inverse is checked last,
 * on the same left matrix.
 */
#include "animation/math/Matrix4Math.h"
#include "animation/math/Matrix4Products.h"
#include "platform/cpu/ProcessorFeatures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace anim;

namespace
{
// Left4: a quarter turn about z with a scale of 2 and a move, and a general affine matrix whose column 3 is
// not quite (0, 0, 0, 1), which the affine products must force.
const float Left4[16] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
const float Right4[16] = {1, 2, 3, 0.5f, -1, 0.5f, 2, -0.5f, 0.25f, 4, -3, 2, 7, -8, 9, 3};

// Products of Left4 and Right4, worked out by hand.
const std::vector<float> AffineAB = {-2, 1, 4, 0, -2, -4, -6, 0, 0.5f, 8, -6, 0, 6.75f, 7, 7, 1};
// The transpose of AffineAB without its constant column, as three rows of four, so the move (6.75,
// 7, 7) ends the rows.
const std::vector<float> Affine3x4AB = {-2, -2, 0.5f, 6.75f, 1, -4, 8, 7, 4, -6, -6, 7};
// Column 3 is kept as computed: its last element is 1 * 0.5 + 2 * -0.5 + 3 * 2 + 3 = 8.5, where
// the affine product puts 1. All these values are exact in floats, so a routine that adds in
// another order still matches.
const std::vector<float> FullAB = {-2, 1, 4, -1, -2, -4, -6, -1, 0.5f, 8, -6, 4, 6.75f, 7, 7, 8.5f};

struct Path
{
    std::string name;
    Matrix4ProductRoutines routines;
};

// Every routine table this processor family has, called directly.
std::vector<Path> Paths()
{
    std::vector<Path> paths = {{"scalar", ScalarMatrix4Products()}};
    if (SseMatrix4Products() != nullptr)
        paths.push_back({"sse", *SseMatrix4Products()});
    return paths;
}

std::vector<float> Run(Matrix4ProductRoutine routine, std::size_t size)
{
    // No expected product contains -99, so an element left unwritten shows up. The buffer has 16
    // floats for each routine, and resize then keeps those to compare.
    std::vector<float> out(16, -99.0f);
    routine(out.data(), Left4, Right4);
    out.resize(size);
    return out;
}

void ExpectProducts(const Matrix4ProductRoutines& routines)
{
    EXPECT_EQ(Run(routines.affine, 16), AffineAB);
    EXPECT_EQ(Run(routines.affine3x4, 12), Affine3x4AB);
    EXPECT_EQ(Run(routines.full, 16), FullAB);
}

TEST(Matrix4Products, EveryRoutineGivesTheSameProducts)
{
    for (const Path& path : Paths())
    {
        SCOPED_TRACE(path.name);
        ExpectProducts(path.routines);
        // In place, with the output being either input.
        float left[16];
        CopyMatrix4x4(left, Left4);
        path.routines.full(left, left, Right4);
        EXPECT_EQ(std::vector<float>(left, left + 16), FullAB);
        float right[16];
        CopyMatrix4x4(right, Right4);
        // Row 1 of the result still needs row 0 of the right matrix, so a routine that stored row
        // 0 before loading that input would spoil the rows after it.
        path.routines.affine(right, Left4, right);
        EXPECT_EQ(std::vector<float>(right, right + 16), AffineAB);
    }
}

TEST(Matrix4Products, TheDispatchedProductsRunTheProcessorsRoutines)
{
    const Matrix4ProductRoutines* sse = SseMatrix4Products();
    // The SSE table is expected only if the processor has SSE and the table exists; otherwise the
    // scalar one is. Comparing the pointers shows which was chosen, which equal products could
    // not.
    const Matrix4ProductRoutines& expected = ProcessorHasSse() && sse != nullptr ? *sse : ScalarMatrix4Products();
    EXPECT_EQ(CurrentMatrix4Products().affine, expected.affine);
    EXPECT_EQ(CurrentMatrix4Products().affine3x4, expected.affine3x4);
    EXPECT_EQ(CurrentMatrix4Products().full, expected.full);
    float out[16];
    Mat4AffineProduct(out, Left4, Right4);
    EXPECT_EQ(std::vector<float>(out, out + 16), AffineAB);
    Mat4AffineProduct3x4(out, Left4, Right4);
    // Only 12 floats are compared, since the last four may still hold the previous product.
    EXPECT_EQ(std::vector<float>(out, out + 12), Affine3x4AB);
    Mat4Product(out, Left4, Right4);
    EXPECT_EQ(std::vector<float>(out, out + 16), FullAB);
}

TEST(Matrix4Products, RandomMatricesAgreeAcrossRoutinesWithinRounding)
{
    const Matrix4ProductRoutines* sse = SseMatrix4Products();
    if (sse == nullptr)
        GTEST_SKIP() << "no vector routines on this processor";
    // The fixed seed gives the same matrices on each run, so a failure can be repeated.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 214013u + 2531011u;
        // Keeps 15 bits, 0 to 32767, and maps them to values from -4 to just under 4. The first
        // state is 2644521496, whose bits give 7584, and 7584 / 4096 - 4 = -2.1484375.
        return static_cast<float>((state >> 16) & 0x7FFF) / 4096.0f - 4.0f;
    };
    const Matrix4ProductRoutines& scalar = ScalarMatrix4Products();
    for (int round = 0; round < 200; ++round)
    {
        float a[16];
        float b[16];
        for (int i = 0; i < 16; ++i)
        {
            a[i] = next();
            b[i] = next();
        }
        const Matrix4ProductRoutine pairs[][2] = {
            {scalar.affine, sse->affine}, {scalar.affine3x4, sse->affine3x4}, {scalar.full, sse->full}};
        for (const auto& pair : pairs)
        {
            // The 3x4 products fill 12 floats; starting both buffers at zero lets the loop compare
            // all 16.
            float expected[16] = {};
            float actual[16] = {};
            pair[0](expected, a, b);
            pair[1](actual, a, b);
            for (int i = 0; i < 16; ++i)
                EXPECT_NEAR(actual[i], expected[i], 1e-5f) << round << "," << i;
        }
    }
}

TEST(Matrix4Math, AffineInverseUndoesTheMatrix)
{
    float inverse[16];
    ASSERT_TRUE(Mat4AffineInverse(inverse, Left4));
    float product[16];
    Mat4AffineProduct(product, Left4, inverse);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product[i], identity[i], 1e-6f) << i;
    EXPECT_FLOAT_EQ(inverse[12], -1.0f) << "-(1, 2, 3) through the inverse quarter turn, halved";
    EXPECT_FLOAT_EQ(inverse[13], 0.5f);
    EXPECT_FLOAT_EQ(inverse[14], -1.5f);

    // The second row of the 3x3 part is zero, so the matrix cannot be inverted and the output must
    // keep its sevens.
    const float flat[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 5, 5, 5, 1};
    float untouched[16] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(Mat4AffineInverse(untouched, flat));
    EXPECT_EQ(untouched[0], 7.0f);
}
} // namespace
