/*
 * Combines finished local poses entry by entry: blending two into a third, blending one into
 * another under a mask, layering an additive pose, and copying. The two plain blends share one
 * template that checks the arguments, turns weights near either end into copies and otherwise
 * calls a per-bone function. The masked blend works in place with its own bone routine and also
 * falls back to a copy when a uniform weight is close to 1. Entry i of one pose is always paired
 * with entry i of the other, so the poses must list their bones in the same order.
 */
#include "animation/pose/PoseBlending.h"

#include "animation/masks/TrackMaskWeights.h"
#include "animation/math/QuaternionMath.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/records/ModelRecords.h"
#include "animation/transform/TransformBlending.h"
#include "animation/transform/TransformComposition.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cmath>

namespace anim
{
namespace
{
constexpr const char* PoseBlendingSourceFile = "gr2_local_pose";
// Weights this close to 0 or 1 copy a pose instead of blending it.
constexpr float CopyTolerance = 0.001f;

void PoseBlendingParameterCheckFailed(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::LocalPose, PoseBlendingSourceFile, line);
}

bool IsUnitWeight(float weight)
{
    // A NaN weight fails both comparisons and is refused too.
    return weight >= 0.0f && weight <= 1.0f;
}

bool RangeFits(const gr2_local_pose& pose, std::int32_t first, std::int32_t count)
{
    // The sum is taken in 64 bits so it cannot overflow. An empty range passes, even one that
    // starts right at the bone count.
    return first >= 0 && count >= 0 && std::int64_t{first} + count <= pose.TransformCount;
}

// Shared by the plain and the around-rest blend; blendBone writes one bone's transform.
template <typename BlendBone>
void BlendPoses(gr2_local_pose& result, const gr2_local_pose& a, const gr2_local_pose& b, float weight, BlendBone blendBone)
{
    // The result may have more bones than a; on the blending path the extra ones are not written.
    const std::int32_t n = a.TransformCount;
    if (b.TransformCount != n || result.TransformCount < n || !IsUnitWeight(weight))
    {
        PoseBlendingParameterCheckFailed(__LINE__);
        return;
    }
    if (weight <= CopyTolerance)
        return CopyLocalPoseRange(a, result, 0, n);
    if (weight >= 1.0f - CopyTolerance)
        return CopyLocalPoseRange(b, result, 0, n);
    for (std::int32_t i = 0; i < n; ++i)
    {
        const local_pose_entry& from = a.Transforms[i];
        local_pose_entry& out = result.Transforms[i];
        blendBone(out.Transform, from.Transform, b.Transforms[i].Transform, i);
        // Only the entry's bookkeeping comes from a. The result pose's own FillThreshold and
        // TraversalID stay as they were, whereas the copying paths above replace them.
        out.Weight = from.Weight;
        out.Count = from.Count;
        out.TraversalID = from.TraversalID;
    }
}

void BlendBoneInPlace(gr2_transform& a, const gr2_transform& b, float weight)
{
    // The flags are merged first, so a component that only b has is blended as well, starting from
    // the values stored in a. A component flagged in neither stays unwritten.
    a.Flags |= b.Flags;
    const float keep = 1.0f - weight;
    if ((a.Flags & HasPosition) != 0)
        for (int k = 0; k < 3; ++k)
            a.Position[k] = weight * b.Position[k] + keep * a.Position[k];
    if ((a.Flags & HasOrientation) != 0)
    {
        // Flipping b's sign when the two lie in opposite hemispheres makes the blend take the
        // shorter way round. A linear blend also shortens the quaternion: two perpendicular ones
        // at weight 0.5 give a length of about 0.71, hence the normalisation.
        const float signedWeight = QuatDot(a.Orientation, b.Orientation) >= 0 ? weight : -weight;
        for (int k = 0; k < 4; ++k)
            a.Orientation[k] = signedWeight * b.Orientation[k] + keep * a.Orientation[k];
        NormalizeQuaternionOrZero(a.Orientation);
    }
    if ((a.Flags & HasScaleShear) != 0)
        for (int k = 0; k < 9; ++k)
            a.ScaleShear[k] = keep * a.ScaleShear[k] + weight * b.ScaleShear[k];
}
} // namespace

void BlendLocalPoses(gr2_local_pose& result, const gr2_local_pose& a, const gr2_local_pose& b, float weight)
{
    BlendPoses(result, a, b, weight,
               [weight](gr2_transform& out, const gr2_transform& from, const gr2_transform& to, std::int32_t) {
                   LinearBlendTransform(out, from, weight, to);
               });
}

