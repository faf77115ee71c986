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

// The control plays the sampler model's track group of the animation; an animation without one (the index
// past the last group, which the plan refuses) plays nothing on the model.
anim::gr2_control* MakePlayback(AnimationSampler& sampler, const AnimationData& animation, TrackMask* mask,
                                MirrorSpecification* mirror)
{
    anim::animation_plan* plan = Gr2Api::BeginControlledAnimation(0.0f, animation.Get());
    if (plan == nullptr)
        return nullptr;
    const std::int32_t group = animation.GetTrackGroupIndexFor(sampler.GetModel());
    Gr2Api::SetTrackGroupTarget(plan, group, sampler.GetModelInstance());
    // A TrackMask holds one weight per bone of the model's skeleton, so it goes in as the bone mask: as a
    // track mask its weights would be read by the group's track order, and a partial-body mask (the jaw
    // of a talking character) would weight other bones than the ones it names.
    if (mask != nullptr)
        Gr2Api::SetTrackGroupBoneMask(plan, group, mask->GetGr2Mask());
    if (mirror != nullptr)
        Gr2Api::SetTrackGroupMirrorSpecification(plan, group, mirror->GetGr2Specification());
    return Gr2Api::EndControlledAnimation(plan);
}
} // namespace

AnimationControl::AnimationControl(AnimationSampler& sampler, const AnimationData& animation, TrackMask* mask,
                                   MirrorSpecification* mirror, AnimationControl* next)
    : m_animation(animation), m_next(next)
{
    m_control = MakePlayback(sampler, m_animation, mask, mirror);
    // The references on the mask and the mirror are taken only once a control holds them in its slots:
    // the destructor gives them back from there, so a reference taken for a playback that could not be
    // made would never be released and the mask or mirror would never be freed.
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
    if (m_control != nullptr)
        Gr2Api::NormalizeControlLoop(m_control);
}

float AnimationControl::GetClampedLocalClock() const
{
    return Gr2Api::GetControlClampedLocalClock(m_control);
}
