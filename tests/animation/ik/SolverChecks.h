#pragma once

#include "animation/pose/WorldPoseMatrices.h"
#include "tests/support/animation/ChainSkeletons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

// Checks the solver tests share: finite poses, world poses that match their local poses, and points
// against lines and rays.
namespace solver_checks
{
using animation_fixtures::PosedRig;
using Vector = std::vector<float>;

inline Vector Minus(const Vector& a, const Vector& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

inline float Dot(const Vector& a, const Vector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline float Distance(const Vector& a, const Vector& b)
{
    const Vector d = Minus(a, b);
    return std::sqrt(Dot(d, d));
}

// The squared distance of the point from the line through start along direction (any length).
inline float SquaredDistanceFromLine(const Vector& start, const Vector& direction, const Vector& point)
{
    const Vector offset = Minus(point, start);
    const float along = Dot(offset, direction) / Dot(direction, direction);
    return Dot(offset, offset) - along * along * Dot(direction, direction);
}

// How far the point lies from the ray from start along direction (behind the start: its distance from it).
inline float MissOfRay(const Vector& start, const Vector& direction, const Vector& point)
{
    const Vector offset = Minus(point, start);
    if (Dot(offset, direction) < 0)
        return std::sqrt(Dot(offset, offset));
    const Vector across = {offset[1] * direction[2] - offset[2] * direction[1],
                           offset[2] * direction[0] - offset[0] * direction[2],
                           offset[0] * direction[1] - offset[1] * direction[0]};
    return std::sqrt(Dot(across, across) / Dot(direction, direction));
}

// A point or direction (w 1 or 0) given in the bone's frame, in model space.
inline Vector InModelSpace(PosedRig& rig, std::int32_t bone, const Vector& v, float w)
{
    const float* m = rig.WorldMatrix(bone);
    Vector out(3);
    for (int c = 0; c < 3; ++c)
        out[c] = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c] + w * m[12 + c];
    return out;
}

inline bool PoseIsFinite(PosedRig& rig)
{
    const std::int32_t count = rig.Rig().BoneCount;
    for (std::int32_t b = 0; b < count; ++b)
    {
        for (const float value : rig.Local(b).Orientation)
            if (!std::isfinite(value))
                return false;
        for (std::int32_t i = 0; i < anim::WorldMatrixFloats; ++i)
            if (!std::isfinite(rig.WorldMatrix(b)[i]) || !std::isfinite(CompositeMatrixOfBone(&rig.World(), b)[i]))
                return false;
    }
    return true;
}

// The world pose the solver left is the one its local pose builds.
inline void ExpectWorldPoseCurrent(PosedRig& rig, float tolerance = 1e-4f)
{
    const std::int32_t count = rig.Rig().BoneCount;
    anim::gr2_world_pose* fresh = anim::MakeWorldPose(count);
    ComputeWorldPose(rig.Rig(), 0, count, rig.Pose(), nullptr, *fresh);
    for (std::int32_t b = 0; b < count; ++b)
        for (std::int32_t i = 0; i < anim::WorldMatrixFloats; ++i)
        {
            EXPECT_NEAR(rig.WorldMatrix(b)[i], anim::WorldMatrixOfBone(fresh, b)[i], tolerance) << "bone " << b << " entry " << i;
            EXPECT_NEAR(CompositeMatrixOfBone(&rig.World(), b)[i], anim::CompositeMatrixOfBone(fresh, b)[i], tolerance)
                << "composite of bone " << b << " entry " << i;
        }
    anim::DestroyWorldPose(fresh);
}
} // namespace solver_checks
