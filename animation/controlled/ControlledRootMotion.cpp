/*
 * Adds up the root motion a control produced over the last stretch of its clock. The callback
 * turns elapsed seconds into a clock interval, orders it and cuts it where the control may not
 * loop, then hands it to the interval function, which picks fixed loop motion or the sampled
 * change of the root track. Results are added to the caller's running translation, rotation and
 * weight sums and never overwrite them, so several bindings can contribute in turn.
 */
#include "animation/controlled/ControlledRootMotion.h"

#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingCache.h"
#include "animation/control/Control.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlWeight.h"
#include "animation/controlled/ControlledAnimation.h"
#include "animation/controlled/ControlledAnimationSlots.h"
#include "animation/curves/CurveOperations.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/math/QuaternionMath.h"
#include "animation/math/VectorMath.h"
#include "animation/motion/PeriodicLoop.h"
#include "animation/records/AnimationRecords.h"
#include "animation/sampling/SampleContext.h"
#include "animation/sampling/TrackSampling.h"
#include "animation/tracks/TrackClassification.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace anim
{
namespace
{
constexpr float ControlledRootMotionWeightFloor = 0.001f;
// Clips this short are skipped before the clock is divided by their duration.
constexpr float ShortestLoop = 0.00001f;

// Without a periodic loop the motion is a linear share of the loop translation and the rotation
// sum stays untouched: a span of 0.5 in a duration of 2 at weight 1 adds a quarter of it.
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

// A clock of the interval split into its loop and its place within the loop.
struct LoopPlace
{
    float loop;
    float clock;
};

// Floor keeps the place non-negative for clocks before zero: with duration 1, clock -0.25 gives
// loop -1 and place 0.75. A clock equal to the duration gives loop 1 and place 0. The clamp
// absorbs rounding in the subtraction.
LoopPlace PlaceInLoop(float clock, float duration)
{
    const float loop = std::floor(clock / duration);
    return {loop, std::clamp(clock - loop * duration, 0.0f, duration)};
}

void SampleRoot(const animation& clip, const transform_track& track, float clock, float duration, float* position,
                float* orientation)
{
    // The loop flags stay zero here, unlike in ControlSampleContext; the clock has already been
    // placed inside one loop.
    sample_context context{};
    context.LocalClock = clock;
    context.LocalDuration = duration;
    ComputeSampleFrameIndex(context, clock, clip.Duration, clip.TimeStep);
    SampleTrackRootPositionAndOrientation(context, track, position, orientation);
}

// The root track's change from start to end: whole loops from the binding's loop motion, the rest sampled,
// all in the frame of the root's orientation at the start.
void AddSampledRootDelta(const animation_binding& binding, const bound_track& root, const transform_track& track,
                         float start, float end, float duration, float weight, float* translation, float* rotation)
{
    const LoopPlace from = PlaceInLoop(start, duration);
    const LoopPlace to = PlaceInLoop(end, duration);
    const animation& clip = *binding.Key.Animation;
    float position0[3], orientation0[4], position1[3], orientation1[4];
    SampleRoot(clip, track, to.clock, duration, position1, orientation1);
    SampleRoot(clip, track, from.clock, duration, position0, orientation0);
    float moved[3];
    float turned[3];
    SubtractVectors(moved, position1, position0);
    RotationVectorFromTo(turned, orientation0, orientation1);
    // Both counts come from floor, so comparing with zero is exact. With duration 1, going from
    // 0.9 to 1.1 samples the change from 0.9 back to 0.1, and the one loop added here makes up for
    // the jump.
    if (const float loops = to.loop - from.loop; loops != 0)
    {
        float loopMoved[3];
        float loopTurned[3];
        GetRootMotionDeltas(&binding, loopMoved, loopTurned);
        AddScaledVector(moved, loops, loopMoved);
        AddScaledVector(turned, loops, loopTurned);
    }
    // The entry's cached transform holds the orientation curve's value at its first knot (the bound track
    // is this track, and binding and every level-of-detail change fill it from the same validated curves),
    // normalised, so the deltas turn by that initial value without being scaled by a stored length.
    if (!CurveIsIdentity(ValidatedTrackCurves(track).orientation))
    {
        RotateVectorByQuaternion(moved, root.CachedTransform.Orientation);
        RotateVectorByQuaternion(turned, root.CachedTransform.Orientation);
    }
    // The conjugate of the start orientation, which undoes it when it has unit length. It is
    // applied only to the translation.
    const float back[4] = {-orientation0[0], -orientation0[1], -orientation0[2], orientation0[3]};
    RotateVectorByQuaternion(moved, back);
    AddScaledVector(translation, weight, moved);
    AddScaledVector(rotation, weight, turned);
}
} // namespace

// The duration must be above zero, since either mode may divide by it.
void AccumulateRootMotionInterval(const controlled_animation& part, float start, float end, float duration,
                                  float weight, bool inverse, const bound_track& rootEntry,
                                  const transform_track& rootTrack, float& totalWeight, float* translation,
                                  float* rotation)
{
    const float signedWeight = inverse ? -weight : weight;
    if (part.AccumulationMode == RootMotionMode::FixedLoopMotion)
        AddFixedLoopMotion(BoundTrackGroup(*part.Binding), end - start, duration, signedWeight, translation, rotation);
    else if (part.AccumulationMode == RootMotionMode::SampledRootDelta)
        AddSampledRootDelta(*part.Binding, rootEntry, rootTrack, start, end, duration, signedWeight, translation,
                            rotation);
    else
        return;
    // The weight is added unsigned even for inverse motion, so reversing flips the motion but not
    // the contribution's share in the total.
    totalWeight += weight;
}

void AccumulateControlledRootMotion(gr2_model_control_binding& binding, float seconds, float& totalWeight,
                                    float* translation, float* rotation, bool inverse)
{
    const controlled_animation& part = *ControlledAnimationOf(binding);
    gr2_control& control = *binding.ControlLinks.Control;
    const float weight = ControlContribution(control);
    const float duration = ControlClipLength(control);
    const animation_binding* shared = part.Binding;
    if (part.AccumulationMode == RootMotionMode::None || weight <= ControlledRootMotionWeightFloor ||
        shared->BoundTrackCount == 0 || shared->BoundTracks[0].Track == nullptr || duration <= ShortestLoop)
        return;
    // The interval ends at the control's present clock and reaches back by the seconds scaled with
    // the playback rate.
    float end = ReadControlClipClock(control);
    float start = end - ControlPlaybackRate(control) * seconds;
    // Backward playback puts the start after the end: clock 1.0, rate -2 and 0.1 seconds give a
    // start of 1.2. Swapping and toggling inverse measures 1.0 to 1.2 and subtracts it; an already
    // inverse request becomes forward again.
    if (start > end)
    {
        std::swap(start, end);
        inverse = !inverse;
    }
    const ControlLoopDirection loops = ControlLoopDirections(control);
    // An interval wholly outside a side that cannot loop returns before any weight is added; one
    // that straddles the edge keeps only its inner part, so 0.9 to 1.2 with duration 1 becomes 0.9
    // to 1.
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
} // namespace anim
