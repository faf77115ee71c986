#include "animation/api/Gr2TransformCurveApi.h"

#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/TransformRecord.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace anim;
using namespace modelfile;

namespace
{
// A rotation of 90 degrees about z, a non-uniform scale-shear and a position, with every flag set.
gr2_transform SampleTransform()
{
    gr2_transform transform = IdentityTransform;
    const float position[3] = {1, 2, 3};
    const float orientation[4] = {0, 0, 0.70710677f, 0.70710677f};
    const float scaleShear[9] = {2, 0.5f, 0, 0, 3, 0, 0, 0, 4};
    SetFullTransform(transform, position, orientation, scaleShear);
    return transform;
}

void ExpectNear(const float* actual, const float* expected, int count)
{
    for (int index = 0; index < count; ++index)
        EXPECT_NEAR(actual[index], expected[index], 1e-5f) << index;
}
} // namespace

// The entries with a body of their own: each against the operation it is made of.
TEST(Gr2TransformCurveApi, OwnBodiesAgreeWithTheOperationsTheyAreMadeOf)
{
    const gr2_transform transform = SampleTransform();
    EXPECT_NEAR(Gr2Api::TransformScaleShearDeterminant(transform), 24.0f, 1e-5f);

    // Multiplying by the transposed scale-shear after the conjugate rotation undoes the forward direction
    // for an orthonormal linear part.
    gr2_transform rotation = IdentityTransform;
    const float orientation[4] = {0, 0.6f, 0, 0.8f};
    SetTransform(rotation, IdentityTransform.Position, orientation, IdentityTransform.ScaleShear);
    float v[3] = {1, -2, 0.5f};
    const float original[3] = {1, -2, 0.5f};
    TransformVectorInPlace(v, rotation);
    Gr2Api::TransformVectorByTranspose(v, rotation);
    ExpectNear(v, original, 3);

    float out[3] = {};
    float expected[3] = {1, -2, 0.5f};
    Gr2Api::TransformPointOut(out, original, transform);
    TransformPoint(expected, transform);
    ExpectNear(out, expected, 3);

    float matrix[16];
    float rows[12];
    BuildTransformMatrix(transform, matrix);
    Gr2Api::BuildTransformRows4x3(transform, rows);
    for (int row = 0; row < 4; ++row)
        ExpectNear(rows + 3 * row, matrix + 4 * row, 3);

    gr2_transform blended{};
    gr2_transform reference{};
    Gr2Api::LinearBlendTransform(blended, IdentityTransform, transform, 0.25f);
    ::LinearBlendTransform(reference, IdentityTransform, 0.25f, transform);
    EXPECT_EQ(std::memcmp(&blended, &reference, sizeof(blended)), 0);
    // Around a reference only the factor moves as well: the reference stays after the two transforms.
    gr2_transform flipped = transform;
    for (float& component : flipped.Orientation)
        component = -component;
    Gr2Api::LinearBlendTransformAroundReference(blended, IdentityTransform, flipped, transform, 0.25f);
    ::LinearBlendTransformAroundReference(reference, IdentityTransform, 0.25f, flipped, transform);
    EXPECT_EQ(std::memcmp(&blended, &reference, sizeof(blended)), 0);

    TreeBuilder tree;
    unsigned char* bone = tree.Add(BoneType);
    tree.SetBytes(bone, BoneType, "Transform", &transform, sizeof(transform));
    float boneMatrix[16];
    Gr2Api::BuildBoneTransformMatrix(bone, boneMatrix);
    EXPECT_EQ(std::memcmp(boneMatrix, matrix, sizeof(matrix)), 0);

    gr2_transform cleared = transform;
    Gr2Api::ClearTransform(cleared);
    const gr2_transform zero{};
    EXPECT_EQ(std::memcmp(&cleared, &zero, sizeof(zero)), 0);
}
