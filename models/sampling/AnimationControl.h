#pragma once

#include "foundation/core/NonCopyable.h"
#include "models/gr2/AnimationData.h"

#include <cstdint>

class AnimationSampler;
class MirrorSpecification;
class TrackMask;
namespace anim
{
struct gr2_control;
} // namespace anim

// One playback of an animation on a sampler's model, made and owned by the AnimationSampler: the runtime
// control that keeps its clocks, loops, speed and weight, bound to the track group named after the model
// (an animation without one plays nothing on it). The control holds references on the animation's file
// and on the track mask and `MirrorSpecification` it plays with. Clocks are in the sampler's seconds; the
// local clock runs inside one loop of the clip.
//
//   AnimationControl* wave = sampler.AddControl(waveClip, upperBody, nullptr);
//   wave->SetLoopCount(0);      // for ever
//   wave->SetSpeed(0.5f);
//   wave->SetWeight(0.8f);
class AnimationControl : public NonCopyable
{
public:
    // Starts the animation at its beginning at the sampler's clock; next is the sampler's list behind it.
    AnimationControl(AnimationSampler& sampler, const AnimationData& animation, TrackMask* mask,
                     MirrorSpecification* mirror, AnimationControl* next);
    virtual ~AnimationControl();

    // Loops in total, 0 for ever.
    void SetLoopCount(std::int32_t count);
    std::int32_t GetLoopCount() const;
    void SetLoopIndex(std::int32_t index);
    // The loop the local clock is in, brought up to date first.
    std::int32_t GetLoopIndex() const;
    // Local seconds per sampler second; negative plays backwards.
    void SetSpeed(float speed);
    float GetSpeed() const;
    void SetWeight(float weight);
    float GetWeight() const;
    // The weight times the ease multiplier, 0 when not playing.
    float GetEffectiveWeight() const;
    // The control's clock in sampler seconds; the local clock follows it at the speed.
    void SetClock(float clock);
    float GetClock() const;
    // Local seconds of one loop.
    float GetDuration() const;
    // Loop count x duration / |speed| in sampler seconds; 1.9140881e38 when it loops for ever or stands still.
    float GetTotalDuration() const;
    // The sampler clock at which the last loop ends (in the past once it has ended), counted from the
    // control's clock and its local clock now; 1.9140881e38 when it loops for ever or stands still, 0 for a
    // control that plays nothing.
    float GetEndClock() const;
    // Places the local clock at the offset now (the clip starts there), dropping any pending time.
    void SetLocalClockOffset(float local);
    // Wraps the local clock into the loop it has reached.
    void NormalizeLoop();
    // The local clock brought up to date and wrapped into the loop it has reached; once the loops are used
    // up it runs on past the clip's ends.
    float GetLocalClock() const;
    // The local clock brought up to date and clamped to the clip.
    float GetClampedLocalClock() const;

    const AnimationData& GetAnimation() const { return m_animation; }
    // The control the Gr2 playback belongs to, as its application slot holds it.
    AnimationControl* GetOwner() const;
    AnimationSampler* GetSampler() const;
    MirrorSpecification* GetMirrorSpecification() const;
    TrackMask* GetTrackMask() const;
    // The sampler's list.
    AnimationControl* GetNext() const { return m_next; }
    void SetNext(AnimationControl* next) { m_next = next; }

private:
    void* Slot(std::int32_t index) const;

    AnimationData m_animation;
    anim::gr2_control* m_control = nullptr;
    AnimationControl* m_next;
};
