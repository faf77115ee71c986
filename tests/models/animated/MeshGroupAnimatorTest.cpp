/*
 * Drives a MeshGroupAnimator over the stage's models and checks the whole path from sampled
 * animation to drawn geometry. Update advances the sampler's clock, samples the local pose, builds
 * the world pose and deforms the bound meshes: skinned ones through their vertex buffer, rigid
 * ones through their transform. Bounds follow only when UpdateBoundingBox is called. Further tests
 * cover models without meshes, poses shared between animators and meshes added later.
 */
#include "models/animated/MeshGroupAnimator.h"

#include "foundation/core/AsyncTaskDispatcher.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "models/deformation/AsyncDeformer.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshLoadOptions.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/VertexBuffer.h"
#include "tests/foundation/math/MathExpectations.h"
#include "tests/models/animated/StageModelFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr float AnimatorTolerance = 1e-4f;

class MeshGroupAnimatorTest : public StageModelFile
{
protected:
    // The position of a vertex of the mesh's buffer (position first, SkinFloats floats a vertex).
    static Vector3 VertexPosition(Mesh& mesh, std::int32_t vertex)
    {
        // The vertices are read through a read-only lock, and the position is copied out before
        // Unlock because the pointer belongs to the lock.
        VertexBuffer::Data* data = mesh.GetVertexBuffer()->Lock(0, 0, D3DLOCK_READONLY);
        const float* floats = static_cast<const float*>(data->GetPointer()) + vertex * SkinFloats;
        const Vector3 position(floats[0], floats[1], floats[2]);
        data->Unlock();
        return position;
    }

    static std::vector<std::string> MeshNames(const MeshGroup& group)
    {
        std::vector<std::string> names;
        for (std::uint32_t m = 0; m < group.GetMeshCount(); ++m)
            names.emplace_back(group.GetMesh(m)->GetName().GetCString());
        return names;
    }
};
} // namespace

TEST_F(MeshGroupAnimatorTest, UpdateSamplesThePoseAndEveryMeshFollowsIt)
{
    // One way of deforming: directly, through the asynchronous deformer on the caller's thread, or
    // as a dispatched task. All three must give the same geometry.
    struct Case
    {
        const char* name;
        bool asyncDeform;
        bool dispatched;
    };
    // The dispatcher runs its tasks inline, so the asynchronous path is seen at once; without a dispatcher
    // the asynchronous deformer skins on the caller's thread.
    const ScopedThreadingMode inlineTasks(ThreadingMode::Inline);
    AsyncTaskDispatcher dispatcher(0);
    for (const Case c : {Case{"at once", false, false}, Case{"asynchronous deformer without dispatcher", true, false},
                         Case{"asynchronous task into a second copy", true, true}})
    {
        SCOPED_TRACE(c.name);
        // The deformer is a singleton, so each case sets its dispatcher anew, and null clears the
        // one left by the case before.
        AsyncDeformer::GetInstance()->SetDispatcher(c.dispatched ? &dispatcher : nullptr);
        MeshLoadOptions options;
        options.asyncDeform = c.asyncDeform;
        options.vertexBufferMode = c.dispatched ? 1 : 0;
        auto* animator = new MeshGroupAnimator(Marionette(), nullptr, nullptr, &options);
        MeshGroup& group = *animator->GetMeshGroup();
        ASSERT_EQ(MeshNames(group), (std::vector<std::string>{"Skin", "Badge"}));
        ASSERT_EQ(animator->GetBindings().GetCount(), 2);
        for (std::int32_t b = 0; b < 2; ++b)
            EXPECT_EQ(animator->GetBindings().Get(b)->GetMesh(), group.GetMesh(static_cast<std::uint32_t>(b)));
        // Only the skinned mesh's binding is checked here, and it uses the asynchronous deformer
        // exactly when the options ask for it.
        EXPECT_EQ(animator->GetBindings().Get(0)->GetDeformer() == AsyncDeformer::GetInstance(), c.asyncDeform);

        animator->GetSampler().AddControl(Raise());
        animator->GetSampler().SetClock(1.0f);
        animator->Update(0.5f);
        // The clock moves on from where it was set: 1.0 + 0.5 = 1.5.
        EXPECT_FLOAT_EQ(animator->GetSampler().GetClock(), 1.5f);
        // A dispatched task is still counted after it has run inline; the caller's-thread path
        // creates none.
        EXPECT_EQ(AsyncDeformer::GetInstance()->GetTaskCount(), c.dispatched ? 1 : 0);
        Matrix4 arm;
        animator->GetWorldPose()->GetBoneMatrix(Arm, arm);
        EXPECT_TRUE(Near(arm.GetTranslation(), Vector3(0, 3, 0), AnimatorTolerance));
        // The skinned mesh's vertices on the arm rose with it; the rigid badge took the arm's motion.
        EXPECT_TRUE(Near(VertexPosition(*group.GetMesh(0), 0), Vector3(0, 0, 0), AnimatorTolerance));
        // Raise lifts the Arm from y 1 to y 3, so a vertex bound at (1, 1, 0) moves by 2 to (1, 3,
        // 0), while vertex 0 stays on the Root.
        EXPECT_TRUE(Near(VertexPosition(*group.GetMesh(0), 1), Vector3(1, 3, 0), AnimatorTolerance));
        // A rigid mesh's transform is the bone's motion away from its rest, 3 - 1 = 2, and not the
        // bone's position.
        EXPECT_TRUE(Near(group.GetMesh(1)->GetTransform().GetTranslation(), Vector3(0, 2, 0), AnimatorTolerance));

        // The rest pose's box until the bounds are asked for under the pose.
        EXPECT_TRUE(Near(group.GetBoundingBox().GetMaximum(), Vector3(1, 2, 1), AnimatorTolerance));
        animator->UpdateBoundingBox();
        // The minimum comes from the Root's box, which the animation does not move.
        EXPECT_TRUE(Near(group.GetBoundingBox().GetMinimum(), Vector3(-1, -1, -1), AnimatorTolerance));
        // The Arm's unit box reaches 1 above its bone, so the top goes from 1 + 1 = 2 at rest to 3
        // + 1 = 4 when raised.
        EXPECT_TRUE(Near(group.GetBoundingBox().GetMaximum(), Vector3(1, 4, 1), AnimatorTolerance));
        animator->Release();
    }
    // The singleton outlives the local dispatcher and must not keep a pointer to it.
    AsyncDeformer::GetInstance()->SetDispatcher(nullptr);
}

