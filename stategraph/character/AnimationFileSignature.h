#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// What a character's animation set expects of an animation file: how many animations it holds and the
// CRC-32 over their order and names. The CRC runs over, for each animation index i in order, the four
// bytes of i (little-endian) followed by the animation's name without its terminator (nothing for an
// unnamed animation); the animations' data does not enter it, so re-exporting a file with other keys
// keeps its signature while renaming or reordering animations changes it.
//
//   const AnimationFileSignature signature = SignAnimationFile(GetFileInfo(file));
//   if (signature.AnimCRC != reference.AnimCRC) ...

namespace stategraph
{
struct AnimationFileSignature
{
    std::int32_t AnimationCount = 0;
    std::uint32_t AnimCRC = 0;
};

// The signature of a file info in the built-in layout; a null info signs as a file without animations.
AnimationFileSignature SignAnimationFile(const void* fileInfo);
} // namespace stategraph
