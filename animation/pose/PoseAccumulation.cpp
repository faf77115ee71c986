/*
 * Turns weighted bone transforms into a finished local pose over one pass. Opening the pass
 * advances the pose's TraversalID, so entries stamped with the previous number count as untouched
 * without being cleared. Contributions then build running sums in the entries, and closing the
 * pass tops up, fades and divides those sums or puts rest transforms in their place. The closing
 * step sends its own rest contributions through the same accumulate function, so it relies on the
 * pass number still being the one the entries were stamped with.
 */
#include "animation/pose/PoseAccumulation.h"

#include "animation/lod/LodFade.h"
#include "animation/math/QuaternionMath.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace anim
{
namespace
{
constexpr const char* PoseAccumulationSourceFile = "gr2_local_pose";
// A fade factor from here on replaces the bone by its rest transform.
constexpr float FullFade = 0.99f;

bool Touched(const gr2_local_pose& pose, const local_pose_entry& entry)
{
    return entry.TraversalID == pose.TraversalID;
}

float SignAgainst(const float* orientation, const float* around, float weight)
{
    // A quaternion and its negation are the same rotation, yet summed they cancel out. With a
    // negative dot product a weight of 0.5 becomes -0.5; a dot product of exactly zero keeps the
    // sign.
    return QuatDot(orientation, around) < 0 ? -weight : weight;
}

float OrientationWeight(const gr2_local_pose& pose, const local_pose_entry& entry, const skeleton& rig,
                        std::int32_t boneIndex, std::int32_t mode, float weight, const float* orientation)
{
    if (mode == QuaternionModeInverted)
        return -weight;
    // An untouched entry still holds data from before this pass, so its orientation is no
    // reference and the rest orientation below is used instead.
    if (mode == QuaternionModeAccumulatedNeighbourhood && Touched(pose, entry))
        return SignAgainst(orientation, entry.Transform.Orientation, weight);
    if (mode == QuaternionModeRestNeighbourhood || mode == QuaternionModeAccumulatedNeighbourhood)
    {
        const gr2_transform rest = RestTransform(rig, boneIndex);
        return SignAgainst(orientation, rest.Orientation, weight);
    }
    return weight;
}

void AddScaled(float* sum, const float* values, float weight, int count)
{
    for (int k = 0; k < count; ++k)
        sum[k] += weight * values[k];
}

void SetScaled(float* out, const float* values, float weight, int count)
{
    for (int k = 0; k < count; ++k)
        out[k] = weight * values[k];
}

void SetRest(local_pose_entry& entry, const gr2_transform& rest)
{
    // TraversalID is left alone here, so a caller that needs a particular stamp must set it
    // itself.
    entry.Weight = 1.0f;
    entry.Count = 1;
    entry.Transform = rest;
}

void Normalise(local_pose_entry& entry)
{
    gr2_transform& transform = entry.Transform;
    // Values 1 and 3 added with weights 0.5 and 1.5 give a sum of 5 and a weight of 2, hence 2.5.
    // The orientation is rescaled by its own length instead, because its contributions may have
    // been negated and Weight does not reflect that.
    if (entry.Weight != 1.0f)
    {
        const float inverse = 1.0f / entry.Weight;
        SetScaled(transform.Position, transform.Position, inverse, 3);
        SetScaled(transform.ScaleShear, transform.ScaleShear, inverse, 9);
    }
    RenormalizeQuaternionFast(transform.Orientation);
}

float FadeScale(const skeleton& rig, float& allowedError)
{
    // The parameter is a reference: the caller's later subtraction of the bone's LODError must use
    // this zero as well.
    if (rig.LODType == NoSkeletonLOD)
        allowedError = 0;
    return LODBlendRange(allowedError).scale;
}

bool RangeFits(const gr2_local_pose& pose, std::int32_t first, std::int32_t count, std::int32_t firstValid,
               std::int32_t validCount)
{
    // Sums are formed in 64 bits so that large arguments cannot wrap past the checks. Because
    // first must be below the bone count, a pose without bones refuses even an empty range.
    const std::int64_t bones = pose.TransformCount;
    const std::int64_t end = std::int64_t{first} + count;
    const std::int64_t validEnd = std::int64_t{firstValid} + validCount;
    return first >= 0 && first < bones && end >= 0 && end <= bones && validEnd >= 0 && validEnd <= bones;
}
} // namespace

void BeginLocalPoseAccumulation(gr2_local_pose& pose, std::int32_t, std::int32_t, const std::int32_t*)
{
    ++pose.TraversalID;
}

void AccumulateLocalTransform(gr2_local_pose& pose, std::int32_t entryIndex, std::int32_t boneIndex, float weight,
                              const skeleton& rig, std::int32_t mode, const gr2_transform& transform)
{
    local_pose_entry& entry = pose.Transforms[entryIndex];
    // Worked out before the sum changes, since the accumulated mode compares against the
    // orientation gathered so far.
    const float orientationWeight =
        OrientationWeight(pose, entry, rig, boneIndex, mode, weight, transform.Orientation);
    gr2_transform& sum = entry.Transform;
    if (Touched(pose, entry))
    {
        sum.Flags |= transform.Flags;
        AddScaled(sum.Position, transform.Position, weight, 3);
        AddScaled(sum.Orientation, transform.Orientation, orientationWeight, 4);
        AddScaled(sum.ScaleShear, transform.ScaleShear, weight, 9);
        entry.Weight += weight;
        entry.Count += 1;
        return;
    }
    if (weight == 1.0f)
        sum = transform;
    else
    {
        sum.Flags = transform.Flags;
        SetScaled(sum.Position, transform.Position, weight, 3);
        SetScaled(sum.ScaleShear, transform.ScaleShear, weight, 9);
    }
    // Needed after the plain copy too: with weight 1 the orientation weight may still be -1.
    SetScaled(sum.Orientation, transform.Orientation, orientationWeight, 4);
    entry.Count = 1;
    entry.Weight = weight;
    entry.TraversalID = pose.TraversalID;
}

void EndLocalPoseAccumulationLOD(gr2_local_pose& pose, std::int32_t first, std::int32_t count, std::int32_t firstValid,
                                 std::int32_t validCount, const skeleton& rig, float allowedError,
                                 const std::int32_t* sparse)
{
    if (!RangeFits(pose, first, count, firstValid, validCount))
    {
        LogParameterCheckFailed(LogOrigin::LocalPose, PoseAccumulationSourceFile, __LINE__);
        return;
    }
    const float scale = FadeScale(rig, allowedError);
    const std::int32_t validEnd = firstValid + validCount;
    for (std::int32_t i = first; i < first + count; ++i)
    {
        local_pose_entry& entry = pose.Transforms[i];
        // The sparse array is indexed by the entry's own index, not by its distance from first.
        // The range check does not cover b, which must be a valid bone of the rig.
        const std::int32_t b = sparse != nullptr ? sparse[i] : i;
        const bone& restBone = rig.Bones[b];
        const gr2_transform rest = restBone.Transform;
        if (!Touched(pose, entry) || i >= validEnd)
        {
            SetRest(entry, rest);
            continue;
        }
        // An entry with weight 0.05 and a threshold of 0.2 receives the rest transform with weight
        // 0.15, which brings its weight to 0.2.
        if (pose.FillThreshold > entry.Weight)
            AccumulateLocalTransform(pose, i, b, pose.FillThreshold - entry.Weight, rig,
                                     QuaternionModeAccumulatedNeighbourhood, rest);
        const float fade = (allowedError - restBone.LODError) * scale;
        if (fade >= FullFade)
        {
            SetRest(entry, rest);
            // Stamped with the previous pass, so the entry reads as untouched although it was
            // contributed to.
            entry.TraversalID = pose.TraversalID - 1;
            RenormalizeQuaternionFast(entry.Transform.Orientation);
            continue;
        }
        // This weight gives the rest transform a share of exactly fade in the total: weight 1 and
        // fade 0.25 add 1/3, and 1/3 of 4/3 is 0.25. The full-fade branch above keeps the divisor
        // from reaching zero.
        if (fade > 0)
            AccumulateLocalTransform(pose, i, b, entry.Weight * fade / (1 - fade), rig,
                                     QuaternionModeRestNeighbourhood, rest);
        Normalise(entry);
    }
}
} // namespace anim
