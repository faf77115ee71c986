#include "models/sampling/AnimationControl.h"

#include "animation/api/Gr2ControlApi.h"
#include "animation/api/Gr2SamplingApi.h"
#include "animation/control/Control.h"
#include "animation/records/AnimationRecords.h"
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

// Gives back the references a control held while it played, the mirror first.
void ReleaseHeld(MirrorSpecification* mirror, TrackMask* mask)
{
    if (mirror != nullptr)
        mirror->Release();
    if (mask != nullptr)
        mask->Release();
}
} // namespace

AnimationControl::AnimationControl(AnimationSampler& sampler, const AnimationData& animation, TrackMask* mask,
                                   MirrorSpecification* mirror, AnimationControl* next)
    : m_animation(animation), m_next(next)
{
    // The control plays the sampler model's track group of the animation; an animation without one (the
    // index past the last group, which the plan refuses) plays nothing on the model.
    const std::int32_t group = m_animation.GetTrackGroupIndexFor(sampler.GetModel());
    anim::animation_plan* plan = Gr2Api::BeginControlledAnimation(0.0f, m_animation.Get());
    Gr2Api::SetTrackGroupTarget(plan, group, sampler.GetModelInstance());
    // A TrackMask holds one weight per bone of the model's skeleton, so it goes in as the bone mask: as a
    // track mask its weights would be read by the group's track order, and a partial-body mask (the jaw
    // of a talking character) would weight other bones than the ones it names.
    if (mask != nullptr)
    {
        mask->AddReference();
        Gr2Api::SetTrackGroupBoneMask(plan, group, mask->GetGr2Mask());
    }
    if (mirror != nullptr)
    {
        mirror->AddReference();
        Gr2Api::SetTrackGroupMirrorSpecification(plan, group, mirror->GetGr2Specification());
    }
    m_control = Gr2Api::EndControlledAnimation(plan);
    if (m_control == nullptr)
    {
        // No control, no slots: the destructor gives the references back from the slots, so the ones taken
        // for a playback that could not be made (a damaged clip, memory exhausted) go back here, or the mask
        // and the mirror would never be freed.
        ReleaseHeld(mirror, mask);
        return;
    }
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
    // A control that plays nothing holds no references (the constructor gave them back).
    if (m_control == nullptr)
        return;
    MirrorSpecification* mirror = GetMirrorSpecification();
    TrackMask* mask = GetTrackMask();
    Gr2Api::FreeControl(m_control);
    ReleaseHeld(mirror, mask);
}

void* AnimationControl::Slot(std::int32_t index) const
{
    // A control that plays nothing has no slots: the runtime hands out none to index into.
    return m_control != nullptr ? Gr2Api::GetControlUserData(m_control)[index] : nullptr;
}

AnimationControl* AnimationControl::GetOwner() const
{
    return static_cast<AnimationControl*>(Slot(OwnerSlot));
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
    const float remaining = Gr2Api::GetControlRemainingDuration(m_control);
    if (remaining == anim::InfiniteControlDuration)
        return anim::InfiniteControlDuration;
    return Gr2Api::GetControlClock(m_control) + remaining;
}

void AnimationControl::SetLocalClockOffset(float local)
{
    Gr2Api::SetControlRawLocalClock(m_control, local);
}

void AnimationControl::NormalizeLoop()
{
    Gr2Api::NormalizeControlLoop(m_control);
}

float AnimationControl::GetLocalClock() const
{
    return Gr2Api::GetControlRawLocalClock(m_control);
}

float AnimationControl::GetClampedLocalClock() const
{
    return Gr2Api::GetControlClampedLocalClock(m_control);
}
