#include "animation/ik/InverseKinematics.h"

#include "animation/ik/BoneTurning.h"
#include "animation/math/QuaternionMath.h"
#include "animation/math/VectorMath.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldMatrixBuilders.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cmath>

namespace anim
{
namespace
{
constexpr const char* InverseKinematicsSourceFile = "gr2_ik";
constexpr std::int32_t NoParent = -1;
// A target nearer the hip than this (squared) gives no direction to reach along.
constexpr float MinimumReachSquared = 1e-8f;

constexpr float IdentityMatrix[WorldMatrixFloats] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void ParameterCheckFailed(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::InverseKinematics, InverseKinematicsSourceFile, line);
}

// Bones below this index lie in the skeleton and in both poses.
std::int32_t UsableBoneCount(const skeleton& rig, const gr2_local_pose& pose, const gr2_world_pose& world)
{
    return std::min({rig.BoneCount, pose.TransformCount, world.BoneCount});
}

std::int32_t ParentOf(const skeleton& rig, std::int32_t bone)
{
    return rig.Bones[bone].ParentIndex;
}

// The rotation that turns the direction from toward the direction to, through their half vector H:
// (H x to, H . to) normalised. False for opposite directions (or a zero one), where H gives no turn.
bool HalfVectorTurn(float* q, const float* from, const float* to)
{
    float half[3];
    for (int k = 0; k < 3; ++k)
        half[k] = (from[k] + to[k]) * 0.5f;
    CrossVectors(q, half, to);
    q[3] = DotVectors(half, to);
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (!(length > 0))
        return false;
    for (int k = 0; k < 4; ++k)
        q[k] /= length;
    return true;
}

// Turns the bone so that the direction from its place toward `current` comes to point toward `goal`
// (both world points). False when the turn cannot be written.
bool TurnBoneToward(std::int32_t bone, const float* goal, const float* current, gr2_local_pose& pose,
                    const gr2_world_pose& world)
{
    float a[3], b[3], turn[4];
    DirectionFromBone(a, world, bone, goal);
    DirectionFromBone(b, world, bone, current);
    return HalfVectorTurn(turn, b, a) && TurnBoneOrientation(pose.Transforms[bone].Transform, turn);
}

// The knee's squared height over the hip-target line, kept from straightening: below the limit the
// shortfall is damped, and it never goes below 0.
float KneeHeightSquared(float heightSquared, float limit, float damping)
{
    if (heightSquared < limit)
        heightSquared = limit + (heightSquared - limit) * damping;
    return std::max(heightSquared, 0.0f);
}

// World matrices of hip, knee and foot from their local transforms, as a direct chain below the hip's
// parent (or the model offset), and their composites when the pose keeps them.
void RebuildLimb(const skeleton& rig, const std::int32_t (&limb)[3], const float* modelOffset, const gr2_local_pose& pose,
                 gr2_world_pose& world)
{
    const std::int32_t hipParent = ParentOf(rig, limb[0]);
    const float* parent = hipParent != NoParent      ? WorldMatrixOfBone(&world, hipParent)
                          : modelOffset != nullptr ? modelOffset
                                                   : IdentityMatrix;
    for (const std::int32_t bone : limb)
    {
        float* matrix = WorldMatrixOfBone(&world, bone);
        BuildWorldMatrix(pose.Transforms[bone].Transform, parent, matrix);
        if (world.CompositeTransforms != nullptr)
            ComputeCompositeMatrices(rig, bone, 1, world);
        parent = matrix;
    }
}

// Turns the ancestor so that the end bone points at the step target from it.
void AimAncestorAt(std::int32_t ancestor, std::int32_t endBone, const float* stepTarget, const skeleton& rig,
                   const float* modelOffset, gr2_local_pose& pose, gr2_world_pose& world)
{
    float end[3], vT[3], vE[3], axis[3], turn[4];
    BoneWorldPosition(end, world, endBone);
    DirectionFromBone(vT, world, ancestor, stepTarget);
    DirectionFromBone(vE, world, ancestor, end);
    NormalizeVectorOrZero(vT);
    NormalizeVectorOrZero(vE);
    QuatFromAxisAngle(turn, axis, TurnBetweenDirections(axis, vE, vT));
    if (TurnBoneOrientation(pose.Transforms[ancestor].Transform, turn))
        RecomputeBoneSubtree(rig, ancestor, pose, modelOffset, world);
}
} // namespace

