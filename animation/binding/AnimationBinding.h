#pragma once

#include "animation/AnimNamespace.h"
#include "animation/binding/SamplingServices.h"
#include "modelfile/types/TransformRecord.h"

#include <cstdint>

namespace anim
{
struct animation;
struct gr2_retargeter;
struct model;
struct track_group;
struct transform_track;

// An animation binding: one track group of an animation matched to the bones of a model's skeleton,
// with every matched track classified, so that sampling reads per-bone entries and compares no names.
// Bindings are made and shared by the binding cache (BindingCache.h) under their key; this header holds
// the records and the key order.
//
//   animation_binding_key key;
//   InitAnimationBindingKey(key, clip, groupIndex);
//   key.Model = character;
//   animation_binding* binding = AcquireAnimationBinding(key);

struct animation_binding_key
{
    const animation* Animation;
    std::int32_t TrackGroupIndex;
    // Naming rules (WildcardCapture.h); null and "*" leave names as they are.
    const char* TrackNamePattern;
    const char* BoneNamePattern;
    // Null, or one bone index per transform track of the group.
    const std::int32_t* TrackToBoneMap;
    const model* Model;
    // When the two differ, the binding carries retargeting from the one to the other.
    const model* RebaseFromModel;
    const model* RebaseToModel;
};

// The first two fields as given, both patterns "*", the rest null.
void InitAnimationBindingKey(animation_binding_key& key, const animation* clip, std::int32_t trackGroupIndex);

// The cache's order: Animation, TrackGroupIndex, Model, RebaseFromModel, RebaseToModel, TrackNamePattern,
// BoneNamePattern, TrackToBoneMap; addresses as unsigned numbers, patterns by content (null first).
int CompareBindingKeys(const animation_binding_key& a, const animation_binding_key& b);

// OrientationMode: how sampling treats the signs of a track's orientations.
namespace BoundOrientationMode
{
constexpr std::uint8_t AsStored = 0;
// The first knot lies in the other hemisphere from the bone's rest orientation.
constexpr std::uint8_t AgainstRest = 1;
// The first and last knots lie in opposite hemispheres.
constexpr std::uint8_t AcrossLoop = 2;
// The track asks to keep its signs (transform_track Flags bit 0).
constexpr std::uint8_t KeptByTrack = 3;
} // namespace BoundOrientationMode

// LODError of an entry until it is scaled from the group's errors (bit pattern 0x7F0FFFFF).
inline constexpr float UnsetBoundTrackLODError = 1.9140881e38f;

struct bound_track
{
    // The matched transform track's index, -1 when the bone has none.
    std::int16_t SourceTrackIndex;
    std::uint8_t OrientationMode;
    // 2 bits per curve (bits 0-1 position, 2-3 orientation, 4-5 scale-shear): 0 identity, 1 constant,
    // 2 keyframed, 3 animated.
    std::uint8_t CurveKinds;
    // The matched track, null when the bone has none.
    const transform_track* Track;
    TrackSampler Sampler;
    float LODError;
    // The track's value at its first knot (the identity for a bone without a track).
    gr2_transform CachedTransform;
};

struct animation_binding
{
    animation_binding_key Key;
    gr2_retargeter* Rebasing;
    // One entry per bone of the model's skeleton, in skeleton order, behind the record in its block.
    std::int32_t BoundTrackCount;
    bound_track* BoundTracks;
    std::int32_t UseCount;
    // The idle list (meaningful while UseCount is 0).
    animation_binding* PrevIdle;
    animation_binding* NextIdle;
};

// The track group the binding binds (Key.Animation's group Key.TrackGroupIndex).
const track_group& BoundTrackGroup(const animation_binding& binding);
} // namespace anim
