/*
 * Answers queries by forwarding them to the node linked to input 0, with the asked output number
 * replaced by the one the link names. The forwarding methods share one busy flag, so while any of
 * them waits for the input, another of them arriving through a cycle gets its default answer as
 * well.
 */
#include "stategraph/nodes/PoseFilterNode.h"

#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/nodes/RootMotion.h"
#include "stategraph/tokens/TokenRecords.h"

namespace stategraph
{
float pose_filter_node::OutputDuration(std::int32_t)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return -1.0f;
    std::int32_t sourceOutput = -1;
    node* source = Source(&sourceOutput);
    return source != nullptr ? source->OutputDuration(sourceOutput) : -1.0f;
}

bool pose_filter_node::LoopedWithin(std::int32_t, float t, float dt)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return false;
    std::int32_t sourceOutput = -1;
    node* source = Source(&sourceOutput);
    return source != nullptr && source->LoopedWithin(sourceOutput, t, dt);
}

void pose_filter_node::RestartClockAt(std::int32_t, float t)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return;
    std::int32_t sourceOutput = -1;
    if (node* source = Source(&sourceOutput))
        source->RestartClockAt(sourceOutput, t);
}

std::int32_t pose_filter_node::GetInputForOutput(std::int32_t output)
{
    return output;
}

gr2_local_pose* pose_filter_node::PoseAt(std::int32_t, float t, float allowedError, gr2_pose_cache* cache)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return nullptr;
    std::int32_t sourceOutput = -1;
    node* source = Source(&sourceOutput);
    return source != nullptr ? source->PoseAt(sourceOutput, t, allowedError, cache) : nullptr;
}

bool pose_filter_node::RootMotionOver(std::int32_t, float t, float dt, float* translation, float* rotation, bool flag)
{
    // Zeroing comes before the guard, so the vectors hold zeros even when the node is busy or has
    // no input. The step is not tested here, so a negative one still reaches the input.
    if (!ZeroRootMotion(translation, rotation))
        return false;
    query_guard guard(m_busy);
    if (!guard.Entered())
        return false;
    std::int32_t sourceOutput = -1;
    node* source = Source(&sourceOutput);
    return source != nullptr && source->RootMotionOver(sourceOutput, t, dt, translation, rotation, flag);
}

void pose_filter_node::AddFreshEdges(const char* outputName)
{
    // On a node without inputs this edge becomes input 0, the one Source reads.
    AppendInputEdge(PoseEdge, "Pose");
    AppendOutputEdge(PoseEdge, outputName);
}
} // namespace stategraph
