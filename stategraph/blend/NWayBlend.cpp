/*
 * Blends two neighbouring poses out of a row, picked by a scalar parameter. PoseAt and
 * RootMotionOver both call PairAt for the two inputs and the fraction between them, then ask one
 * input at an end or both in between. Together with RestartClockAt they share m_busy through a
 * query_guard, so a link that leads back to this node during a query is turned away. PairAt does
 * not enter the guard itself; its callers here do so first.
 */
#include "stategraph/blend/NWayBlend.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2PoseApi.h"
#include "stategraph/blend/BlendWeights.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/LinkedInputs.h"
#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/nodes/RootMotion.h"
#include "stategraph/nodes/ScalarRangeClamp.h"
#include "stategraph/tokens/TokenRecords.h"

#include <algorithm>
#include <cmath>

namespace stategraph
{
namespace
{
// A fresh node has four inputs, the parameter and three poses, which gives PairAt 4 - 2 = 2
// intervals.
constexpr std::int32_t FreshPoseInputs = 3;
constexpr std::int32_t FirstPoseInput = 1;

factory_entry s_nwayBlendFactoryEntry = MakeFactoryEntry<nway_blend>();
FactoryRegistration s_nwayBlendFactory(s_nwayBlendFactoryEntry);
} // namespace

nway_blend::nway_blend(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    if (!ownsToken)
        return;
    // The order of appending matters: ParameterInput is 0 and FirstPoseInput is 1, so the scalar
    // edge must come before the poses.
    AppendInputEdge(ScalarEdge, "Parameter");
    for (std::int32_t i = 0; i < FreshPoseInputs; ++i)
        AppendInputEdge(PoseEdge, "Pose");
    AppendOutputEdge(PoseEdge, "Pose");
}

void nway_blend::RestartClockAt(std::int32_t, float t)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return;
    // The loop covers the parameter input and every pose, not just the pair in use, so poses that
    // the parameter reaches later have been restarted too.
    for (std::int32_t i = 0; i < GetNumInputs(); ++i)
        RestartLinkedClock(*this, i, t);
}

// Example with three poses and range [0, 2]: value 1.5 gives position 0.75, trunc(2 * 0.75) = 1,
// so lower is input 2, upper is input 3 and the fraction is (0.75 - 0.5) * 2 = 0.5.
bool nway_blend::PairAt(float t, std::int32_t* lower, std::int32_t* upper, float* fraction) const
{
    std::int32_t parameterOutput = 0;
    node* parameter = GetInputLink(ParameterInput, &parameterOutput);
    if (parameter == nullptr)
        return false;
    float minimum = 0.0f;
    float maximum = 1.0f;
    if (!parameter->ScalarRange(parameterOutput, &minimum, &maximum))
    {
        // Both bounds were handed out by pointer, so they are set again in case the failed call
        // wrote to one of them.
        minimum = 0.0f;
        maximum = 1.0f;
    }
    const float value = ClampToScalarRange(parameter->ScalarAt(parameterOutput, t), minimum, maximum);
    // A range of zero width would divide by zero; position 0 selects the first pose instead.
    const float position = maximum != minimum ? (value - minimum) / (maximum - minimum) : 0.0f;
    // With fewer than two pose inputs, n - 2 intervals leave nothing to divide by (the fraction would be no
    // number): one interval stands in, and its missing upper end falls back to the lower pose as any missing
    // input does.
    const std::int32_t intervals = std::max(GetNumInputs() - 2, 1);
    *fraction = 0.0f;
    *lower = FirstPoseInput;
    // With three poses this gives lower 2, upper 3 and fraction 1, the last pose. With a single
    // pose, lower becomes 0, the parameter input, but at fraction 1 the callers read only upper,
    // which is input 1.
    if (position >= 1.0f)
    {
        *fraction = 1.0f;
        *lower = GetNumInputs() - 2;
    }
    else if (position > 0.0f)
    {
        // Rounding may put a value just below 1 into the last interval's end: keep it in the last one.
        const auto interval =
            std::min(static_cast<std::int32_t>(std::trunc(static_cast<float>(intervals) * position)), intervals - 1);
        *lower = FirstPoseInput + interval;
        *fraction = (position - static_cast<float>(interval) / static_cast<float>(intervals)) * static_cast<float>(intervals);
    }
    *upper = *lower + 1;
    // True means only that a parameter is linked; either pose input may still be unlinked.
    return true;
}

gr2_local_pose* nway_blend::PoseAt(std::int32_t, float t, float allowedError, gr2_pose_cache* cache)
{
    query_guard guard(m_busy);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    float fraction = 0.0f;
    // The guard is tested first because PairAt already queries the parameter node, which could
    // lead back here.
    if (!guard.Entered() || !PairAt(t, &lower, &upper, &fraction))
        return nullptr;
    // A fraction of 0 also occurs inside the row: position 0.5 over three poses lands exactly on
    // input 2, and its neighbour is not sampled.
    if (fraction <= 0.0f)
        return LinkedPose(*this, lower, t, allowedError, cache);
    if (fraction >= 1.0f)
        return LinkedPose(*this, upper, t, allowedError, cache);
    gr2_local_pose* first = LinkedPose(*this, lower, t, allowedError, cache);
    gr2_local_pose* second = LinkedPose(*this, upper, t, allowedError, cache);
    if (first == nullptr || second == nullptr)
        return first != nullptr ? first : second;
    // The blend is written into first, which goes to the caller; second is needed until then and
    // is handed back to the cache only afterwards.
    Gr2Api::BlendLocalPoses(first, first, second, fraction);
    Gr2Api::ReleaseCachedLocalPose(cache, second);
    return first;
}

bool nway_blend::RootMotionOver(std::int32_t, float t, float dt, float* translation, float* rotation, bool flag)
{
    query_guard guard(m_busy);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    float fraction = 0.0f;
    // ZeroRootMotion runs after the guard is entered and before PairAt, so a refused re-entry does
    // not touch the out-vectors, and a false from it ends the query.
    if (!guard.Entered() || !ZeroRootMotion(translation, rotation) || !PairAt(t, &lower, &upper, &fraction))
        return false;
    if (fraction <= 0.0f || fraction >= 1.0f)
        return LinkedRootMotion(*this, fraction <= 0.0f ? lower : upper, t, dt, translation, rotation, flag);
    // Each input writes to its own local, so both results are intact for mixing. If only one
    // answers, its motion is used in full, not scaled by the fraction.
    root_motion first;
    root_motion second;
    const bool firstAnswered = LinkedRootMotion(*this, lower, t, dt, first.Translation, first.Rotation, flag);
    const bool secondAnswered = LinkedRootMotion(*this, upper, t, dt, second.Translation, second.Rotation, flag);
    return MixRootMotion(first, firstAnswered, second, secondAnswered, fraction, translation, rotation);
}
} // namespace stategraph
