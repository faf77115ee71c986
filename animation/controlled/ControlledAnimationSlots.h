#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct gr2_model_control_binding;
struct gr2_world_pose;

// The per-frame callbacks of controlled animations (slots 4 to 6 of their table), each in its own file.

// Adds the bones [firstBone, firstBone + boneCount) of the animation at its control's clock to the open
// local-pose pass.
void AccumulateControlledAnimation(gr2_model_control_binding& binding, std::int32_t firstBone, std::int32_t boneCount,
                                   gr2_local_pose& pose, float allowedError, const std::int32_t* sparseBones);
// Writes the world pose of the first boneCount bones straight from the animation.
void BuildControlledAnimationWorldPose(gr2_model_control_binding& binding, std::int32_t boneCount, const float* offset,
                                       gr2_world_pose& pose, float allowedError);
// Adds the root motion of the last seconds of control time, and the animation's weight, to the sums.
void AccumulateControlledRootMotion(gr2_model_control_binding& binding, float seconds, float& totalWeight,
                                    float* translation, float* rotation, bool inverse);
} // namespace anim
