/*
 * Samples two inputs and mixes their poses or root motion by a weight read from a third. PoseAt
 * and RootMotionOver follow the same path: enter the guard, read the weight, mix, and then store
 * the weight as the last one. Under the phase lock both turn time into a count of blended cycles,
 * and LockedCycles shifts the phase offset when the weight has changed. The two calls share that
 * offset and last weight, so whichever comes first with a new weight makes the correction, and the
 * other finds nothing left to correct.
 */
#include "stategraph/blend/Blend.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2PoseApi.h"
#include "stategraph/blend/BlendWeights.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/BoundSkeleton.h"
#include "stategraph/nodes/LinkedInputs.h"
#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/nodes/RuntimeStateStream.h"
#include "stategraph/tokens/TokenRecords.h"

#include <array>

namespace stategraph
{
namespace
{
constexpr std::int32_t StateFloatCount = 4;

factory_entry s_blendFactoryEntry = MakeFactoryEntry<blend>();
FactoryRegistration s_blendFactory(s_blendFactoryEntry);
} // namespace

blend::blend(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    if (!ownsToken)
        return;
    // The order of these calls fixes the input numbers, so it must match ParameterInput, FromInput
    // and ToInput.
    AppendInputEdge(ScalarEdge, "Parameter");
    AppendInputEdge(PoseEdge, "From");
    AppendInputEdge(PoseEdge, "To");
    AppendOutputEdge(PoseEdge, "Pose");
}

bool blend::PhaseLocked() const
{
    return m_part->PhaseLocked != 0;
}

bool blend::UsesNeighborhood() const
{
    return m_part->UseNeighborhood != 0;
}

void blend::SetPhaseLocked(bool locked)
{
    // The setting is stored in the token, so the node first needs one of its own; if the part is
    // still not owned after this, the setting stays as it was.
    EnsureOwnToken();
    if (m_part.Owned())
        m_part.Edit().PhaseLocked = locked ? 1 : 0;
}

void blend::SetUseNeighborhood(bool use)
{
    EnsureOwnToken();
    if (m_part.Owned())
        m_part.Edit().UseNeighborhood = use ? 1 : 0;
}

void blend::InputLinkChanged(std::int32_t input)
{
    // The durations are cached here because each locked query needs them; a Parameter link has no
    // duration to keep.
    if (input == FromInput)
        m_fromDuration = LinkedDuration(*this, FromInput);
    else if (input == ToInput)
        m_toDuration = LinkedDuration(*this, ToInput);
}

void blend::RefreshLinks()
{
    node::RefreshLinks();
    m_fromDuration = LinkedDuration(*this, FromInput);
    m_toDuration = LinkedDuration(*this, ToInput);
}

bool blend::LockActive() const
{
    // LockedCycles divides by a mix of the two durations. Both must be above zero, and a weight in
    // [0, 1] then keeps the mix between them.
    return PhaseLocked() && m_fromDuration > 0.0f && m_toDuration > 0.0f;
}

float blend::OutputDuration(std::int32_t)
{
    // Durations 1 and 2 with a last weight of 0.25 give 1.25.
    return LockActive() ? m_fromDuration + (m_toDuration - m_fromDuration) * m_lastWeight : -1.0f;
}

void blend::RestartClockAt(std::int32_t, float t)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return;
    // Makes the cycle count zero at t. Locked inputs are sampled at cycles times duration, which
    // starts from 0, so their clocks restart at 0; unlocked inputs are sampled at t itself and
    // restart there.
    m_phaseOffset = t;
    const float inputTime = PhaseLocked() ? 0.0f : t;
    for (std::int32_t i = 0; i < GetNumInputs(); ++i)
        RestartLinkedClock(*this, i, inputTime);
}

bool blend::WeightAt(float t, float* weight) const
{
    float value = 0.0f;
    if (!LinkedScalar(*this, ParameterInput, t, &value))
        return false;
    *weight = ClampedUnitWeight(value);
    return true;
}

float blend::LockedCycles(float t, float weight)
{
    // The count uses the old weight, then the offset moves so that the new weight gives the same
    // count. With durations 1 and 2, offset 0, last weight 0 and t = 3, the count is 3. A new
    // weight of 0.5 moves the offset by 3 * 1 * -0.5 to -1.5, and (3 + 1.5) / 1.5 is 3 again.
    const float lengthChange = m_toDuration - m_fromDuration;
    const float cycles = (t - m_phaseOffset) / (m_fromDuration + lengthChange * m_lastWeight);
    if (m_lastWeight != weight)
        m_phaseOffset += cycles * lengthChange * (m_lastWeight - weight);
    return cycles;
}

gr2_local_pose* blend::PoseAt(std::int32_t, float t, float allowedError, gr2_pose_cache* cache)
{
    query_guard guard(m_busy);
    float weight = 0.0f;
    // Without a weight there is no pose, and the last weight stays untouched.
    if (!guard.Entered() || !WeightAt(t, &weight))
        return nullptr;
    gr2_local_pose* pose = MixedPose(t, weight, allowedError, cache);
    // Must follow MixedPose: stored earlier, LockedCycles would see no change of weight, skip its
    // correction, and the phase would jump.
    m_lastWeight = weight;
    return pose;
}

