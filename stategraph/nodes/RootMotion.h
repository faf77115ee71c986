#pragma once

#include "stategraph/StateGraphNamespace.h"

// The common start of a root-motion answer: false for a missing vector (the answer is written into both,
// so a missing one would be written through null); otherwise both vectors (three floats each) are zeroed
// and the answer goes on. Most nodes also refuse a negative (or not-a-number) step
// first (StartRootMotion); a node that passes any step on to its inputs only zeroes (ZeroRootMotion).
//
//   if (!StartRootMotion(dt, translation, rotation)) return false;

namespace stategraph
{
inline constexpr int RootMotionComponents = 3;

inline bool ZeroRootMotion(float* translation, float* rotation)
{
    if (translation == nullptr || rotation == nullptr)
        return false;
    for (int i = 0; i < RootMotionComponents; ++i)
        translation[i] = rotation[i] = 0.0f;
    return true;
}

// A step that is not a number is refused like a negative one: taken, it would turn the character's
// root motion, and with it where the character stands, into NaN.
inline bool StartRootMotion(float dt, float* translation, float* rotation)
{
    return dt >= 0.0f && ZeroRootMotion(translation, rotation);
}
} // namespace stategraph
