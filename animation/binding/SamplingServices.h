#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

namespace anim
{
struct bound_track;
struct gr2_retargeter;
struct model;
struct sample_context;
struct transform_track;

// What binding needs of the sampling half of the animation runtime: the sampler routine for a track and
// for unbound bones, and shared retargeters between two models. The built-in services answer the runtime's
// own samplers (TrackSamplers.h) and its shared retargeters (Retargeter.h); tests may install others.
//
//   entry.Sampler = ChooseTrackSampler(entry.CurveKinds);
//   rebasing = AcquireRetargeter(from, to);

// A sampler routine: samples the track for the bone into its world matrix (4x4, row vectors) from the
// parent's world matrix. The track is the entry's (null for a bone without one, whose routine does not
// read it).
using TrackSampler = void (*)(const sample_context& context, const transform_track* track, const bound_track& entry,
                              const gr2_transform& rest, const float* parentWorld, float* world);

class SamplingServices
{
public:
    virtual ~SamplingServices() = default;

    // The routine for tracks whose curves have these kinds (a bound track's CurveKinds). Chosen from the
    // kinds the binding classified from the validated curves, not from the track as stored: a damaged curve
    // of a model file counts as identity there, and must not get a routine that reads it as animated.
    virtual TrackSampler ChooseTrackSampler(std::uint8_t curveKinds) = 0;
    // The routine for bones without a track.
    virtual TrackSampler UnboundTrackSampler() = 0;

    // Shared, counted retargeting data from the source model's skeleton to the target's; null when it
    // cannot be made.
    virtual gr2_retargeter* AcquireRetargeter(const model* source, const model* target) = 0;
    // Drops one reference (null is ignored).
    virtual void ReleaseRetargeter(gr2_retargeter* retargeter) = 0;
};

// Installs the services (null puts the built-in services back) and answers the ones installed before (null
// for the built-in services). The services must outlive their installation.
SamplingServices* InstallSamplingServices(SamplingServices* services);

// Through the installed services.
TrackSampler ChooseTrackSampler(std::uint8_t curveKinds);
TrackSampler UnboundTrackSampler();
gr2_retargeter* AcquireRetargeter(const model* source, const model* target);
void ReleaseRetargeter(gr2_retargeter* retargeter);
} // namespace anim