gr2_local_pose* blend::MixedPose(float t, float weight, float allowedError, gr2_pose_cache* cache)
{
    // With one side unlinked, the other passes through at plain t, whatever the weight and the
    // phase lock.
    if (GetInputLink(FromInput) == nullptr || GetInputLink(ToInput) == nullptr)
    {
        const std::int32_t linked = GetInputLink(FromInput) != nullptr ? FromInput : ToInput;
        return LinkedPose(*this, linked, t, allowedError, cache);
    }
    float fromTime = t;
    float toTime = t;
    if (LockActive())
    {
        const float cycles = LockedCycles(t, weight);
        fromTime = cycles * m_fromDuration;
        toTime = cycles * m_toDuration;
    }
    // An input whose share is zero is not sampled and stays null, so the test below returns the
    // other pose unmixed. The same test covers an input that gives no pose.
    gr2_local_pose* from = weight < 1.0f ? LinkedPose(*this, FromInput, fromTime, allowedError, cache) : nullptr;
    gr2_local_pose* to = weight > 0.0f ? LinkedPose(*this, ToInput, toTime, allowedError, cache) : nullptr;
    if (from == nullptr || to == nullptr)
        return from != nullptr ? from : to;
    // The neighbourhood blend reads the rest pose of the instance's skeleton; an instance bound to no
    // skeleton has none to read, and it gets the plain blend rather than a read through a null skeleton.
    const skeleton* rig = UsesNeighborhood() ? BoundSkeleton(GetInstance()) : nullptr;
    if (rig != nullptr)
        Gr2Api::BlendLocalPosesAroundRest(from, from, to, weight, rig);
    else
        Gr2Api::BlendLocalPoses(from, from, to, weight);
    // The blend was written into From's pose, which is returned, so To's pose alone goes back to
    // the cache.
    Gr2Api::ReleaseCachedLocalPose(cache, to);
    return from;
}

bool blend::RootMotionOver(std::int32_t, float t, float dt, float* translation, float* rotation, bool flag)
{
    query_guard guard(m_busy);
    float weight = 0.0f;
    // A missing vector is refused: the mixed answer would be written through null.
    if (!guard.Entered() || translation == nullptr || rotation == nullptr || !WeightAt(t, &weight))
        return false;
    const bool answered = MixedRootMotion(t, dt, weight, translation, rotation, flag);
    m_lastWeight = weight;
    return answered;
}

bool blend::MixedRootMotion(float t, float dt, float weight, float* translation, float* rotation, bool flag)
{
    if (GetInputLink(FromInput) == nullptr || GetInputLink(ToInput) == nullptr)
    {
        const std::int32_t linked = GetInputLink(FromInput) != nullptr ? FromInput : ToInput;
        return LinkedRootMotion(*this, linked, t, dt, translation, rotation, flag);
    }
    float fromTime = t;
    float fromStep = dt;
    float toTime = t;
    float toStep = dt;
    if (LockActive())
    {
        // Has to be computed before LockedCycles, which may move the phase offset. With durations
        // 1 and 2, last weight and weight 0.5, offset 0, t = 3 and dt = 0.3, the cycles run from
        // 1.8 to 2, so From steps 0.2 and To steps 0.4.
        const float startCycles =
            (t - dt - m_phaseOffset) / (m_fromDuration + (m_toDuration - m_fromDuration) * m_lastWeight);
        const float cycles = LockedCycles(t, weight);
        fromTime = cycles * m_fromDuration;
        fromStep = (cycles - startCycles) * m_fromDuration;
        toTime = cycles * m_toDuration;
        toStep = (cycles - startCycles) * m_toDuration;
    }
    root_motion from;
    root_motion to;
    // Unlike the poses, both inputs are asked even at weight 0 or 1, and MixRootMotion is told
    // which of them answered.
    const bool fromAnswered = LinkedRootMotion(*this, FromInput, fromTime, fromStep, from.Translation, from.Rotation, flag);
    const bool toAnswered = LinkedRootMotion(*this, ToInput, toTime, toStep, to.Translation, to.Rotation, flag);
    return MixRootMotion(from, fromAnswered, to, toAnswered, weight, translation, rotation);
}

bool blend::WriteRuntimeState(runtime_state_writer* writer)
{
    if (!node::WriteRuntimeState(writer))
        return false;
    // The order here is the stored layout and must match the indices in ReadRuntimeState.
    const std::array<float, StateFloatCount> state{m_fromDuration, m_toDuration, m_phaseOffset, m_lastWeight};
    return writer->Write(writer, static_cast<std::int32_t>(sizeof(state)), state.data());
}

bool blend::ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset)
{
    if (!node::ReadRuntimeState(reader, offset))
        return false;
    std::array<float, StateFloatCount> state{};
    const auto size = static_cast<std::int32_t>(sizeof(state));
    // A short read returns before the offset is advanced or any of the four members is changed, so
    // they are replaced together or not at all.
    if (reader->Read(reader, *offset, size, state.data()) != size)
        return false;
    *offset += size;
    m_fromDuration = state[0];
    m_toDuration = state[1];
    m_phaseOffset = state[2];
    m_lastWeight = state[3];
    return true;
}
} // namespace stategraph
