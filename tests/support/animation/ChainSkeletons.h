#pragma once

#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/ModelRecords.h"
#include "animation/skeleton/Skeleton.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Chain skeletons for the inverse-kinematics and look-at solvers, and a rig that holds one with its local
// pose and world pose in the rest pose: a leg (hip, knee and foot below a root, a toe under the foot) and a
// neck (spine, chest, neck and head above a root, eyes under the head). The leg stands straight down, the
// neck straight up; a neck chain whose links all have length 0 and a long chain for the link limit come
// beside them. Part of the animation fixture kit.
//
//   animation_fixtures::PosedRig leg(animation_fixtures::LegBones());
//   IKSolveTwoBone(leg.Bone("Foot"), leg.Bone("Knee"), leg.Bone("Hip"), target, side, leg.Rig(), nullptr,
//                  leg.Pose(), leg.World(), 0.1f, 0.5f);
namespace animation_fixtures
{
// Root at the origin, Hip 2 above it, thigh and shin of length 1 straight down, Toe 0.2 ahead of the foot.
inline std::vector<BoneSpec> LegBones()
{
    return {{"Root", -1, modelfile::IdentityTransform},
            {"Hip", 0, MakeTransform({0, 2, 0}, {0, 0, 0, 1})},
            {"Knee", 1, MakeTransform({0, -1, 0}, {0, 0, 0, 1})},
            {"Foot", 2, MakeTransform({0, -1, 0}, {0, 0, 0, 1})},
            {"Toe", 3, MakeTransform({0, 0, 0.2f}, {0, 0, 0, 1})}};
}

// Root, Spine 1 above it, then Chest, Neck and Head each linkLength above the one before (0: all in one
// place), Eyes 0.1 ahead of the head. The head's links are turned a little so that the chain is not
// trivially aligned with the axes.
inline std::vector<BoneSpec> NeckBones(float linkLength = 0.3f)
{
    return {{"Root", -1, modelfile::IdentityTransform},
            {"Spine", 0, MakeTransform({0, 1, 0}, {0, 0, 0, 1})},
            {"Chest", 1, MakeTransform({0, linkLength, 0}, {0.0499792f, 0, 0, 0.9987503f})},
            {"Neck", 2, MakeTransform({0, linkLength, 0}, {0, 0.0499792f, 0, 0.9987503f})},
            {"Head", 3, MakeTransform({0, linkLength, 0}, {0, 0, 0, 1})},
            {"Eyes", 4, MakeTransform({0, 0, 0.1f}, {0, 0, 0, 1})}};
}

// A root and count - 1 bones, each 0.1 above its parent.
inline std::vector<BoneSpec> LongChainBones(std::int32_t count)
{
    std::vector<BoneSpec> bones{{"Link0", -1, modelfile::IdentityTransform}};
    for (std::int32_t b = 1; b < count; ++b)
        bones.push_back({"Link" + std::to_string(b), b - 1, MakeTransform({0, 0.1f, 0}, {0, 0, 0, 1})});
    return bones;
}

// A skeleton with a local pose and a world pose (with composites), both in the rest pose.
class PosedRig
{
public:
    explicit PosedRig(const std::vector<BoneSpec>& bones)
        : m_rig(m_records.Skeleton(bones)), m_pose(anim::NewLocalPose(m_rig->BoneCount)),
          m_world(anim::MakeWorldPose(m_rig->BoneCount))
    {
        anim::BuildRestLocalPose(*m_rig, 0, m_rig->BoneCount, *m_pose);
        Rebuild();
    }

    // The world pose from the local pose again, after a test changed local transforms.
    void Rebuild() { anim::ComputeWorldPose(*m_rig, 0, m_rig->BoneCount, *m_pose, nullptr, *m_world); }

    const anim::skeleton& Rig() const { return *m_rig; }
    anim::gr2_local_pose& Pose() { return *m_pose; }
    anim::gr2_world_pose& World() { return *m_world; }

    std::int32_t Bone(const std::string& name) const
    {
        std::int32_t index = -1;
        anim::FindBoneByName(m_rig, name.c_str(), index);
        return index;
    }

    modelfile::gr2_transform& Local(std::int32_t bone) { return m_pose->Transforms[bone].Transform; }
    const float* WorldMatrix(std::int32_t bone) const { return anim::WorldMatrixOfBone(m_world.get(), bone); }
    // The bone's world translation.
    std::vector<float> Place(std::int32_t bone) const
    {
        const float* matrix = WorldMatrix(bone);
        return {matrix[12], matrix[13], matrix[14]};
    }

    // Every entry of the local pose and every matrix of the world pose, to compare a pose before and after.
    std::vector<unsigned char> Snapshot() const
    {
        const std::int32_t count = m_rig->BoneCount;
        std::vector<unsigned char> bytes(sizeof(anim::local_pose_entry) * count + 2 * sizeof(float) * anim::WorldMatrixFloats * count);
        std::memcpy(bytes.data(), m_pose->Transforms, sizeof(anim::local_pose_entry) * count);
        std::memcpy(bytes.data() + sizeof(anim::local_pose_entry) * count, m_world->WorldTransforms,
                    sizeof(float) * anim::WorldMatrixFloats * count);
        std::memcpy(bytes.data() + (sizeof(anim::local_pose_entry) + sizeof(float) * anim::WorldMatrixFloats) * count,
                    m_world->CompositeTransforms, sizeof(float) * anim::WorldMatrixFloats * count);
        return bytes;
    }

private:
    struct PoseDeleter
    {
        void operator()(anim::gr2_local_pose* pose) const { anim::FreeLocalPose(pose); }
    };
    struct WorldDeleter
    {
        void operator()(anim::gr2_world_pose* pose) const { anim::DestroyWorldPose(pose); }
    };

    AnimationRecordFixture m_records;
    anim::skeleton* m_rig;
    std::unique_ptr<anim::gr2_local_pose, PoseDeleter> m_pose;
    std::unique_ptr<anim::gr2_world_pose, WorldDeleter> m_world;
};
} // namespace animation_fixtures
