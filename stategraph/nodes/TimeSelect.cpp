/*
 * Implements a pose node that samples its input at a time supplied by another input. A pose query
 * finds the input paired with the output, asks the time input at graph time t, scales the answer
 * by the pose input's duration if the part says so, and forwards the query with the result.
 */
#include "stategraph/nodes/TimeSelect.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/nodes/RootMotion.h"

namespace stategraph
{
namespace
{
constexpr std::int32_t TimeInput = 0;
constexpr std::int32_t PoseInputOffset = 1;

factory_entry s_timeselectEntry = MakeFactoryEntry<timeselect>();
FactoryRegistration s_timeselectRegistration(s_timeselectEntry);

float ClampedToUnit(float value)
{
    // Written as a negated test so that NaN also becomes 0.
    if (!(value >= 0.0f))
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}
} // namespace

timeselect::timeselect(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken, PoseInputOffset)
{
    if (!ownsToken)
        return;
    AppendInputEdge(ScalarEdge, "Time");
    AppendOutputEdge(PoseEdge, "Pose");
}

gr2_local_pose* timeselect::PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache)
{
    // A query that returns here through a cycle in the graph ends with null instead of recursing
    // without end.
    query_guard guard(m_busy);
    if (!guard.Entered())
        return nullptr;
    std::int32_t sourceOutput = -1;
    node* source = PairedInput(output, &sourceOutput);
    if (source == nullptr)
        return nullptr;
    std::int32_t timeOutput = -1;
    node* time = GetInputLink(TimeInput, &timeOutput);
    float sampleTime = time != nullptr ? time->ScalarAt(timeOutput, t) : 0.0f;
    if (m_part->TimeIsUnitRelative != 0)
    {
        const float duration = source->OutputDuration(sourceOutput);
        // A time of 0.5 on a 4 second input samples at 2 seconds, and 1.7 counts as 1 and samples
        // at 4. A negative duration counts as 0.
        sampleTime = (duration < 0.0f ? 0.0f : duration) * ClampedToUnit(sampleTime);
    }
    return source->PoseAt(sourceOutput, sampleTime, allowedError, cache);
}

bool timeselect::RootMotionOver(std::int32_t, float, float dt, float* translation, float* rotation, bool)
{
    return StartRootMotion(dt, translation, rotation);
}
} // namespace stategraph
