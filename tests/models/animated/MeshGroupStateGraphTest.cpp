/*
 * Runs a MeshGroupStateGraph on the stage's state graph and checks that its pose reaches the
 * meshes. The graph data is loaded once per test and held by the fixture, while each group samples
 * it for one model and one named animation set. Update moves the sampler's time and deforms the
 * meshes, and world pose and cache may be shared between groups by reference count.
 */
#include "models/animated/MeshGroupStateGraph.h"

#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"
#include "models/sampling/PoseCache.h"
#include "models/sampling/WorldPose.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/VertexBuffer.h"
#include "tests/foundation/math/MathExpectations.h"
#include "tests/models/animated/StageModelFile.h"

#include <gtest/gtest.h>

namespace
{
constexpr float StateGraphGroupTolerance = 1e-4f;

class MeshGroupStateGraphTest : public StageModelFile
{
protected:
    // A fatal failure here makes gtest skip the test body but still call TearDown, which is why
    // that one checks for null.
    void SetUp() override
    {
        StageModelFile::SetUp();
        m_data = LoadGraph();
        ASSERT_NE(m_data, nullptr);
    }
    void TearDown() override
    {
        if (m_data != nullptr)
            m_data->Release();
    }

    // Holds the one reference that LoadGraph hands over.
    StateGraphData* m_data = nullptr;
};
} // namespace

TEST_F(MeshGroupStateGraphTest, UpdateRunsTheGraphAndTheMeshesFollowItsPose)
{
    auto* marionette = new MeshGroupStateGraph(*m_data, Marionette(), nullptr, nullptr, nullptr, "Base");
    MeshGroup& group = *marionette->GetMeshGroup();
    ASSERT_EQ(group.GetMeshCount(), 2u);
    ASSERT_EQ(marionette->GetBindings().GetCount(), 2);

    marionette->Update(0.5f);
    EXPECT_FLOAT_EQ(marionette->GetSampler().GetTime(), 0.5f);
    Matrix4 arm;
    marionette->GetWorldPose()->GetBoneMatrix(Arm, arm);
    // The graph's only state plays Raise, which holds the Arm at y 3; the rigid Badge gets the
    // difference from its rest, 2.
    EXPECT_TRUE(Near(arm.GetTranslation(), Vector3(0, 3, 0), StateGraphGroupTolerance));
    EXPECT_TRUE(Near(group.GetMesh(1)->GetTransform().GetTranslation(), Vector3(0, 2, 0), StateGraphGroupTolerance));
    marionette->UpdateBoundingBox();
    EXPECT_TRUE(Near(group.GetBoundingBox().GetMaximum(), Vector3(1, 4, 1), StateGraphGroupTolerance));
    marionette->Release();
}

TEST_F(MeshGroupStateGraphTest, GivenWorldPoseAndCacheAreSharedByCount)
{
    auto* world = new WorldPose(Marionette().GetBoneCount());
    auto* cache = new PoseCache();
    auto* first = new MeshGroupStateGraph(*m_data, Marionette(), world, nullptr, cache, "Base");
    auto* second = new MeshGroupStateGraph(*m_data, Marionette(), world, nullptr, cache, "Base");
    // One reference is the test's and one belongs to each group.
    EXPECT_EQ(world->GetReferenceCount(), 3);
    EXPECT_EQ(cache->GetReferenceCount(), 3);
    first->Release();
    second->Release();
    EXPECT_EQ(world->GetReferenceCount(), 1);
    EXPECT_EQ(cache->GetReferenceCount(), 1);
    world->Release();
    // The qualified name selects the base class's Release, whatever PoseCache itself declares
    // under that name.
    cache->ReferenceCounted::Release();
}

// A set the graph does not hold makes no instance: nothing is sampled, and the meshes deformed by the
// fresh world pose keep their bind pose.
TEST_F(MeshGroupStateGraphTest, GraphWithoutAPoseLeavesTheMeshesInTheirBindPose)
{
    auto* marionette = new MeshGroupStateGraph(*m_data, Marionette(), nullptr, nullptr, nullptr, "Missing");
    marionette->Update(0.5f);
    MeshGroup& group = *marionette->GetMeshGroup();
    VertexBuffer::Data* data = group.GetMesh(0)->GetVertexBuffer()->Lock(0, 0, D3DLOCK_READONLY);
    // One vertex is SkinFloats floats long, so this skips vertex 0 and points at vertex 1, which
    // the Arm moves.
    const float* vertex1 = static_cast<const float*>(data->GetPointer()) + SkinFloats;
    // With Raise playing, this vertex would be at (1, 3, 0).
    EXPECT_TRUE(Near(Vector3(vertex1[0], vertex1[1], vertex1[2]), Vector3(1, 1, 0), StateGraphGroupTolerance));
    data->Unlock();
    EXPECT_TRUE(Near(group.GetMesh(1)->GetTransform().GetTranslation(), Vector3(0, 0, 0), StateGraphGroupTolerance));
    marionette->Release();
}
