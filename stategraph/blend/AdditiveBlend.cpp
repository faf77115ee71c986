/*
 * Samples the Into pose and adds the scaled difference between two other poses to it in place.
 * PoseAt asks its inputs in order of need and returns Into unchanged as soon as something required
 * for the difference is missing. Clock restarts and root motion are passed on to the linked
 * inputs, and a busy flag shared by these calls stops a graph that loops back to this node.
 */
#include "stategraph/blend/AdditiveBlend.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2PoseApi.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/LinkedInputs.h"
#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/nodes/RootMotion.h"
#include "stategraph/tokens/TokenRecords.h"

namespace stategraph
{
namespace
{
// The entry must stay above the registration, because statics of one file are initialised in order
// and the registration takes the entry.
factory_entry s_additiveBlendFactoryEntry = MakeFactoryEntry<additive_blend>();
FactoryRegistration s_additiveBlendFactory(s_additiveBlendFactoryEntry);
} // namespace

additive_blend::additive_blend(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                               bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    if (!ownsToken)
        return;
    // The order of these calls fixes the input numbers, so it must match AmountInput to
    // DeltaInput.
    AppendInputEdge(ScalarEdge, "Amount");
    AppendInputEdge(PoseEdge, "Into");
    AppendInputEdge(PoseEdge, "Base");
    AppendInputEdge(PoseEdge, "Delta");
    AppendOutputEdge(PoseEdge, "Pose");
}

void additive_blend::RestartClockAt(std::int32_t output, float t)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return;
    node::RestartClockAt(output, t);
    // Amount is left out: its clock is not restarted with the poses.
    for (const std::int32_t input : {IntoInput, BaseInput, DeltaInput})
        RestartLinkedClock(*this, input, t);
}

gr2_local_pose* additive_blend::PoseAt(std::int32_t, float t, float allowedError, gr2_pose_cache* cache)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return nullptr;
    gr2_local_pose* into = LinkedPose(*this, IntoInput, t, allowedError, cache);
    if (into == nullptr || GetInputLink(BaseInput) == nullptr || GetInputLink(DeltaInput) == nullptr)
        return into;
    float amount = 0.0f;
    if (!LinkedScalar(*this, AmountInput, t, &amount) || amount == 0.0f)
        return into;
    gr2_local_pose* base = LinkedPose(*this, BaseInput, t, allowedError, cache);
    if (base == nullptr)
        return into;
    gr2_local_pose* delta = LinkedPose(*this, DeltaInput, t, allowedError, cache);
    // With amount 0.25, a bone that moves from 2 in Base to 6 in Delta shifts by 1 in Into.
    if (delta != nullptr)
        Gr2Api::AddLocalPoseAdditive(into, delta, base, 0, Gr2Api::GetLocalPoseBoneCount(into), amount);
    // Base and Delta were needed just for the difference and go back to the cache; Into is the
    // result and stays with the caller.
    Gr2Api::ReleaseCachedLocalPose(cache, base);
    Gr2Api::ReleaseCachedLocalPose(cache, delta);
    return into;
}

bool additive_blend::RootMotionOver(std::int32_t, float t, float dt, float* translation, float* rotation, bool flag)
{
    query_guard guard(m_busy);
    if (!guard.Entered() || !StartRootMotion(dt, translation, rotation))
        return false;
    // Without an Into link the call still succeeds, and the answer is the zeros StartRootMotion
    // put in place.
    return GetInputLink(IntoInput) == nullptr || LinkedRootMotion(*this, IntoInput, t, dt, translation, rotation, flag);
}
} // namespace stategraph
