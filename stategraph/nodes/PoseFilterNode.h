#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Node.h"

#include <cstdint>

namespace stategraph
{
// A node that works on what its one input (input 0) gives and passes everything else through: output k
// carries input k, the duration, loops and clock restarts are the input's (-1, false and nothing without
// an input), the pose and root motion are the input's unless the kind changes them (no pose, and zero
// root motion answered false, without an input).
//
//   node* source = Source(&sourceOutput);
class pose_filter_node : public node
{
public:
    using node::node;

    float OutputDuration(std::int32_t output) override;
    bool LoopedWithin(std::int32_t output, float t, float dt) override;
    void RestartClockAt(std::int32_t output, float t) override;
    std::int32_t GetInputForOutput(std::int32_t output) override;
    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    // Zeroes both vectors (false for a missing one) and passes the step, whatever its sign, on to the
    // input: the input's answer, or zeros and false without one.
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;

protected:
    // The node linked to input 0, and its output; null when there is none.
    node* Source(std::int32_t* sourceOutput) const { return GetInputLink(0, sourceOutput); }
    // A fresh node's edges: input "Pose" and the pose output of that name.
    void AddFreshEdges(const char* outputName);

    // Set while the node asks its input (QueryGuard.h).
    bool m_busy = false;
};
} // namespace stategraph
