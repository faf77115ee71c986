#include "models/sampling/LocalPose.h"

#include "animation/pose/WorldPoseMatrices.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Transform.h"
#include "models/gr2/Gr2TransformConversion.h"
#include "models/gr2/TrackMask.h"
#include "models/sampling/WorldPose.h"
#include "tests/models/gr2/HeroModelFile.h"

#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace anim;

namespace
{
constexpr float PoseTolerance = 1e-4f;

Vector3 BonePosition(const LocalPose& pose, std::int32_t bone)
{
    Transform transform;
    pose.GetBoneTransform(bone, transform);
    return transform.GetPosition();
}

Vector3 WorldBonePosition(const WorldPose& pose, std::int32_t bone)
{
    Matrix4 matrix;
    pose.GetBoneMatrix(bone, matrix);
    return matrix.GetTranslation();
}

// A quarter turn about z.
Quaternion QuarterTurn()
{
    return Quaternion(Sqrt1_2, 0, 0, Sqrt1_2);
}
} // namespace

TEST(LocalPose, StartsAsIdentityAndKeepsWrittenTransforms)
{
    LocalPose pose(3);
    EXPECT_EQ(pose.GetBoneCount(), 3);
    Matrix4 matrix;
    pose.GetBoneMatrix(2, matrix);
    EXPECT_EQ(matrix, Matrix4());

    pose.SetBoneTransform(1, Transform(Vector3(1, 2, 3), QuarterTurn(), Vector3(2, 2, 2)));
    Transform read;
    pose.GetBoneTransform(1, read);
    EXPECT_TRUE(Near(read.GetPosition(), Vector3(1, 2, 3), PoseTolerance));
    EXPECT_TRUE(Near(read.GetScale(), Vector3(2, 2, 2), PoseTolerance));
    EXPECT_TRUE(Near(read.GetRotation(), QuarterTurn(), PoseTolerance));
    pose.GetBoneMatrix(1, matrix);
    // Scaled, turned, then moved.
    EXPECT_TRUE(Near(matrix.TransformPoint(Vector3(1, 0, 0)), Vector3(1, 4, 3), PoseTolerance));

    // A bone outside the pose is neither written nor read.
    pose.SetBoneTransform(3, Transform::FromPosition(Vector3(9, 9, 9)));
    Transform untouched = Transform::FromPosition(Vector3(7, 7, 7));
    pose.GetBoneTransform(-1, untouched);
    EXPECT_TRUE(Near(untouched.GetPosition(), Vector3(7, 7, 7), PoseTolerance));
}

TEST(LocalPose, BlendMaskedWeighsEachBoneByItsMaskWeight)
{
    LocalPose base(2);
    LocalPose other(2);
    other.SetBoneTransform(0, Transform::FromPosition(Vector3(4, 0, 0)));
    other.SetBoneTransform(1, Transform::FromPosition(Vector3(4, 0, 0)));
    auto* secondOnly = new TrackMask(0.0f, 2);
    secondOnly->SetBoneWeight(1, 1.0f);

    base.BlendMasked(other, 0.25f, 0.75f, secondOnly);
    EXPECT_TRUE(Near(BonePosition(base, 0), Vector3(1, 0, 0), PoseTolerance));
    EXPECT_TRUE(Near(BonePosition(base, 1), Vector3(3, 0, 0), PoseTolerance));

    // Without a mask the second weight holds for every bone; equal weights near 1 copy the other pose.
    base.BlendMasked(other, 0.0f, 1.0f, nullptr);
    EXPECT_TRUE(Near(BonePosition(base, 0), Vector3(4, 0, 0), PoseTolerance));
    secondOnly->Release();
}

TEST(LocalPose, InvertAndComposeFollowTheTransformProduct)
{
    LocalPose a(1);
    LocalPose b(1);
    a.SetBoneTransform(0, Transform::FromPosition(Vector3(1, 0, 0)));
    b.SetBoneTransform(0, Transform::FromRotation(QuarterTurn()));

    // Identity o (b o a): a's offset first, then b's turn carries it onto y.
    LocalPose composed(1);
    composed.ComposeWith(a, b);
    EXPECT_TRUE(Near(BonePosition(composed, 0), Vector3(0, 1, 0), PoseTolerance));

    composed.InvertAll();
    composed.ComposeWith(a, b);
    EXPECT_TRUE(Near(BonePosition(composed, 0), Vector3(0, 0, 0), PoseTolerance));
    Transform back;
    composed.GetBoneTransform(0, back);
    EXPECT_NEAR(std::abs(back.GetRotation().w), 1.0f, PoseTolerance);
}

TEST(WorldPose, BuildsWorldAndCompositeMatricesOverTheModelsSkeleton)
{
    HeroModelFile hero;
    ASSERT_TRUE(hero.Loaded());
    const ModelData model = hero.Model();
    auto* world = new WorldPose(HeroModelFile::BoneCount);
    Matrix4 matrix;
    world->GetBoneMatrix(HeroModelFile::Head, matrix);
    EXPECT_EQ(matrix, Matrix4());

    // Head moved along Spine's x, which Spine's quarter turn points up y.
    LocalPose pose(HeroModelFile::BoneCount);
    pose.SetBoneTransform(HeroModelFile::Spine, Transform(Vector3(0, 1, 0), QuarterTurn(), Vector3(1, 1, 1)));
    pose.SetBoneTransform(HeroModelFile::Head, Transform::FromPosition(Vector3(2, 0, 0)));
    world->BuildWorldOnly(model, pose);
    EXPECT_TRUE(Near(WorldBonePosition(*world, HeroModelFile::Head), Vector3(0, 3, 0), PoseTolerance));

    // Composites undo the bind pose before the world matrix: Head's rest sits 2 up y, so a world matrix
    // that puts Head 3 up y takes a vertex at the rest head there.
    world->SetBoneMatrix(HeroModelFile::Head, Matrix4::Translation(Vector3(0, 3, 0)));
    world->BuildComposites(model);
    Matrix4 composite;
    Gr2Conversion::MatrixFromGr2(CompositeMatrixOfBone(world->GetGr2Pose(), HeroModelFile::Head), composite);
    EXPECT_TRUE(Near(composite.TransformPoint(Vector3(0, 2, 0)), Vector3(0, 3, 0), PoseTolerance));

    world->Build(model, pose);
    EXPECT_TRUE(Near(WorldBonePosition(*world, HeroModelFile::Head), Vector3(0, 3, 0), PoseTolerance));

    world->AddReference();
    EXPECT_EQ(world->GetReferenceCount(), 2);
    world->Release();
    world->Release();
}
