/*
 * Lays one pose over another through a per-bone mask, and picks or mixes their root motion by the
 * weight that mask gives the root bone. Pose and root motion queries go through the same steps:
 * enter the guard, check the links, sample the mask, ask the pose inputs, free the mask. Without a
 * usable mask both fall back to the From input. No sampled data is kept between queries; the busy
 * flag is the one member they share.
 */
#include "stategraph/masks/MaskedCombine.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/api/Gr2PoseApi.h"
#include "animation/records/ModelRecords.h"
#include "stategraph/blend/BlendWeights.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/BoundSkeleton.h"
#include "stategraph/nodes/LinkedInputs.h"
#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/nodes/RootMotion.h"
#include "stategraph/tokens/TokenRecords.h"

namespace stategraph
{
namespace
{
constexpr std::int32_t RootBone = 0;

factory_entry s_maskedCombineFactoryEntry = MakeFactoryEntry<masked_combine>();
FactoryRegistration s_maskedCombineFactory(s_maskedCombineFactoryEntry);
} // namespace

masked_combine::masked_combine(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                               bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    if (!ownsToken)
        return;
    // The three inputs must be appended in this order to match FromInput (0), ToInput (1) and
    // MaskInput (2).
    AppendInputEdge(PoseEdge, "From Pose");
    AppendInputEdge(PoseEdge, "To Pose");
    AppendInputEdge(MaskEdge, "Mask");
    AppendOutputEdge(PoseEdge, "Output");
}

void masked_combine::RestartClockAt(std::int32_t, float t)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return;
    // Only the two pose inputs restart; the Mask input is not told.
    RestartLinkedClock(*this, FromInput, t);
    RestartLinkedClock(*this, ToInput, t);
}

bool masked_combine::AllInputsLinked() const
{
    return GetInputLink(FromInput) != nullptr && GetInputLink(ToInput) != nullptr && GetInputLink(MaskInput) != nullptr;
}

track_mask* masked_combine::NewMask()
{
    const skeleton* rig = BoundSkeleton(GetInstance());
    return Gr2Api::NewTrackMask(0.0f, rig != nullptr ? rig->BoneCount : 0);
}

track_mask* masked_combine::SampleMask(float t)
{
    track_mask* mask = NewMask();
    if (mask != nullptr && LinkedMask(*this, MaskInput, t, mask))
        return mask;
    // Reached with a null mask too, when none could be made. Ownership passes to the caller only
    // on the success path above.
    Gr2Api::FreeTrackMask(mask);
    return nullptr;
}

gr2_local_pose* masked_combine::PoseAt(std::int32_t, float t, float allowedError, gr2_pose_cache* cache)
{
    query_guard guard(m_busy);
    if (!guard.Entered() || !AllInputsLinked())
        return nullptr;
    track_mask* mask = NewMask();
    gr2_local_pose* from = LinkedPose(*this, FromInput, t, allowedError, cache);
    gr2_local_pose* to = LinkedPose(*this, ToInput, t, allowedError, cache);
    const bool masked = mask != nullptr && LinkedMask(*this, MaskInput, t, mask);
    // The blend writes its result into from, which is why from is returned and only to goes back
    // to the cache. If the mask or the To pose is missing, the From pose is returned unblended; if
    // From is missing, the answer is null.
    if (masked && from != nullptr && to != nullptr)
        Gr2Api::BlendLocalPoseMasked(from, 0.0f, 1.0f, mask, to);
    Gr2Api::ReleaseCachedLocalPose(cache, to);
    Gr2Api::FreeTrackMask(mask);
    return from;
}

bool masked_combine::RootMotionOver(std::int32_t, float t, float dt, float* translation, float* rotation, bool flag)
{
    query_guard guard(m_busy);
    // StartRootMotion comes last in the chain, so a re-entered query or a missing link returns
    // before it is handed the caller's arrays.
    if (!guard.Entered() || !AllInputsLinked() || !StartRootMotion(dt, translation, rotation))
        return false;
    track_mask* mask = SampleMask(t);
    const float rootWeight = mask != nullptr ? Gr2Api::GetTrackMaskBoneWeight(mask, RootBone) : 0.0f;
    Gr2Api::FreeTrackMask(mask);
    // At exactly 0 or 1 a single input is asked and writes straight into the caller's arrays; the
    // other is not queried at all. A weight such as 0.25 needs both answers below.
    if (rootWeight == 0.0f || rootWeight == 1.0f)
        return LinkedRootMotion(*this, rootWeight == 0.0f ? FromInput : ToInput, t, dt, translation, rotation, flag);
    root_motion from;
    root_motion to;
    const bool fromAnswered = LinkedRootMotion(*this, FromInput, t, dt, from.Translation, from.Rotation, flag);
    const bool toAnswered = LinkedRootMotion(*this, ToInput, t, dt, to.Translation, to.Rotation, flag);
    if (!fromAnswered || !toAnswered)
    {
        // From's answer alone, zeros when it gave none.
        const root_motion fromOnly = fromAnswered ? from : root_motion{};
        // If To fails, From's motion is mixed alone and the query succeeds. If only To answers,
        // its motion is marked as not given and the query returns false.
        MixRootMotion(fromOnly, true, to, false, rootWeight, translation, rotation);
        return fromAnswered;
    }
    return MixRootMotion(from, true, to, true, rootWeight, translation, rotation);
}
} // namespace stategraph
