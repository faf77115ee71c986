#pragma once

#include "animation/AnimNamespace.h"
#include "animation/mirror/MirrorSetup.h"

#include <cstdint>

namespace anim
{
struct gr2_retargeter;
struct gr2_local_pose;
struct model;
struct gr2_pose_cache;
struct skeleton;
struct gr2_world_pose;
} // namespace anim

// The flat entries through which the engine's pose classes and the state-graph runtime reach world
// poses, pose caches, mirroring, retargeting and inverse kinematics. Each forwards unchanged to the
// operation its comment names; results and failures are that operation's.
//
//   gr2_world_pose* world = Gr2Api::NewWorldPose(rig->BoneCount);
//   Gr2Api::BuildWorldPoseRange(rig, 0, rig->BoneCount, pose, nullptr, world);
//   Gr2Api::FreeWorldPose(world);
namespace Gr2Api
{
using namespace anim;

// World poses (WorldPose.h): MakeWorldPose, MakeWorldPoseWorldOnly, DestroyWorldPose, WorldPoseBoneTotal,
// WorldMatrixOfBone, CompositeMatrixArray, ComputeWorldPose, ComputeWorldMatricesOnly and
// ComputeCompositeMatrices.
gr2_world_pose* NewWorldPose(std::int32_t boneCount);
gr2_world_pose* NewWorldPoseNoComposite(std::int32_t boneCount);
void FreeWorldPose(gr2_world_pose* pose);
std::int32_t GetWorldPoseBoneCount(const gr2_world_pose* pose);
float* GetWorldPose4x4(const gr2_world_pose* pose, std::int32_t boneIndex);
float* GetWorldPoseComposite4x4Array(const gr2_world_pose* pose);
void BuildWorldPoseRange(const skeleton* rig, std::int32_t firstBone, std::int32_t boneCount, const gr2_local_pose* pose,
                         const float* offset, gr2_world_pose* world);
void BuildWorldPoseNoComposite(const skeleton* rig, std::int32_t firstBone, std::int32_t boneCount,
                               std::int32_t firstValid, std::int32_t validCount, const gr2_local_pose* pose,
                               const float* offset, gr2_world_pose* world);
void BuildWorldPoseComposites(const skeleton* rig, std::int32_t firstBone, std::int32_t boneCount, gr2_world_pose* world);

// Pose caches (PoseCache.h): MakePosePool, DestroyPosePool, ReturnAllPooledPoses, TakePooledPose and
// ReturnPooledPose.
gr2_pose_cache* NewPoseCache();
void FreePoseCache(gr2_pose_cache* cache);
void ReleaseAllCachedLocalPoses(gr2_pose_cache* cache);
gr2_local_pose* AcquireCachedLocalPose(gr2_pose_cache* cache, std::int32_t boneCount);
void ReleaseCachedLocalPose(gr2_pose_cache* cache, gr2_local_pose* pose);

// Mirroring (MirrorSpecification.h): MakeMirrorSetup, DestroyMirrorSetup, PairMirrorBones and
// ReflectLocalPose.
gr2_mirror_specification* NewMirrorSpecification(std::int32_t boneCount, std::int32_t mirrorAxis);
void FreeMirrorSpecification(gr2_mirror_specification* mirror);
bool BuildMirrorRemap(gr2_mirror_specification* mirror, const skeleton* rig, MirrorNameMapper mapper, void* userData);
bool MirrorLocalPose(const gr2_mirror_specification* mirror, const skeleton* rig, gr2_local_pose* pose);

// Retargeting (Retargeter.h): ObtainRetargeter, DropRetargeter and RetargetPoseRange.
gr2_retargeter* NewRetargeter(const model* source, const model* target);
void FreeRetargeter(gr2_retargeter* retargeter);
bool RetargetLocalPose(const gr2_local_pose* sourcePose, gr2_local_pose* targetPose, std::int32_t first, std::int32_t count,
                       const gr2_retargeter* retargeter);

// Inverse kinematics (InverseKinematics.h, LookAt.h): IKSolveTwoBone and IKLookAt.
bool SolveTwoBoneIK(std::int32_t foot, std::int32_t knee, std::int32_t hip, const float* target,
                    const float* planeNormal, const skeleton* rig, const float* modelOffset, gr2_local_pose* pose,
                    gr2_world_pose* world, float straightenLimit, float straightenDamping);
bool SolveAimAt(std::int32_t endBone, std::int32_t linkCount, std::int32_t inactiveCount, const float* origin,
                const float* aimAxis, const float* earAxis, const float* groundNormal, const float* target,
                const skeleton* rig, gr2_local_pose* pose, const float* modelOffset, gr2_world_pose* world);
} // namespace Gr2Api
