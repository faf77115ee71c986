#pragma once

#include "stategraph/StateGraphNamespace.h"

// The common start of every root-motion answer: false for a negative (or not-a-number) step or a missing
// vector; otherwise both vectors (three floats each) are zeroed and the answer goes on.
//
//   if (!StartRootMotion(dt, translation, rotation)) return false;

namespace stategraph
{
inline constexpr int RootMotionComponents = 3;

inline bool StartRootMotion(float dt, float* translation, float* rotation)
{
    if (!(dt >= 0.0f) || translation == nullptr || rotation == nullptr)
        return false;
    for (int i = 0; i < RootMotionComponents; ++i)
        translation[i] = rotation[i] = 0.0f;
    return true;
}
} // namespace stategraph
