#include "animation/ik/LookAt.h"

#include "animation/ik/BoneTurning.h"
#include "animation/ik/LookAtRotation.h"
#include "animation/math/Matrix4Math.h"
#include "animation/math/QuaternionMath.h"
#include "animation/math/VectorMath.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/ModelRecords.h"
#include "animation/transform/TransformComposition.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cmath>

namespace anim
{
namespace
{
constexpr const char* LookAtSourceFile = "gr2_lookat";
constexpr std::int32_t LookAtNoParent = -1;
// A target nearer the end bone than this gives no stable direction.
constexpr float MinimumTargetDistance = 1e-5f;
// A target nearer than this many chain lengths is pushed out to that distance.
constexpr float PushOutChainLengths = 3;
// The length each link of a chain of zero-length links counts, as a part of the target distance.
constexpr float ZeroLengthLinkShare = 0.25f;

void LookAtParameterCheckFailed(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::InverseKinematics, LookAtSourceFile, line);
}

struct LookAtChain
{
    std::int32_t bones[MaximumLookAtLinks];
    float lengths[MaximumLookAtLinks];
    float total = 0;
};

// The solver's state, every vector in the frame of the current link.
struct LookAtState
{
    float origin[3];
    float aim[3];
    float ear[3];
    float target[3];
    float ground[3];
    // The rotation still to be applied to the current link.
    float pending[4] = {0, 0, 0, 1};
    std::int32_t link = 0;
    std::int32_t remaining = 0;
    float remainingLength = 0;
};

bool LookAtArgumentsValid(std::int32_t endBone, std::int32_t linkCount, std::int32_t inactiveCount,
                          const float* const (&vectors)[5], const skeleton& rig, const gr2_local_pose& pose,
                          const gr2_world_pose& world)
{
    for (const float* vector : vectors)
        if (vector == nullptr)
            return false;
    return endBone >= 0 && endBone < rig.BoneCount && linkCount >= 1 && inactiveCount >= 0 &&
           inactiveCount < linkCount && linkCount < endBone && linkCount <= MaximumLookAtLinks &&
           pose.TransformCount == rig.BoneCount && world.BoneCount == rig.BoneCount;
}

// The end bone and its ancestors, linkCount bones, with the lengths of their rest offsets. False when a
// root comes too early.
bool CollectChain(const skeleton& rig, std::int32_t endBone, std::int32_t linkCount, LookAtChain& chain)
{
    std::int32_t bone = endBone;
    for (std::int32_t link = 0; link < linkCount; ++link)
    {
        if (bone == LookAtNoParent)
            return false;
        const gr2_transform rest = RestTransform(rig, bone);
        chain.bones[link] = bone;
        chain.lengths[link] = VectorLength(rest.Position);
        chain.total += chain.lengths[link];
        bone = rig.Bones[bone].ParentIndex;
    }
    return true;
}

// The part of its required rotation the current link takes: its length over the length still to turn.
// Once no length is left (links of length 0), the remaining links share what remains equally.
float LinkShare(const LookAtChain& chain, const LookAtState& state)
{
    if (state.remainingLength > 0)
        return chain.lengths[state.link] / state.remainingLength;
    return 1.0f / static_cast<float>(state.remaining);
}

// Applies the pending rotation to the current link and moves the state into its parent's frame. False,
// with the link unchanged, when its turned orientation would not be finite: a non-finite target, ground
// normal or pose would otherwise write a NaN into the link's orientation, and rebuilding the world pose
// would carry it into the link and every bone below it, which no later frame mends.
bool AdvanceLink(const LookAtChain& chain, LookAtState& state, gr2_local_pose& pose)
{
    gr2_transform& local = pose.Transforms[chain.bones[state.link]].Transform;
    TransformPoint(state.target, local);
    TransformVectorInPlace(state.ground, local);
    if (!TurnBoneOrientation(local, state.pending))
        return false;
    state.pending[0] = state.pending[1] = state.pending[2] = 0;
    state.pending[3] = 1;
    TransformPoint(state.origin, local);
    TransformVectorInPlace(state.aim, local);
    TransformVectorInPlace(state.ear, local);
    state.remainingLength -= chain.lengths[state.link];
    --state.remaining;
    ++state.link;
    return true;
}

void CopyVector(float* out, const float* v)
{
    for (int k = 0; k < 3; ++k)
        out[k] = v[k];
}
} // namespace

