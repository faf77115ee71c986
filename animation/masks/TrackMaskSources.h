#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct model;
struct skeleton;
struct track_mask;

// Filling track masks from file data: from a number stored in each bone's exporter properties, or from a
// named-weight list of a state graph matched to a model's bones by name.
//
//   const std::int32_t result = ExtractTrackMask(mask, rig.BoneCount, &rig, "UpperBody", 0.0f, true);

// A named-weight list as state-graph files hold it (host layout, packed): a default weight and the
// entries, each a bone name and its weight.
struct __attribute__((packed)) unbound_weight
{
    const char* Name;
    float Weight;
};

struct __attribute__((packed)) unbound_track_mask
{
    float DefaultWeight;
    std::int32_t WeightCount;
    unbound_weight* Weights;
};

// ExtractTrackMask's results.
namespace TrackMaskExtraction
{
constexpr std::int32_t EveryBone = 0;
constexpr std::int32_t SomeBones = 1;
// Also the answer to invalid arguments.
constexpr std::int32_t NoBone = 2;
} // namespace TrackMaskExtraction

// For each of the first boneCount bones (at most the skeleton's and the mask's bone count), the value of
// the property of that name in the bone's ExtendedData, also inside the objects it references; a bone
// without it gets the default weight, or with useParent its parent's weight (the default for a root). The
// mask's default weight becomes the default. A null property name is found in no bone (each bone's lookup
// reports the parameter check), so the mask is reset to the default.
std::int32_t ExtractTrackMask(track_mask* mask, std::int32_t boneCount, const skeleton* rig, const char* propertyName,
                              float defaultWeight, bool useParent);

// The index of the entry whose name equals the name exactly; -1 when none does.
std::int32_t FindNamedWeight(const unbound_track_mask* list, const char* boneName);

// The mask (whose bone count must be the model's skeleton's) takes the list's weights by bone name and
// the list's default for the rest.
void BindNamedWeightsToModel(const unbound_track_mask* list, const model* target, track_mask* mask);
} // namespace anim
