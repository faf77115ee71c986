/*
 * Checks the product, inverse and construction of transforms against a double-precision reference
 * that applies them to sample points. Products must put the right operand first in effect, and the
 * in-place forms must agree bit for bit with those that write a separate result. The last test
 * covers how the part flags are derived from the stored values.
 */
#include "animation/transform/TransformComposition.h"
#include "animation/transform/TransformParts.h"
#include "tests/animation/transform/TransformReference.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace anim;

using namespace transform_reference;

namespace
{
// Flags must be equal whatever the tolerance, so callers first set or clear those they do not want
// compared. A tolerance of 0 demands equal numbers, and orientations that differ in sign count as
// different.
void ExpectSameTransform(const gr2_transform& actual, const gr2_transform& expected, float tolerance)
{
    EXPECT_EQ(actual.Flags, expected.Flags);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual.Position[i], expected.Position[i], tolerance) << "position " << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual.Orientation[i], expected.Orientation[i], tolerance) << "orientation " << i;
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual.ScaleShear[i], expected.ScaleShear[i], tolerance) << "scale-shear " << i;
}

Point ToPoint(const float* v)
{
    return {v[0], v[1], v[2]};
}
} // namespace

TEST(TransformComposition, TheIdentityOnEitherSideKeepsTheValuesAndOrsTheFlags)
{
    // A fixed seed gives the same transforms on every run of a build, so a failure can be
    // repeated.
    std::mt19937 random(1);
    // Flag values 0 to 7 run through the combinations of three bits. The random values stay in
    // place under clear flags and must still come through the product.
    for (std::uint32_t flags = 0; flags < 8; ++flags)
    {
        gr2_transform t = RandomTransform(random);
        t.Flags = flags;
        gr2_transform identity = IdentityTransform;
        identity.Flags = HasScaleShear;
        gr2_transform out;
        MultiplyTransforms(out, t, identity);
        // The product carries the flags of both operands, so the expected transform takes over the
        // one set on the identity.
        t.Flags |= HasScaleShear;
        ExpectSameTransform(out, t, 0.0f);
        MultiplyTransforms(out, identity, t);
        // With the identity on the left rounding is allowed, while on the right the values must
        // come out unchanged.
        ExpectSameTransform(out, t, 2e-6f);
    }
}

TEST(TransformComposition, AppliesTheRightOperandFirstAsTheReferenceDoes)
{
    std::mt19937 random(2);
    for (int round = 0; round < 20; ++round)
    {
        const gr2_transform a = RandomTransform(random);
        const gr2_transform b = RandomTransform(random);
        gr2_transform product;
        MultiplyTransforms(product, a, b);
        gr2_transform pre = b;
        // PreMultiplyTransform puts its second argument on the left and PostMultiplyTransform puts
        // it on the right, so both must equal a times b.
        PreMultiplyTransform(pre, a);
        gr2_transform post = a;
        PostMultiplyTransform(post, b);
        EXPECT_EQ(std::memcmp(&pre, &product, sizeof(product)), 0);
        EXPECT_EQ(std::memcmp(&post, &product, sizeof(product)), 0);
        for (const Point& v : SamplePoints)
        {
            float point[3] = {float(v.x), float(v.y), float(v.z)};
            TransformPoint(point, product);
            // The reference applies b and then a in doubles, which fixes the order: swapping the
            // operands would move the point elsewhere.
            EXPECT_LT(Distance(ToPoint(point), Apply(a, Apply(b, v))), 2e-4);

            float vector[3] = {float(v.x), float(v.y), float(v.z)};
            // A vector is a direction, so it is turned and scaled but not moved; the reference is
            // told to leave the position out.
            TransformVectorInPlace(vector, b);
            EXPECT_LT(Distance(ToPoint(vector), Apply(b, v, false)), 2e-5);
        }
    }
}

