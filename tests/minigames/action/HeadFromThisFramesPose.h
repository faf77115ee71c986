#pragma once

#include "foundation/math/Transform.h"
#include "models/animated/MeshGroupAnimator.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"

#include <gtest/gtest.h>

// Moves the root of the animator's local pose 5 along x, as a frame's sampling would, while the world
// pose still holds the last frame's; then runs the game's head step and expects the world pose to have
// followed: the step built this frame's world pose before it read the head.
template <typename HeadStep>
void ExpectTheHeadStepReadsThisFramesPose(MeshGroupAnimator& animator, HeadStep headStep)
{
    Transform root;
    animator.GetLocalPose()->GetBoneTransform(0, root);
    root.SetPosition(root.GetPosition() + Vector3(5.0f, 0.0f, 0.0f));
    animator.GetLocalPose()->SetBoneTransform(0, root);
    Matrix4 before;
    animator.GetWorldPose()->GetBoneMatrix(0, before);
    headStep();
    Matrix4 after;
    animator.GetWorldPose()->GetBoneMatrix(0, after);
    EXPECT_NEAR(after.GetTranslation().x - before.GetTranslation().x, 5.0f, 1e-4f);
}