bool IKLookAt(std::int32_t endBone, std::int32_t linkCount, std::int32_t inactiveCount, const float* origin,
              const float* aimAxis, const float* earAxis, const float* groundNormal, const float* target,
              const skeleton& rig, gr2_local_pose& pose, const float* modelOffset, gr2_world_pose& world)
{
    if (!LookAtArgumentsValid(endBone, linkCount, inactiveCount, {origin, aimAxis, earAxis, groundNormal, target}, rig,
                              pose, world))
    {
        LookAtParameterCheckFailed(__LINE__);
        return false;
    }
    LookAtChain chain;
    if (!CollectChain(rig, endBone, linkCount, chain))
        return false;

    float endPlace[3], goal[3], away[3];
    BoneWorldPosition(endPlace, world, endBone);
    CopyVector(goal, target);
    SubtractVectors(away, goal, endPlace);
    const float distance = VectorLength(away);
    if (distance < MinimumTargetDistance)
    {
        Log(RuntimeLogType::Error, LogOrigin::InverseKinematics, LookAtSourceFile, __LINE__,
            "Target is too close for stable computation: %f\n", static_cast<double>(distance));
        return false;
    }
    if (chain.total == 0)
    {
        for (std::int32_t link = 0; link < linkCount; ++link)
            chain.lengths[link] = ZeroLengthLinkShare * distance;
        chain.total = ZeroLengthLinkShare * distance;
    }
    else if (distance < PushOutChainLengths * chain.total)
        AddScaledVector(goal, PushOutChainLengths * chain.total / distance, away);

    float inverse[WorldMatrixFloats];
    if (!Mat4AffineInverse(inverse, WorldMatrixOfBone(&world, endBone)))
    {
        Log(RuntimeLogType::Error, LogOrigin::InverseKinematics, LookAtSourceFile, __LINE__,
            "Unable to invert world matrix of the end bone (%d) in IKLookAt\n", endBone);
        return false;
    }
    LookAtState state;
    CopyVector(state.origin, origin);
    CopyVector(state.aim, aimAxis);
    CopyVector(state.ear, earAxis);
    RowVectorTimesMatrix(state.target, goal, 1, inverse);
    RowVectorTimesMatrix(state.ground, groundNormal, 0, inverse);
    state.remaining = linkCount;
    state.remainingLength = chain.total;

    for (std::int32_t link = 0; link < inactiveCount; ++link)
        if (!AdvanceLink(chain, state, pose))
            return false;
    while (state.remaining > 0)
    {
        const LookAtFrame frame{state.origin, state.aim, state.ear, state.target, state.ground};
        float axis[3], angle = 0;
        if (!LookAtLinkRotation(frame, axis, angle))
            return false;
        QuatFromAxisAngle(state.pending, axis, angle * LinkShare(chain, state));
        if (!AdvanceLink(chain, state, pose))
            return false;
    }
    RecomputeBoneSubtree(rig, chain.bones[linkCount - 1], pose, modelOffset, world);
    return true;
}

bool IKAimBone(std::int32_t bone, const float* aimAxis, const float* target, const skeleton& rig, gr2_local_pose& pose,
               const float* modelOffset, gr2_world_pose& world)
{
    if (bone < 0 || bone >= rig.BoneCount || aimAxis == nullptr || target == nullptr ||
        pose.TransformCount != rig.BoneCount || world.BoneCount != rig.BoneCount)
    {
        LookAtParameterCheckFailed(__LINE__);
        return false;
    }
    const float* matrix = WorldMatrixOfBone(&world, bone);
    float place[3], toTarget[3], aim[3], worldAxis[3], axis[3], turn[4];
    BoneWorldPosition(place, world, bone);
    SubtractVectors(toTarget, target, place);
    RowVectorTimesMatrix(aim, aimAxis, 0, matrix);
    // A target on the bone or a zero aim axis leaves a zero direction: no axis, angle 0, no turn.
    NormalizeVectorOrZero(toTarget);
    NormalizeVectorOrZero(aim);
    // Pointing straight away from the target, the turn is a half turn about an axis across the aim.
    const float angle = TurnBetweenDirections(worldAxis, aim, toTarget);
    // Under scaled parents the bone's frame is not orthonormal: the axis is made a unit one again, so that
    // the turn stays a unit quaternion.
    DirectionIntoBoneFrame(axis, worldAxis, matrix);
    NormalizeVectorOrZero(axis);
    QuatFromAxisAngle(turn, axis, angle);
    // A non-finite target or pose gives a non-finite turn: written, it would poison the bone's orientation
    // and, through the rebuilt world pose, its children's. The bone and the world pose stay as they were.
    if (!TurnBoneOrientation(pose.Transforms[bone].Transform, turn))
        return false;
    RecomputeBoneSubtree(rig, bone, pose, modelOffset, world);
    return true;
}
} // namespace anim
