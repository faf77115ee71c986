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

#include <algorithm>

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
    AppendInputEdge(PoseEdge, "From Pose");
    AppendInputEdge(PoseEdge, "To Pose");
    AppendInputEdge(MaskEdge, "Mask");
    AppendOutputEdge(PoseEdge, "Output");
}

masked_combine::~masked_combine()
{
    Gr2Api::FreeTrackMask(m_mask);
}

bool masked_combine::BindCharacter(character_instance* instance)
{
    Gr2Api::FreeTrackMask(m_mask);
    m_mask = nullptr;
    if (!node::BindCharacter(instance))
        return false;
    const skeleton* rig = BoundSkeleton(instance);
    if (rig != nullptr && rig->BoneCount > 0)
        m_mask = Gr2Api::NewTrackMask(0.0f, rig->BoneCount);
    return true;
}

void masked_combine::UnbindCharacter()
{
    node::UnbindCharacter();
    Gr2Api::FreeTrackMask(m_mask);
    m_mask = nullptr;
}

void masked_combine::RestartClockAt(std::int32_t, float t)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return;
    RestartLinkedClock(*this, FromInput, t);
    RestartLinkedClock(*this, ToInput, t);
}

bool masked_combine::AllInputsLinked() const
{
    return GetInputLink(FromInput) != nullptr && GetInputLink(ToInput) != nullptr && GetInputLink(MaskInput) != nullptr;
}

bool masked_combine::SampleMask(float t)
{
    if (m_mask == nullptr)
        return false;
    m_mask->DefaultWeight = 0.0f;
    std::fill(m_mask->BoneWeights, m_mask->BoneWeights + m_mask->BoneCount, 0.0f);
    return LinkedMask(*this, MaskInput, t, m_mask);
}

local_pose* masked_combine::PoseAt(std::int32_t, float t, float allowedError, pose_cache* cache)
{
    query_guard guard(m_busy);
    if (!guard.Entered() || !AllInputsLinked())
        return nullptr;
    local_pose* from = LinkedPose(*this, FromInput, t, allowedError, cache);
    local_pose* to = LinkedPose(*this, ToInput, t, allowedError, cache);
    if (SampleMask(t) && from != nullptr && to != nullptr)
        Gr2Api::BlendLocalPoseMasked(from, 0.0f, 1.0f, m_mask, to);
    Gr2Api::ReleaseCachedLocalPose(cache, to);
    return from;
}

bool masked_combine::RootMotionOver(std::int32_t, float t, float dt, float* translation, float* rotation, bool flag)
{
    query_guard guard(m_busy);
    if (!guard.Entered() || !StartRootMotion(dt, translation, rotation) || !AllInputsLinked())
        return false;
    const float rootWeight = SampleMask(t) ? Gr2Api::GetTrackMaskBoneWeight(m_mask, RootBone) : 0.0f;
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
        MixRootMotion(fromOnly, true, to, false, rootWeight, translation, rotation);
        return fromAnswered;
    }
    return MixRootMotion(from, true, to, true, rootWeight, translation, rotation);
}
} // namespace stategraph
