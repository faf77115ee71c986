#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct gr2_pose_cache;
struct track_mask;
} // namespace anim

namespace stategraph
{
// Queries a node forwards to the node linked to one of its inputs, asked for the linked output; an
// unlinked input answers no pose, false, or nothing.
//
//   gr2_local_pose* from = LinkedPose(*this, FromInput, t, allowedError, cache);
class node;

gr2_local_pose* LinkedPose(const node& self, std::int32_t input, float t, float allowedError, gr2_pose_cache* cache);
bool LinkedRootMotion(const node& self, std::int32_t input, float t, float dt, float* translation, float* rotation,
                      bool flag);
// False when the input is not linked; else the linked output's scalar at t in value.
bool LinkedScalar(const node& self, std::int32_t input, float t, float* value);
bool LinkedMask(const node& self, std::int32_t input, float t, track_mask* mask);
void RestartLinkedClock(const node& self, std::int32_t input, float t);
// The linked output's duration; -1 when the input is not linked.
float LinkedDuration(const node& self, std::int32_t input);
} // namespace stategraph
