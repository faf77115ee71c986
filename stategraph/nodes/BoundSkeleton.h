#pragma once

#include "stategraph/StateGraphNamespace.h"

namespace anim
{
struct skeleton;
} // namespace anim

namespace stategraph
{
struct character_instance;

// The skeleton of the model a graph's animations play on (the instance's source model), which the poses
// that nodes sample have; null without an instance, a model or a skeleton.
//
//   if (const skeleton* rig = BoundSkeleton(GetInstance())) bones = rig->BoneCount;
const skeleton* BoundSkeleton(const character_instance* instance);
} // namespace stategraph
