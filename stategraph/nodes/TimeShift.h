#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/PairedOutputNode.h"
#include "stategraph/nodes/TimeShiftClock.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
// Plays its pose inputs on a clock of their own: scaled by the "TimeScale" input (negative values count
// as 0, 1 when unlinked) and moved by the "TimeOffset" input (0 when unlinked), without a jump when the
// scale changes (TimeShiftClock.h). Poses, root motion (over the scaled step), loops and clock restarts
// reach output k's input (k + 2) at the shifted time; scalars, events and durations are the base's.
// A fresh node has inputs "TimeScale", "TimeOffset", "Pose" and output "Pose".
//
//   gr2_local_pose* pose = shift->PoseAt(0, t, allowedError, cache);   // the input's pose at the shifted time
class timeshift : public kind_node<timeshift, paired_output_node, dummy_part>
{
public:
    static constexpr const char* KindName = "timeshift";
    static constexpr const char* SourceFile = "stategraph_timeshift";

    timeshift(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;
    void RestartClockAt(std::int32_t output, float t) override;
    bool LoopedWithin(std::int32_t output, float t, float dt) override;

private:
    // The scale at t (the shifted time goes to *shifted).
    float Shift(float t, float* shifted);
    // Output k's input asked at the shifted time (with the scale, for steps); the fallback without an
    // input, or when the question came back through a cycle.
    template <typename Result, typename Ask>
    Result AskShifted(std::int32_t output, float t, Result fallback, Ask ask);

    time_shift_clock m_clock;
};
} // namespace stategraph
