/*
 * Gives pose tests an owning pointer for local poses, a fixed five-bone rig description and two
 * ways to compare results. Tests turn the bone list into a skeleton and fill poses from it.
 * Transforms are then compared within a tolerance, or whole pose entries bit for bit.
 */
#pragma once

#include "animation/pose/LocalPoseTransforms.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Local poses owned by a test, and comparisons of their transforms.
namespace pose_testing
{
struct PoseDeleter
{
    void operator()(anim::gr2_local_pose* pose) const { FreeLocalPose(pose); }
};
using PosePointer = std::unique_ptr<anim::gr2_local_pose, PoseDeleter>;

inline PosePointer MakePose(std::int32_t boneCount)
{
    return PosePointer(anim::NewLocalPose(boneCount));
}

// Five bones, root first, each at a distinct rest transform.
inline std::vector<animation_fixtures::BoneSpec> FiveBones(const std::vector<float>& lodErrors = {0, 0, 0, 0, 0})
{
    using animation_fixtures::MakeTransform;
    // Parents come before their children, and Spine has two: Neck and Hand. Head doubles its size
    // and Hand is sheared, so scale-shear is covered too. lodErrors must hold at least five
    // values, as it is indexed without a check.
    return {{"Root", -1, MakeTransform({0, 0, 0}, {0, 0, 0, 1}), lodErrors[0]},
            {"Spine", 0, MakeTransform({0, 1, 0}, {0, 0, 0.6f, 0.8f}), lodErrors[1]},
            {"Neck", 1, MakeTransform({0, 0.5f, 0}, {0.6f, 0, 0, 0.8f}), lodErrors[2]},
            {"Head", 2, MakeTransform({0, 0.2f, 0}, {0, 0.8f, 0, 0.6f}, {2, 0, 0, 0, 2, 0, 0, 0, 2}), lodErrors[3]},
            {"Hand", 1, MakeTransform({1, 0, 0}, {0, 0, 0, 1}, {1, 0.5f, 0, 0, 1, 0, 0, 0, 1}), lodErrors[4]}};
}

inline void ExpectTransformNear(const modelfile::gr2_transform& actual, const modelfile::gr2_transform& expected, float tolerance = 1e-5f)
{
    EXPECT_EQ(actual.Flags, expected.Flags);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual.Position[k], expected.Position[k], tolerance) << "position " << k;
    // q and -q are the same rotation.
    const float sign = actual.Orientation[3] * expected.Orientation[3] < 0 ? -1.0f : 1.0f;
    // With w of -0.8 against 0.8 the product is negative, so the expected quaternion is negated
    // before comparing.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(actual.Orientation[k], sign * expected.Orientation[k], tolerance) << "orientation " << k;
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(actual.ScaleShear[k], expected.ScaleShear[k], tolerance) << "scale-shear " << k;
}

// Stricter than comparing floats: 0.0 and -0.0 differ here, and padding bytes would count.
inline bool SameBytes(const anim::local_pose_entry& a, const anim::local_pose_entry& b)
{
    return std::memcmp(&a, &b, sizeof(anim::local_pose_entry)) == 0;
}
} // namespace pose_testing
