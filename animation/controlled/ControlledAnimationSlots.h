#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct local_pose;
struct model_control_binding;
struct world_pose;

// The per-frame callbacks of controlled animations (slots 4 to 6 of their table), each in its own file.

// Adds the bones [firstBone, firstBone + boneCount) of the animation at its control's clock to the open
// local-pose pass.
void AccumulateControlledAnimation(model_control_binding& binding, std::int32_t firstBone, std::int32_t boneCount,
                                   local_pose& pose, float allowedError, const std::int32_t* sparseBones);
// Writes the world pose of the first boneCount bones straight from the animation.
void BuildControlledAnimationWorldPose(model_control_binding& binding, std::int32_t boneCount, const float* offset,
                                       world_pose& pose, float allowedError);
// Adds the root motion of the last seconds of control time, and the animation's weight, to the sums.
void AccumulateControlledRootMotion(model_control_binding& binding, float seconds, float& totalWeight,
                                    float* translation, float* rotation, bool inverse);
} // namespace anim