TEST(TransformComposition, AnInverseUndoesItsTransform)
{
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round)
    {
        const gr2_transform t = RandomTransform(random);
        gr2_transform inverse;
        InvertTransform(inverse, t);
        gr2_transform inPlace = t;
        // Input and output are the same object here, so a value overwritten before its last read
        // would change the result.
        InvertTransform(inPlace, inPlace);
        EXPECT_EQ(std::memcmp(&inPlace, &inverse, sizeof(inverse)), 0);

        gr2_transform product;
        MultiplyTransforms(product, inverse, t);
        // The product still has flags from its operands although its values are nearly identity.
        // They are cleared because the comparison requires equal flags.
        product.Flags = 0;
        ExpectSameTransform(product, IdentityTransform, 5e-5f);
        for (const Point& v : SamplePoints)
            EXPECT_LT(Distance(Apply(inverse, Apply(t, v)), v), 1e-4);
    }

    gr2_transform identity;
    // SetFullTransform sets all the flags even for identity values. The inverse must work its
    // flags out from the values, so they end at 0.
    SetFullTransform(identity, IdentityTransform.Position, IdentityTransform.Orientation, IdentityTransform.ScaleShear);
    ASSERT_EQ(identity.Flags, HasAllTransformParts);
    InvertTransform(identity, identity);
    EXPECT_EQ(identity.Flags, 0u);
}

TEST(TransformComposition, ASingularScaleShearInvertsRotationAndPositionOnly)
{
    const float halfRoot = std::sqrt(0.5f);
    const float position[3] = {1, 2, 3};
    const float quarterTurnAboutZ[4] = {0, 0, halfRoot, halfRoot};
    // The zero row removes z, so this matrix has no inverse; the result is expected to hold the
    // unit matrix with its flag clear.
    const float flattened[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    gr2_transform t;
    SetTransform(t, position, quarterTurnAboutZ, flattened);

    gr2_transform inverse;
    InvertTransform(inverse, t);
    gr2_transform expected = IdentityTransform;
    expected.Flags = HasPosition | HasOrientation;
    // The quarter turn takes (x, y, z) to (-y, x, z), so its inverse takes it to (y, -x, z).
    // Applied to the negated position (-1, -2, -3) this gives (-2, 1, -3).
    const float backPosition[3] = {-2, 1, -3};
    const float backOrientation[4] = {0, 0, -halfRoot, halfRoot};
    std::memcpy(expected.Position, backPosition, sizeof(backPosition));
    std::memcpy(expected.Orientation, backOrientation, sizeof(backOrientation));
    ExpectSameTransform(inverse, expected, 1e-6f);
}

TEST(TransformParts, FlagsAreClearedOnlyStrictlyWithinTolerance)
{
    // The position labels give the sum of the components: 0.0005 + 0.0004 = 0.0009 leaves the flag
    // clear, 0.0006 + 0.0005 = 0.0011 sets it, although no single component reaches 0.001. An
    // orientation of (0, 0, 0, -1) turns nothing but is flagged, since values are compared and not
    // rotations.
    const struct
    {
        const char* part;
        float position[3];
        float orientation[4];
        float scaleShearDelta; // added to entry 0 of the unit matrix
        std::uint32_t flags;
    } cases[] = {
        {"position 0.0009", {0.0005f, 0.0004f, 0}, {0, 0, 0, 1}, 0, 0},
        {"position 0.0011", {0.0006f, 0.0005f, 0}, {0, 0, 0, 1}, 0, HasPosition},
        {"orientation 0.00005", {0, 0, 0}, {0.00005f, 0, 0, 1}, 0, 0},
        {"orientation 0.0002", {0, 0, 0}, {0.0002f, 0, 0, 1}, 0, HasOrientation},
        {"orientation -1", {0, 0, 0}, {0, 0, 0, -1}, 0, HasOrientation},
        {"scale-shear 0.0009", {0, 0, 0}, {0, 0, 0, 1}, 0.0009f, 0},
        {"scale-shear 0.0011", {0, 0, 0}, {0, 0, 0, 1}, 0.0011f, HasScaleShear},
        {"all", {0, 0, 2}, {0, 1, 0, 0}, 1, HasAllTransformParts},
    };
    for (const auto& row : cases)
    {
        float scaleShear[9] = {1 + row.scaleShearDelta, 0, 0, 0, 1, 0, 0, 0, 1};
        gr2_transform t;
        SetFullTransform(t, row.position, row.orientation, scaleShear);
        EXPECT_EQ(t.Flags, HasAllTransformParts) << row.part;
        // The same values go through both setters: the full one flags all parts unconditionally,
        // this one flags those that differ enough from identity.
        SetTransform(t, row.position, row.orientation, scaleShear);
        EXPECT_EQ(t.Flags, row.flags) << row.part;
        // The value is stored even where its flag stays clear.
        EXPECT_EQ(t.Orientation[3], row.orientation[3]) << row.part;
    }
}