TEST_F(MeshGroupAnimatorTest, ModelWithoutMeshBindingsGivesAnEmptyGroup)
{
    auto* animator = new MeshGroupAnimator(Ghost(), nullptr, nullptr, nullptr);
    EXPECT_EQ(animator->GetMeshGroup()->GetMeshCount(), 0u);
    EXPECT_EQ(animator->GetBindings().GetCount(), 0);
    // Without meshes or controls the update still advances the clock, and the bounds stay empty.
    animator->Update(0.5f);
    animator->UpdateBoundingBox();
    EXPECT_FLOAT_EQ(animator->GetSampler().GetClock(), 0.5f);
    EXPECT_TRUE(animator->GetMeshGroup()->GetBoundingBox().IsEmpty());
    animator->Release();
}

TEST_F(MeshGroupAnimatorTest, AnimatorsShareTheGivenPosesByCount)
{
    auto* local = new LocalPose(Marionette().GetBoneCount());
    auto* world = new WorldPose(Marionette().GetBoneCount());
    auto* first = new MeshGroupAnimator(Marionette(), local, world, nullptr);
    auto* second = new MeshGroupAnimator(Marionette(), local, world, nullptr);
    // Three holders: the test and the two animators.
    EXPECT_EQ(world->GetReferenceCount(), 3);
    EXPECT_EQ(local->GetReferenceCount(), 3);
    EXPECT_EQ(second->GetWorldPose(), world);

    // What one samples the other's meshes follow.
    first->GetSampler().AddControl(Raise());
    first->Update(0.1f);
    // The second animator is never updated. Its meshes move only because it deforms them with the
    // world pose that the first one filled.
    second->GetBindings().Deform(*second->GetWorldPose());
    EXPECT_TRUE(Near(second->GetMeshGroup()->GetMesh(1)->GetTransform().GetTranslation(), Vector3(0, 2, 0),
                     AnimatorTolerance));

    first->Release();
    second->Release();
    // Each animator gives back its own reference only, so the test's remains and is dropped below.
    EXPECT_EQ(world->GetReferenceCount(), 1);
    EXPECT_EQ(local->GetReferenceCount(), 1);
    local->Release();
    world->Release();
}

TEST_F(MeshGroupAnimatorTest, AddedMeshFollowsTheModelsSkeleton)
{
    auto* animator = new MeshGroupAnimator(Marionette(), nullptr, nullptr, nullptr);
    // Hat is not bound by the model, so it is bound here to the model's skeleton by its own bone
    // name, Arm.
    animator->AddMesh(FileMesh("Hat"), nullptr);
    ASSERT_EQ(MeshNames(*animator->GetMeshGroup()), (std::vector<std::string>{"Skin", "Badge", "Hat"}));
    ASSERT_EQ(animator->GetBindings().GetCount(), 3);
    Mesh* hat = animator->GetMeshGroup()->GetMesh(2);
    // The test takes no reference of its own; both belong to the animator's parts.
    EXPECT_EQ(hat->GetReferenceCount(), 2);
    EXPECT_EQ(animator->GetBindings().Get(2)->GetMesh(), hat);

    animator->GetSampler().AddControl(Raise());
    animator->Update(0.1f);
    // The added mesh gets the same displacement as Badge, as both are rigid on the Arm.
    EXPECT_TRUE(Near(hat->GetTransform().GetTranslation(), Vector3(0, 2, 0), AnimatorTolerance));
    animator->Release();
}