bool IKSolveTwoBone(std::int32_t foot, std::int32_t knee, std::int32_t hip, const float* target,
                    const float* planeNormal, const skeleton& rig, const float* modelOffset, gr2_local_pose& pose,
                    gr2_world_pose& world, float straightenLimit, float straightenDamping)
{
    // Bones beyond either pose (one made for a smaller skeleton) would be read and written outside it, and a
    // missing target or plane normal would be read through null: refused like bones out of order.
    const std::int32_t count = UsableBoneCount(rig, pose, world);
    if (hip < 0 || foot >= count || foot <= knee || knee <= hip || target == nullptr || planeNormal == nullptr)
    {
        ParameterCheckFailed(__LINE__);
        return false;
    }
    float hipPlace[3], kneePlace[3], footPlace[3];
    BoneWorldPosition(hipPlace, world, hip);
    BoneWorldPosition(kneePlace, world, knee);
    BoneWorldPosition(footPlace, world, foot);

    float reach[3];
    SubtractVectors(reach, target, hipPlace);
    const float reachSquared = VectorLengthSquared(reach);
    const float upperSquared = VectorDistanceSquared(kneePlace, hipPlace);
    const float lowerSquared = VectorDistanceSquared(footPlace, kneePlace);
    const bool reachable = std::fabs(reachSquared) >= MinimumReachSquared;
    // Where along hip-target the circle of possible knee places has its centre.
    const float along = reachable ? 0.5f + 0.5f * (upperSquared - lowerSquared) / reachSquared : 0.0f;

    float centre[3], bend[3], kneeGoal[3];
    SumScaledVector(centre, hipPlace, along, reach);
    CrossVectors(bend, reach, planeNormal);
    const float heightSquared = KneeHeightSquared(upperSquared - reachSquared * along * along,
                                                  upperSquared * straightenLimit, straightenDamping);
    SumScaledVector(kneeGoal, centre, std::sqrt(heightSquared / VectorLengthSquared(bend)), bend);

    const bool hipTurned = TurnBoneToward(hip, kneeGoal, kneePlace, pose, world);
    const std::int32_t limb[3] = {hip, knee, foot};
    RebuildLimb(rig, limb, modelOffset, pose, world);
    BoneWorldPosition(footPlace, world, foot);
    const bool kneeTurned = TurnBoneToward(knee, target, footPlace, pose, world);
    RecomputeBoneSubtree(rig, hip, pose, modelOffset, world);
    // A turn that could not be written leaves the foot away from the target: answering true for it would
    // report a failed solve as a success.
    return reachable && hipTurned && kneeTurned;
}

bool IKSolveTwoBoneFromEnd(std::int32_t foot, const float* target, const float* planeNormal, const skeleton& rig,
                           const float* modelOffset, gr2_local_pose& pose, gr2_world_pose& world, float straightenLimit,
                           float straightenDamping)
{
    const std::int32_t knee = foot >= 0 && foot < rig.BoneCount ? ParentOf(rig, foot) : NoParent;
    const std::int32_t hip = knee >= 0 && knee < rig.BoneCount ? ParentOf(rig, knee) : NoParent;
    if (hip < 0 || hip >= rig.BoneCount)
    {
        ParameterCheckFailed(__LINE__);
        return false;
    }
    return IKSolveTwoBone(foot, knee, hip, target, planeNormal, rig, modelOffset, pose, world, straightenLimit,
                          straightenDamping);
}

void IKSolveChain(std::int32_t linkCount, std::int32_t endBone, const float* target, std::int32_t iterationCount,
                  const skeleton& rig, const float* modelOffset, gr2_local_pose& pose, gr2_world_pose& world)
{
    // An end bone beyond the skeleton or a pose would be read outside them, a missing target through null;
    // the chain solver reports nothing, so it only leaves the pose alone.
    if (endBone < 0 || endBone >= UsableBoneCount(rig, pose, world) || target == nullptr)
        return;
    float start[3], toTarget[3];
    BoneWorldPosition(start, world, endBone);
    SubtractVectors(toTarget, target, start);
    for (std::int32_t step = 1; step <= iterationCount; ++step)
    {
        float stepTarget[3];
        SumScaledVector(stepTarget, start, static_cast<float>(step) / static_cast<float>(iterationCount), toTarget);
        std::int32_t ancestor = ParentOf(rig, endBone);
        for (std::int32_t taken = 0; taken < linkCount && ancestor != NoParent; ++taken)
        {
            AimAncestorAt(ancestor, endBone, stepTarget, rig, modelOffset, pose, world);
            ancestor = ParentOf(rig, ancestor);
        }
    }
}
} // namespace anim
