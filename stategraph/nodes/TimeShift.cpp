/*
 * Forwards queries to pose inputs at a scaled and offset time. The overrides go through
 * AskShifted, which finds the paired input, lets Shift work out the scale and shifted time, and
 * passes both to a lambda that puts the actual question. All outputs share m_clock, which changes
 * whenever a different scale is seen, so even a pose query can alter state, and the time of the
 * first query after a change decides where the new scale takes hold.
 */
#include "stategraph/nodes/TimeShift.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/nodes/RootMotion.h"

namespace stategraph
{
namespace
{
constexpr std::int32_t ScaleInput = 0;
constexpr std::int32_t OffsetInput = 1;
constexpr std::int32_t TimeShiftPoseInputOffset = 2;
constexpr float UnlinkedScale = 1.0f;

// The entry is defined before its registration because statics in one source file are initialised
// in order of definition.
factory_entry s_timeshiftEntry = MakeFactoryEntry<timeshift>();
FactoryRegistration s_timeshiftRegistration(s_timeshiftEntry);
} // namespace

timeshift::timeshift(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken, TimeShiftPoseInputOffset)
{
    // Edges are appended only to a token this node owns; otherwise the constructor adds none.
    if (!ownsToken)
        return;
    AppendInputEdge(ScalarEdge, "TimeScale");
    AppendInputEdge(ScalarEdge, "TimeOffset");
    AppendOutputEdge(PoseEdge, "Pose");
}

// Both inputs are asked at the unshifted graph time t.
float timeshift::Shift(float t, float* shifted)
{
    std::int32_t output = -1;
    float scale = UnlinkedScale;
    if (node* source = GetInputLink(ScaleInput, &output))
    {
        scale = source->ScalarAt(output, t);
        // A NaN scale is taken as 0 with the negative ones: it would make every time it shifts NaN.
        if (!(scale >= 0.0f))
            scale = 0.0f;
    }
    float offset = 0.0f;
    if (node* source = GetInputLink(OffsetInput, &output))
        offset = source->ScalarAt(output, t);
    *shifted = m_clock.ShiftedTime(t, scale, offset);
    return scale;
}

template <typename Result, typename Ask>
Result timeshift::AskShifted(std::int32_t output, float t, Result fallback, Ask ask)
{
    // The guard is held until ask returns. A query that re-enters, or finds no input, gets the
    // fallback before Shift runs and so leaves m_clock unchanged.
    query_guard guard(m_busy);
    std::int32_t sourceOutput = -1;
    node* source = guard.Entered() ? PairedInput(output, &sourceOutput) : nullptr;
    if (source == nullptr)
        return fallback;
    float shifted = 0.0f;
    const float scale = Shift(t, &shifted);
    return ask(*source, sourceOutput, shifted, scale);
}

gr2_local_pose* timeshift::PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache)
{
    return AskShifted<gr2_local_pose*>(output, t, nullptr, [&](node& source, std::int32_t sourceOutput, float shifted, float) {
        return source.PoseAt(sourceOutput, shifted, allowedError, cache);
    });
}

bool timeshift::RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag)
{
    if (!StartRootMotion(dt, translation, rotation))
        return false;
    return AskShifted(output, t, false, [&](node& source, std::int32_t sourceOutput, float shifted, float scale) {
        // The step shrinks or grows with the scale: at scale 0.5, a dt of 0.2 asks the input for
        // 0.1 of its own time. A scale of 0 asks for an empty step.
        return source.RootMotionOver(sourceOutput, shifted, scale * dt, translation, rotation, flag);
    });
}

void timeshift::RestartClockAt(std::int32_t output, float t)
{
    node::RestartClockAt(output, t);
    // m_clock is not reset, so the input restarts at the shifted time that later queries continue
    // from. The lambda's result only satisfies AskShifted and is dropped.
    AskShifted(output, t, false, [](node& source, std::int32_t sourceOutput, float shifted, float) {
        source.RestartClockAt(sourceOutput, shifted);
        return true;
    });
}

bool timeshift::LoopedWithin(std::int32_t output, float t, float dt)
{
    return AskShifted(output, t, false, [dt](node& source, std::int32_t sourceOutput, float shifted, float scale) {
        return source.LoopedWithin(sourceOutput, shifted, scale * dt);
    });
}
} // namespace stategraph
