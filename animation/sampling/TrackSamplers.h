#pragma once

#include "animation/AnimNamespace.h"
#include "animation/binding/SamplingServices.h"

#include <cstdint>

namespace anim
{
struct transform_track;

// The sampler routines (TrackSampler, SamplingServices.h) that write a bone's world matrix straight from
// its track: a family of 27 indexed by the kinds of the track's position, orientation and scale-shear
// curves (9 * position + 3 * orientation + scale-shear, each 0 identity, 1 constant, 2 animated). The
// common skeletal cases without scale-shear have their own routines that skip the general transform (and
// read constants from the entry's CachedTransform); every other case, and every track with a keyframe-only
// curve, gets the generic sampler (SampleTrackTransform, then the world builder its flags choose). Binding
// chooses each bone's routine once from the kinds it classified (ChooseTrackSampler, which the built-in
// sampling services answer from here). The rest, identity and level-of-detail samplers never read the track,
// which may be null for them; the generic, root-without-motion and level-of-detail blend samplers give a
// bone without a track its rest transform.
//
//   entry.Sampler = ChooseTrackSampler(entry.CurveKinds);
//   entry.Sampler(context, entry.Track, entry, rest, parentWorld, world);

inline constexpr std::int32_t TrackSamplerFamilySize = 27;

// The routine for tracks whose curves have these kinds (a bound track's CurveKinds).
TrackSampler ChooseBuiltInTrackSampler(std::uint8_t curveKinds);
// Member index of the family (0 to 26); null outside it.
TrackSampler TrackSamplerAt(std::int32_t index);

// The general transform and the world builder of its flags.
TrackSampler GenericTrackSampler();
// The bone's rest transform, built under the parent.
TrackSampler RestTrackSampler();
// A copy of the parent matrix.
TrackSampler IdentityTrackSampler();
// A root sampled without its motion: zero position, identity orientation and the track's scale-shear
// (a copy of the parent when the scale-shear curve is the identity).
TrackSampler RootWithoutMotionTrackSampler();
// The entry's CachedTransform, built under the parent.
TrackSampler LODConstantTrackSampler();

// The general transform blended toward the entry's CachedTransform by the factor (0 keeps the sample,
// 1 gives the constant), then built under the parent.
void SampleTrackLODBlend(const sample_context& context, const transform_track* track, const bound_track& entry,
                         const gr2_transform& rest, const float* parentWorld, float* world, float factor);
} // namespace anim
