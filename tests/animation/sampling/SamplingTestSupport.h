#pragma once

#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingConstruction.h"
#include "animation/sampling/SampleContext.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <cstdint>

// Track entries bound by hand (as binding does for one bone) and sample contexts for the sampler tests.
namespace sampling_testing
{
inline anim::bound_track BindEntry(const anim::transform_track* track)
{
    anim::bound_track entry{};
    entry.SourceTrackIndex = track != nullptr ? 0 : -1;
    entry.Track = track;
    entry.LODError = anim::UnsetBoundTrackLODError;
    anim::ClassifyBoundTrack(entry);
    entry.Sampler = track != nullptr ? anim::ChooseTrackSampler(entry.CurveKinds) : anim::UnboundTrackSampler();
    return entry;
}

// A context at the clock of a clip of the duration, looping both ways when asked.
inline anim::sample_context ContextAt(float clock, float duration = 1.0f, bool looping = false, std::int32_t frame = 0)
{
    return {clock, duration, looping ? 1 : 0, looping ? 1 : 0, frame};
}
} // namespace sampling_testing
