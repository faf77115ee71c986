#include "models/gr2/ModelData.h"

#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "models/gr2/AnimationData.h"
#include "tests/models/gr2/HeroModelFile.h"

#include <gtest/gtest.h>

namespace
{
constexpr float ModelQueryTolerance = 1e-5f;

void ExpectVectorNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, ModelQueryTolerance);
    EXPECT_NEAR(actual.y, expected.y, ModelQueryTolerance);
    EXPECT_NEAR(actual.z, expected.z, ModelQueryTolerance);
}

class ModelDataTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_hero.Loaded()); }

    HeroModelFile m_hero;
};
} // namespace

TEST_F(ModelDataTest, BonesAreFoundByTheirExactNameWithParents)
{
    const ModelData hero = m_hero.Model();
    EXPECT_STREQ(hero.GetName(), "Hero");
    EXPECT_EQ(hero.GetBoneCount(), HeroModelFile::BoneCount);
    EXPECT_EQ(hero.FindBoneIndex("Head"), HeroModelFile::Head);
    EXPECT_EQ(hero.FindBoneIndex("head"), -1);
    EXPECT_EQ(hero.FindBoneIndex("Neck"), -1);
    EXPECT_STREQ(hero.GetBoneName(HeroModelFile::Spine), "Spine");
    EXPECT_EQ(hero.GetBoneParent(HeroModelFile::Root), -1);
    EXPECT_EQ(hero.GetBoneParent(HeroModelFile::Head), HeroModelFile::Spine);
}

TEST_F(ModelDataTest, RestMatricesComposeUpTheParentChain)
{
    const ModelData hero = m_hero.Model();
    Matrix4 local;
    hero.GetBoneLocalRestMatrix(HeroModelFile::Head, local);
    ExpectVectorNear(local.GetTranslation(), Vector3(1, 0, 0));

    // Spine's quarter turn about z carries Head's offset along x onto y.
    Matrix4 world;
    hero.GetBoneWorldRestMatrix(HeroModelFile::Head, world);
    ExpectVectorNear(world.GetTranslation(), Vector3(0, 2, 0));
    ExpectVectorNear(world.TransformPoint(Vector3(1, 0, 0)), Vector3(0, 3, 0));
}

TEST_F(ModelDataTest, InitialPlacementReadsAsTransformAndMatrix)
{
    const ModelData hero = m_hero.Model();
    Transform placement;
    hero.GetInitialPlacement(placement);
    ExpectVectorNear(placement.GetPosition(), Vector3(0, 0, 2));
    Matrix4 matrix;
    hero.GetInitialPlacementMatrix(matrix);
    ExpectVectorNear(matrix.TransformPoint(Vector3(1, 0, 0)), Vector3(1, 0, 2));
}

TEST_F(ModelDataTest, MeshBoundsComeFromTheBoneBindingsBoxesInRestPose)
{
    const ModelData hero = m_hero.Model();
    ASSERT_EQ(hero.GetMeshCount(), 2);
    const MeshData body = hero.GetMesh(0);
    EXPECT_STREQ(body->Name, "Body");
    EXPECT_EQ(body.GetFile(), m_hero.File());

    // Spine's box (0..2, 0..1, 0..1) turned a quarter about z, moved 1 up y and placed 2 up z; the binding
    // to a bone the skeleton lacks adds nothing.
    const AxisAlignedBox bounds = hero.ComputeMeshBounds(body);
    ExpectVectorNear(bounds.GetMinimum(), Vector3(-1, 1, 2));
    ExpectVectorNear(bounds.GetMaximum(), Vector3(0, 3, 3));

    EXPECT_TRUE(hero.ComputeMeshBounds(hero.GetMesh(1)).IsEmpty());
}

TEST_F(ModelDataTest, AnimationsAnswerTimingAndTrackGroups)
{
    const ModelData hero = m_hero.Model();
    const AnimationData slide = m_hero.Animation("Slide");
    EXPECT_FLOAT_EQ(slide.GetDuration(), HeroModelFile::SlideSeconds);
    EXPECT_EQ(slide.GetTrackGroupCount(), 1);
    // The track group "hero" is the model's in any letter case, but found by name only exactly.
    EXPECT_TRUE(slide.HasTrackGroupFor(hero));
    EXPECT_EQ(slide.FindTrackGroup("hero"), 0);
    EXPECT_EQ(slide.FindTrackGroup("Hero"), -1);
    const TrackGroupData group = slide.GetTrackGroup(0);
    EXPECT_STREQ(group.GetName(), "hero");
    EXPECT_EQ(group.GetFile(), m_hero.File());

    const AnimationData other = m_hero.Animation("Other");
    EXPECT_FALSE(other.HasTrackGroupFor(hero));
    EXPECT_EQ(other.FindTrackGroup("Villain"), 0);
}