void BlendLocalPosesAroundRest(gr2_local_pose& result, const gr2_local_pose& a, const gr2_local_pose& b, float weight,
                               const skeleton& rig)
{
    BlendPoses(result, a, b, weight,
               [weight, &rig](gr2_transform& out, const gr2_transform& from, const gr2_transform& to, std::int32_t i) {
                   // Entry i is taken to be bone i of the rig. The rig is not consulted when the
                   // weight is close enough to 0 or 1 to copy.
                   LinearBlendTransformAroundReference(out, from, weight, to, RestTransform(rig, i));
               });
}

void BlendLocalPoseMasked(gr2_local_pose& a, float weightWhereZero, float weightWhereOne, const track_mask* mask,
                          const gr2_local_pose& b, const std::int32_t* sparse)
{
    if (a.TransformCount != b.TransformCount)
    {
        PoseBlendingParameterCheckFailed(__LINE__);
        return;
    }
    // Equal weights make the spread zero, which leads into the uniform branch below, so the null
    // mask is never looked up.
    if (mask == nullptr)
        weightWhereZero = weightWhereOne;
    const float spread = weightWhereOne - weightWhereZero;
    if (std::fabs(spread) < CopyTolerance)
    {
        if (weightWhereZero < CopyTolerance)
            return;
        // The copy brings over b's entry weights, counts, fill threshold and pass along with the
        // transforms; the bone-by-bone paths change transforms only.
        if (weightWhereZero > 1.0f - CopyTolerance)
            return CopyLocalPose(b, a);
        for (std::int32_t i = 0; i < a.TransformCount; ++i)
            BlendBoneInPlace(a.Transforms[i].Transform, b.Transforms[i].Transform, weightWhereOne);
        return;
    }
    for (std::int32_t i = 0; i < a.TransformCount; ++i)
    {
        const std::int32_t bone = sparse != nullptr ? sparse[i] : i;
        // With weights 0.2 and 0.8 and a mask value of 0.5 the bone gets 0.2 + 0.6 * 0.5 = 0.5.
        // The sparse array affects this lookup only, not which entries are paired.
        const float weight = weightWhereZero + spread * GetTrackMaskBoneWeight(mask, bone);
        BlendBoneInPlace(a.Transforms[i].Transform, b.Transforms[i].Transform, weight);
    }
}

void AddLocalPoseAdditive(gr2_local_pose& base, const gr2_local_pose& additive, const gr2_local_pose& reference,
                          std::int32_t first, std::int32_t count, float weight)
{
    if (!RangeFits(base, first, count) || !RangeFits(additive, first, count) || !RangeFits(reference, first, count) ||
        !IsUnitWeight(weight))
    {
        PoseBlendingParameterCheckFailed(__LINE__);
        return;
    }
    for (std::int32_t i = first; i < first + count; ++i)
    {
        gr2_transform difference;
        // The difference is what must follow the reference to arrive at the additive pose. Where
        // the two are equal it is the identity and base keeps its transform, up to rounding.
        InvertTransform(difference, reference.Transforms[i].Transform);
        PostMultiplyTransform(difference, additive.Transforms[i].Transform);
        gr2_transform weighted;
        // Blending from the identity scales the difference: weight 0 adds nothing and weight 1
        // adds all of it.
        LinearBlendTransform(weighted, IdentityTransform, weight, difference);
        PostMultiplyTransform(base.Transforms[i].Transform, weighted);
    }
}

void CopyLocalPoseRange(const gr2_local_pose& source, gr2_local_pose& destination, std::int32_t first, std::int32_t count)
{
    if (!RangeFits(source, first, count) || !RangeFits(destination, first, count))
    {
        PoseBlendingParameterCheckFailed(__LINE__);
        return;
    }
    // Without this exit the stamping below would mark the pose's untouched entries as touched. It
    // follows the range check, so a bad range is still reported for a self-copy.
    if (&source == &destination)
        return;
    for (std::int32_t i = first; i < first + count; ++i)
        destination.Transforms[i] = source.Transforms[i];
    destination.FillThreshold = source.FillThreshold;
    destination.TraversalID = source.TraversalID;
    // The destination has just taken over another pass number, so entries outside the copied range
    // are stamped as well; they keep their transforms and count as touched.
    for (std::int32_t i = 0; i < destination.TransformCount; ++i)
        destination.Transforms[i].TraversalID = destination.TraversalID;
}

void CopyLocalPose(const gr2_local_pose& source, gr2_local_pose& destination)
{
    if (destination.TransformCount < source.TransformCount)
    {
        PoseBlendingParameterCheckFailed(__LINE__);
        return;
    }
    CopyLocalPoseRange(source, destination, 0, source.TransformCount);
}
} // namespace anim
