/*
 * Connects the engine to world poses, pose caches, mirroring, retargeting and inverse kinematics,
 * passing each call to one operation in namespace anim. Local poses are the common currency: they
 * are taken from a cache, mirrored or retargeted, turned into world matrices, and adjusted by the
 * two solvers together with a world pose. Helper objects such as caches, mirror specifications and
 * retargeters are made before use and given back through their own free entry.
 */
#include "animation/api/Gr2PoseApi.h"

#include "animation/ik/InverseKinematics.h"
#include "animation/ik/LookAt.h"
#include "animation/pose/PosePool.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/retarget/Retargeter.h"

namespace Gr2Api
{
using namespace anim;

gr2_world_pose* NewWorldPose(std::int32_t boneCount)
{
    return MakeWorldPose(boneCount);
}

gr2_world_pose* NewWorldPoseNoComposite(std::int32_t boneCount)
{
    return MakeWorldPoseWorldOnly(boneCount);
}

void FreeWorldPose(gr2_world_pose* pose)
{
    DestroyWorldPose(pose);
}

std::int32_t GetWorldPoseBoneCount(const gr2_world_pose* pose)
{
    return WorldPoseBoneTotal(pose);
}

float* GetWorldPose4x4(const gr2_world_pose* pose, std::int32_t boneIndex)
{
    return WorldMatrixOfBone(pose, boneIndex);
}

float* GetWorldPoseComposite4x4Array(const gr2_world_pose* pose)
{
    return CompositeMatrixArray(pose);
}

void BuildWorldPoseRange(const skeleton* rig, std::int32_t firstBone, std::int32_t boneCount, const gr2_local_pose* pose,
                         const float* offset, gr2_world_pose* world)
{
    // rig, pose and world are dereferenced and must be valid. offset stays a pointer, so a caller
    // with no offset can pass null.
    ComputeWorldPose(*rig, firstBone, boneCount, *pose, offset, *world);
}

void BuildWorldPoseNoComposite(const skeleton* rig, std::int32_t firstBone, std::int32_t boneCount,
                               std::int32_t firstValid, std::int32_t validCount, const gr2_local_pose* pose,
                               const float* offset, gr2_world_pose* world)
{
    ComputeWorldMatricesOnly(*rig, firstBone, boneCount, firstValid, validCount, *pose, offset, *world);
}

void BuildWorldPoseComposites(const skeleton* rig, std::int32_t firstBone, std::int32_t boneCount, gr2_world_pose* world)
{
    // No local pose is passed, so the world matrices must already be in world, for instance from
    // BuildWorldPoseNoComposite, before the composites are computed.
    ComputeCompositeMatrices(*rig, firstBone, boneCount, *world);
}

gr2_pose_cache* NewPoseCache()
{
    return MakePosePool();
}

void FreePoseCache(gr2_pose_cache* cache)
{
    DestroyPosePool(cache);
}

void ReleaseAllCachedLocalPoses(gr2_pose_cache* cache)
{
    ReturnAllPooledPoses(cache);
}

gr2_local_pose* AcquireCachedLocalPose(gr2_pose_cache* cache, std::int32_t boneCount)
{
    // A pose taken here belongs with this cache: return it to the same one, singly through
    // ReleaseCachedLocalPose or with all others through ReleaseAllCachedLocalPoses.
    return TakePooledPose(cache, boneCount);
}

void ReleaseCachedLocalPose(gr2_pose_cache* cache, gr2_local_pose* pose)
{
    ReturnPooledPose(cache, pose);
}

gr2_mirror_specification* NewMirrorSpecification(std::int32_t boneCount, std::int32_t mirrorAxis)
{
    return MakeMirrorSetup(boneCount, mirrorAxis);
}

void FreeMirrorSpecification(gr2_mirror_specification* mirror)
{
    DestroyMirrorSetup(mirror);
}

bool BuildMirrorRemap(gr2_mirror_specification* mirror, const skeleton* rig, MirrorNameMapper mapper, void* userData)
{
    // Fills in the specification, which MirrorLocalPose later takes as const, so pair the bones
    // before mirroring. userData is passed on untouched beside the mapper.
    return PairMirrorBones(mirror, rig, mapper, userData);
}

bool MirrorLocalPose(const gr2_mirror_specification* mirror, const skeleton* rig, gr2_local_pose* pose)
{
    // There is one pose argument and it is writable: the mirrored result replaces the input, so
    // copy the pose first if the original is still needed.
    return ReflectLocalPose(mirror, rig, pose);
}

gr2_retargeter* NewRetargeter(const model* source, const model* target)
{
    return ObtainRetargeter(source, target);
}

void FreeRetargeter(gr2_retargeter* retargeter)
{
    DropRetargeter(retargeter);
}

bool RetargetLocalPose(const gr2_local_pose* sourcePose, gr2_local_pose* targetPose, std::int32_t first, std::int32_t count,
                       const gr2_retargeter* retargeter)
{
    // Source comes before target, the same order as in NewRetargeter. Reversing the poses would
    // not match the direction the retargeter was made for.
    return RetargetPoseRange(sourcePose, targetPose, first, count, retargeter);
}

bool SolveTwoBoneIK(std::int32_t foot, std::int32_t knee, std::int32_t hip, const float* target,
                    const float* planeNormal, const skeleton* rig, const float* modelOffset, gr2_local_pose* pose,
                    gr2_world_pose* world, float straightenLimit, float straightenDamping)
{
    // The bones run from the end of the limb to its root: foot, knee, hip. All three are plain
    // integers, so a wrong order compiles. Both pose and world are passed as writable references
    // and must be valid.
    return IKSolveTwoBone(foot, knee, hip, target, planeNormal, *rig, modelOffset, *pose, *world, straightenLimit,
                          straightenDamping);
}

bool SolveAimAt(std::int32_t endBone, std::int32_t linkCount, std::int32_t inactiveCount, const float* origin,
                const float* aimAxis, const float* earAxis, const float* groundNormal, const float* target,
                const skeleton* rig, gr2_local_pose* pose, const float* modelOffset, gr2_world_pose* world)
{
    // origin, aimAxis, earAxis, groundNormal and target are all const float pointers, so the
    // compiler cannot notice two of them swapped; keep this order. Here modelOffset follows the
    // pose, while in SolveTwoBoneIK it comes before it.
    return IKLookAt(endBone, linkCount, inactiveCount, origin, aimAxis, earAxis, groundNormal, target, *rig, *pose,
                    modelOffset, *world);
}
} // namespace Gr2Api
