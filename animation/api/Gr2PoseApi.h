#pragma once

#include "animation/AnimNamespace.h"
#include "animation/mirror/MirrorSetup.h"

#include <cstdint>

namespace anim
{
struct gr2_retargeter;
struct local_pose;
struct model;
struct pose_cache;
struct skeleton;
struct world_pose;
} // namespace anim

// The flat entries through which the engine's pose classes and the state-graph runtime reach world
// poses, pose caches, mirroring, retargeting and inverse kinematics. Each forwards unchanged to the
// operation its comment names; results and failures are that operation's.
//
//   world_pose* world = Gr2Api::NewWorldPose(rig->BoneCount);
//   Gr2Api::BuildWorldPoseRange(rig, 0, rig->BoneCount, pose, nullptr, world);
//   Gr2Api::FreeWorldPose(world);
namespace Gr2Api
{
using namespace anim;

// World poses (WorldPose.h): MakeWorldPose, MakeWorldPoseWorldOnly, DestroyWorldPose, WorldPoseBoneTotal,
// WorldMatrixOfBone, CompositeMatrixArray, ComputeWorldPose, ComputeWorldMatricesOnly and
// ComputeCompositeMatrices.
world_pose* NewWorldPose(std::int32_t boneCount);
world_pose* NewWorldPoseNoComposite(std::int32_t boneCount);
void FreeWorldPose(world_pose* pose);
std::int32_t GetWorldPoseBoneCount(const world_pose* pose);
float* GetWorldPose4x4(const world_pose* pose, std::int32_t boneIndex);
float* GetWorldPoseComposite4x4Array(const world_pose* pose);
void BuildWorldPoseRange(const skeleton* rig, std::int32_t firstBone, std::int32_t boneCount, const local_pose* pose,
                         const float* offset, world_pose* world);
void BuildWorldPoseNoComposite(const skeleton* rig, std::int32_t firstBone, std::int32_t boneCount,
                               std::int32_t firstValid, std::int32_t validCount, const local_pose* pose,
                               const float* offset, world_pose* world);
void BuildWorldPoseComposites(const skeleton* rig, std::int32_t firstBone, std::int32_t boneCount, world_pose* world);

// Pose caches (PoseCache.h): MakePosePool, DestroyPosePool, ReturnAllPooledPoses, TakePooledPose and
// ReturnPooledPose.
pose_cache* NewPoseCache();
void FreePoseCache(pose_cache* cache);
void ReleaseAllCachedLocalPoses(pose_cache* cache);
local_pose* AcquireCachedLocalPose(pose_cache* cache, std::int32_t boneCount);
void ReleaseCachedLocalPose(pose_cache* cache, local_pose* pose);

// Mirroring (MirrorSpecification.h): MakeMirrorSetup, DestroyMirrorSetup, PairMirrorBones and
// ReflectLocalPose.
gr2_mirror_specification* NewMirrorSpecification(std::int32_t boneCount, std::int32_t mirrorAxis);
void FreeMirrorSpecification(gr2_mirror_specification* mirror);
bool BuildMirrorRemap(gr2_mirror_specification* mirror, const skeleton* rig, MirrorNameMapper mapper, void* userData);
bool MirrorLocalPose(const gr2_mirror_specification* mirror, const skeleton* rig, local_pose* pose);

// Retargeting (Retargeter.h): ObtainRetargeter, DropRetargeter and RetargetPoseRange.
gr2_retargeter* NewRetargeter(const model* source, const model* target);
void FreeRetargeter(gr2_retargeter* retargeter);
bool RetargetLocalPose(const local_pose* sourcePose, local_pose* targetPose, std::int32_t first, std::int32_t count,
                       const gr2_retargeter* retargeter);

// Inverse kinematics (InverseKinematics.h, LookAt.h): IKSolveTwoBone and IKLookAt.
bool SolveTwoBoneIK(std::int32_t foot, std::int32_t knee, std::int32_t hip, const float* target,
                    const float* planeNormal, const skeleton* rig, const float* modelOffset, local_pose* pose,
                    world_pose* world, float straightenLimit, float straightenDamping);
bool SolveAimAt(std::int32_t endBone, std::int32_t linkCount, std::int32_t inactiveCount, const float* origin,
                const float* aimAxis, const float* earAxis, const float* groundNormal, const float* target,
                const skeleton* rig, local_pose* pose, const float* modelOffset, world_pose* world);
} // namespace Gr2Api
