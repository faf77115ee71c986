#include "animation/controlled/ControlledRootMotion.h"

#include "animation/binding/AnimationBinding.h"
#include "animation/control/Control.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlWeight.h"
#include "animation/controlled/ControlledAnimation.h"
#include "animation/controlled/ControlledAnimationSlots.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/motion/PeriodicLoop.h"
#include "animation/records/AnimationRecords.h"
#include "animation/math/QuaternionMath.h"
#include "animation/math/VectorMath.h"
#include "animation/binding/BindingCache.h"
#include "animation/curves/CurveOperations.h"
#include "animation/tracks/TrackClassification.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr float WeightFloor = 0.001f;
constexpr float ShortestLoop = 0.00001f;

void AddFixedLoopMotion(const track_group& group, float span, float duration, float weight, float* translation,
                        float* rotation)
{
    if (group.PeriodicLoop != nullptr)
    {
        float moved[3];
        float turned[3];
        ComputePeriodicLoopVector(*group.PeriodicLoop, span, moved);
        ComputePeriodicLoopLog(*group.PeriodicLoop, span, turned);
        AddScaledVector(translation, weight, moved);
        AddScaledVector(rotation, weight, turned);
        return;
    }
    const float loop[3] = {group.LoopTranslation[0], group.LoopTranslation[1], group.LoopTranslation[2]};
    AddScaledVector(translation, span * weight / duration, loop);
}

} // namespace

void AccumulateRootMotionInterval(const controlled_animation& part, float start, float end, float duration,
                                  float weight, bool inverse, const bound_track&,
                                  const transform_track&, float& totalWeight, float* translation,
                                  float* rotation)
{
    const float signedWeight = inverse ? -weight : weight;
    if (part.AccumulationMode == RootMotionMode::FixedLoopMotion)
        AddFixedLoopMotion(BoundTrackGroup(*part.Binding), end - start, duration, signedWeight, translation, rotation);
    else
        return;
    totalWeight += weight;
}

void AccumulateControlledRootMotion(model_control_binding& binding, float seconds, float& totalWeight,
                                    float* translation, float* rotation, bool inverse)
{
    const controlled_animation& part = *ControlledAnimationOf(binding);
    gr2_control& control = *binding.ControlLinks.Control;
    const float weight = ControlContribution(control);
    const float duration = ControlClipLength(control);
    const animation_binding* shared = part.Binding;
    if (part.AccumulationMode == RootMotionMode::None || weight <= WeightFloor || shared == nullptr ||
        shared->BoundTrackCount == 0 || shared->BoundTracks[0].Track == nullptr || duration <= ShortestLoop)
        return;
    float end = ReadControlClipClock(control);
    float start = end - ControlPlaybackRate(control) * seconds;
    if (start > end)
    {
        std::swap(start, end);
        inverse = !inverse;
    }
    const ControlLoopDirection loops = ControlLoopDirections(control);
    if (!loops.canUnderflow)
    {
        if (end < 0)
            return;
        start = std::max(start, 0.0f);
    }
    if (!loops.canOverflow)
    {
        if (start > duration)
            return;
        end = std::min(end, duration);
    }
    const bound_track& root = shared->BoundTracks[0];
    AccumulateRootMotionInterval(part, start, end, duration, weight, inverse, root, *root.Track, totalWeight,
                                 translation, rotation);
}
