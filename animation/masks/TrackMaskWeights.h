#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

// A track mask: one weight per bone of a skeleton, normally between 0 and 1, scaling how much an animation
// or a blend moves that bone, and a default weight for indices beyond the bones. A mask is one block (the
// record, then the weights) that its creator frees with FreeTrackMask. Extracting and binding masks from
// file data is in TrackMaskSources.h.
//
//   track_mask* upperBody = NewTrackMask(0.0f, rig.BoneCount);
//   SetTrackMaskBoneWeight(upperBody, spine, 1.0f);
//   ...
//   FreeTrackMask(upperBody);

namespace anim
{
struct track_mask
{
    float DefaultWeight;
    std::int32_t BoneCount;
    float* BoneWeights;
};

// Every bone at the default weight; a count below 1 is a parameter-check failure and null.
track_mask* NewTrackMask(float defaultWeight, std::int32_t boneCount);
void FreeTrackMask(track_mask* mask);

// The bone's weight; the default weight for an index outside the bones.
float GetTrackMaskBoneWeight(const track_mask* mask, std::int32_t boneIndex);
// An index outside the bones logs "BoneIndex %d is out-of-bounds (only %d bones in this track mask)" and
// changes nothing.
void SetTrackMaskBoneWeight(track_mask* mask, std::int32_t boneIndex, float weight);
// False, and no change, when the bone counts differ; otherwise copies the default and every weight.
bool CopyTrackMask(track_mask* destination, const track_mask* source);
// Every bone weight w becomes 1 - w; the default weight stays.
void InvertTrackMask(track_mask* mask);
} // namespace anim
