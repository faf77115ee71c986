#include "models/sampling/AnimationControl.h"

#include "animation/api/Gr2ControlApi.h"
#include "animation/control/Control.h"
#include "animation/control/ControlClock.h"
#include "animation/controlled/AnimationPlan.h"
#include "animation/instance/ModelInstance.h"
#include "animation/records/AnimationRecords.h"
#include "animation/tracks/TrackLookup.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/MirrorSpecification.h"
#include "models/gr2/TrackMask.h"
#include "models/sampling/AnimationSampler.h"

namespace
{
// The control's application slots.
enum ControlSlot : std::int32_t
{
    OwnerSlot = 0,
    SamplerSlot = 1,
    MirrorSlot = 2,
    MaskSlot = 3,
};

// The sampler model's track group of the animation; past the last group when it has none, which the plan
// refuses, so that the control plays nothing on the model.
std::int32_t TrackGroupForModel(const anim::animation* clip, const ModelData& target)
{
    std::int32_t index = clip->TrackGroupCount;
    anim::FindTrackGroupByName(clip, target.GetName(), index);
    return index;
}

anim::gr2_control* MakePlayback(AnimationSampler& sampler, const anim::animation* clip, TrackMask* mask,
                                MirrorSpecification* mirror)
{
    anim::animation_plan* plan = anim::OpenAnimationPlan(0.0f, clip);
    if (plan == nullptr)
        return nullptr;
    const std::int32_t group = TrackGroupForModel(clip, sampler.GetModel());
    PlanTargetInstance(plan, group, sampler.GetModelInstance());
    if (mask != nullptr)
        PlanBoneMask(plan, group, mask->GetGr2Mask());
    if (mirror != nullptr)
        PlanMirror(plan, group, mirror->GetGr2Specification());
    return anim::ClosePlanToControl(plan);
}
} // namespace

AnimationControl::AnimationControl(AnimationSampler& sampler, const AnimationData& animation, TrackMask* mask,
                                   MirrorSpecification* mirror, AnimationControl* next)
    : m_animation(animation), m_next(next)
{
    m_control = MakePlayback(sampler, m_animation.Get(), mask, mirror);
    if (m_control == nullptr)
        return;
    if (mask != nullptr)
        mask->AddReference();
    if (mirror != nullptr)
        mirror->AddReference();
    void** slots = Gr2Api::GetControlUserData(m_control);
    slots[OwnerSlot] = this;
    slots[SamplerSlot] = &sampler;
    slots[MirrorSlot] = mirror;
    slots[MaskSlot] = mask;
    Gr2Api::SetControlClock(m_control, sampler.GetClock());
    Gr2Api::SetControlRawLocalClock(m_control, 0.0f);
}

AnimationControl::~AnimationControl()
{
    if (m_control == nullptr)
        return;
    MirrorSpecification* mirror = GetMirrorSpecification();
    TrackMask* mask = GetTrackMask();
    Gr2Api::FreeControl(m_control);
    if (mirror != nullptr)
        mirror->Release();
    if (mask != nullptr)
        mask->Release();
}

void* AnimationControl::Slot(std::int32_t index) const
{
    return m_control != nullptr ? Gr2Api::GetControlUserData(m_control)[index] : nullptr;
}

AnimationSampler* AnimationControl::GetSampler() const
{
    return static_cast<AnimationSampler*>(Slot(SamplerSlot));
}

MirrorSpecification* AnimationControl::GetMirrorSpecification() const
{
    return static_cast<MirrorSpecification*>(Slot(MirrorSlot));
}

TrackMask* AnimationControl::GetTrackMask() const
{
    return static_cast<TrackMask*>(Slot(MaskSlot));
}

void AnimationControl::SetLoopCount(std::int32_t count)
{
    Gr2Api::SetControlLoopCount(m_control, count);
}

std::int32_t AnimationControl::GetLoopCount() const
{
    return Gr2Api::GetControlLoopCount(m_control);
}

void AnimationControl::SetLoopIndex(std::int32_t index)
{
    Gr2Api::SetControlLoopIndex(m_control, index);
}

std::int32_t AnimationControl::GetLoopIndex() const
{
    return Gr2Api::GetControlLoopIndex(m_control);
}

void AnimationControl::SetSpeed(float speed)
{
    Gr2Api::SetControlSpeed(m_control, speed);
}

float AnimationControl::GetSpeed() const
{
    return Gr2Api::GetControlSpeed(m_control);
}

void AnimationControl::SetWeight(float weight)
{
    Gr2Api::SetControlWeight(m_control, weight);
}

float AnimationControl::GetWeight() const
{
    return Gr2Api::GetControlWeight(m_control);
}

float AnimationControl::GetEffectiveWeight() const
{
    return Gr2Api::GetControlEffectiveWeight(m_control);
}

void AnimationControl::SetClock(float clock)
{
    Gr2Api::SetControlClock(m_control, clock);
}

float AnimationControl::GetClock() const
{
    return Gr2Api::GetControlClock(m_control);
}

float AnimationControl::GetDuration() const
{
    return Gr2Api::GetControlDuration(m_control);
}

float AnimationControl::GetTotalDuration() const
{
    return Gr2Api::GetControlTotalDuration(m_control);
}

float AnimationControl::GetEndClock() const
{
    if (m_control == nullptr)
        return 0.0f;
    const float remaining = ControlRemainingSpan(*m_control);
    if (remaining == anim::InfiniteControlDuration)
        return anim::InfiniteControlDuration;
    return m_control->ControlClock + remaining;
}

void AnimationControl::SetLocalClockOffset(float local)
{
    Gr2Api::SetControlRawLocalClock(m_control, local);
}

void AnimationControl::NormalizeLoop()
{
    if (m_control != nullptr)
        NormalizeControlLoop(*m_control);
}

float AnimationControl::GetClampedLocalClock() const
{
    return Gr2Api::GetControlClampedLocalClock(m_control);
}
