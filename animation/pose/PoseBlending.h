#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct skeleton;
struct track_mask;

// Blends, masked blends, additive composition and copies of finished local poses. Weights run from the
// first pose (0) to the second (1); a weight outside [0, 1], poses of unfitting bone counts or a range
// outside a pose are parameter-check failures that change nothing. Allocation-free.
//
//   BlendLocalPoses(*result, *walk, *run, 0.25f);
//   BlendLocalPoseMasked(*pose, 0.0f, 1.0f, upperBody, *wave, nullptr);

// result = A blended towards B over A's bones. Weights within 0.001 of 0 or 1 copy A or B outright,
// weights and counts included; otherwise the result keeps A's weights, counts and passes.
void BlendLocalPoses(gr2_local_pose& result, const gr2_local_pose& a, const gr2_local_pose& b, float weight);
// The same with the orientations' signs chosen against the skeleton's rest orientations.
void BlendLocalPosesAroundRest(gr2_local_pose& result, const gr2_local_pose& a, const gr2_local_pose& b, float weight,
                               const skeleton& rig);

// Blends B into A in place, bone by bone with weight weightWhereZero + (weightWhereOne - weightWhereZero)
// * the mask's weight of the bone (looked up through the sparse array when one is given). Without a mask
// weightWhereOne applies everywhere. A's weights, counts and passes stay.
void BlendLocalPoseMasked(gr2_local_pose& a, float weightWhereZero, float weightWhereOne, const track_mask* mask,
                          const gr2_local_pose& b, const std::int32_t* sparse);

// For bones [first, first + count): base = base o blend(identity, weight, reference^-1 o additive).
void AddLocalPoseAdditive(gr2_local_pose& base, const gr2_local_pose& additive, const gr2_local_pose& reference,
                          std::int32_t first, std::int32_t count, float weight);

// Copies entries [first, first + count) and the source's fill threshold and pass; every entry of the
// destination is stamped as touched in that pass. Copying a pose onto itself does nothing.
void CopyLocalPoseRange(const gr2_local_pose& source, gr2_local_pose& destination, std::int32_t first, std::int32_t count);
// Every bone of the source (the destination must have at least as many).
void CopyLocalPose(const gr2_local_pose& source, gr2_local_pose& destination);
} // namespace anim
