/*
 * Gives tests a pointer that owns a world pose, a copy of a raw matrix as a vector, and an
 * entry-by-entry comparison within a tolerance.
 */
#pragma once

#include "animation/pose/WorldPoseMatrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// World poses owned by a test, and comparisons of their matrices.
namespace world_pose_testing
{
struct WorldPoseDeleter
{
    void operator()(anim::gr2_world_pose* pose) const { anim::DestroyWorldPose(pose); }
};
using WorldPosePointer = std::unique_ptr<anim::gr2_world_pose, WorldPoseDeleter>;

inline std::vector<float> Matrix(const float* m, std::int32_t floats = anim::WorldMatrixFloats)
{
    return std::vector<float>(m, m + floats);
}

inline void ExpectMatrixNear(const float* actual, const std::vector<float>& expected, float tolerance = 1e-5f)
{
    // The length of expected decides how many entries are read, so actual must hold at least that
    // many floats.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

inline const std::vector<float> IdentityMatrix4 = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
} // namespace world_pose_testing
