/*
 * Checks the queries of a model and its animations against a small hero file with known bones,
 * placement, meshes and track groups. Every test starts from the file loaded by the fixture and
 * takes the model as a handle from it. The rest pose tests build on each other: bone matrices come
 * first, then the model's placement, then mesh bounds that combine both.
 */
#include "models/gr2/ModelData.h"

#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "models/gr2/AnimationData.h"
#include "tests/models/gr2/HeroModelFile.h"

#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

namespace
{
constexpr float ModelQueryTolerance = 1e-5f;

class ModelDataTest : public testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test queries a file that was not
    // loaded.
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
    // The local matrix is relative to the parent Spine, so it shows the offset before any turn.
    hero.GetBoneLocalRestMatrix(HeroModelFile::Head, local);
    EXPECT_TRUE(Near(local.GetTranslation(), Vector3(1, 0, 0), ModelQueryTolerance));

    // Spine's quarter turn about z carries Head's offset along x onto y.
    Matrix4 world;
    hero.GetBoneWorldRestMatrix(HeroModelFile::Head, world);
    EXPECT_TRUE(Near(world.GetTranslation(), Vector3(0, 2, 0), ModelQueryTolerance));
    // The point turns from (1, 0, 0) to (0, 1, 0) and is moved by Head's (0, 2, 0), giving (0, 3,
    // 0). z stays 0, so the model's placement of 2 up z is not part of this matrix.
    EXPECT_TRUE(Near(world.TransformPoint(Vector3(1, 0, 0)), Vector3(0, 3, 0), ModelQueryTolerance));
}

TEST_F(ModelDataTest, InitialPlacementReadsAsTransformAndMatrix)
{
    const ModelData hero = m_hero.Model();
    Transform placement;
    hero.GetInitialPlacement(placement);
    EXPECT_TRUE(Near(placement.GetPosition(), Vector3(0, 0, 2), ModelQueryTolerance));
    Matrix4 matrix;
    hero.GetInitialPlacementMatrix(matrix);
    EXPECT_TRUE(Near(matrix.TransformPoint(Vector3(1, 0, 0)), Vector3(1, 0, 2), ModelQueryTolerance));
}

TEST_F(ModelDataTest, MeshBoundsComeFromTheBoneBindingsBoxesInRestPose)
{
    const ModelData hero = m_hero.Model();
    ASSERT_EQ(hero.GetMeshCount(), 2);
    // The handle refers to the same file as the model, and its arrow reaches the raw mesh record.
    const MeshData body = hero.GetMesh(0);
    EXPECT_STREQ(body->Name, "Body");
    EXPECT_EQ(body.GetFile(), m_hero.File());

    // Spine's box (0..2, 0..1, 0..1) turned a quarter about z, moved 1 up y and placed 2 up z; the binding
    // to a bone the skeleton lacks adds nothing.
    const AxisAlignedBox bounds = hero.ComputeMeshBounds(body);
    EXPECT_TRUE(Near(bounds.GetMinimum(), Vector3(-1, 1, 2), ModelQueryTolerance));
    // The quarter turn takes (x, y) to (-y, x): x becomes -1..0 and y 0..2. Moving 1 up y gives
    // 1..3, and the placement lifts z from 0..1 to 2..3.
    EXPECT_TRUE(Near(bounds.GetMaximum(), Vector3(0, 3, 3), ModelQueryTolerance));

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

    // This animation's track group carries another model's name, so it can be found by name but
    // does not serve the hero.
    const AnimationData other = m_hero.Animation("Other");
    EXPECT_FALSE(other.HasTrackGroupFor(hero));
    EXPECT_EQ(other.FindTrackGroup("Villain"), 0);
}
