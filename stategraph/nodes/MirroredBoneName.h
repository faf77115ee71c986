#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// The partner of a bone name under a mirror node's prefix pairs (entries 2i and 2i + 1 name two prefixes
// that exchange, such as a left and a right one; a pair with an empty entry is skipped): the first pair
// one of whose prefixes starts the name (ASCII letters compare without case) gives the name with that
// prefix replaced by the other; a name that no pair starts stays itself. A prefix inside a name does not
// count. Fails, logged, when the result does not fit the buffer with its terminator.
//
//   MirroredBoneName("Left_Arm", buffer, sizeof buffer, swaps, 2);   // "Right_Arm" for {"left", "Right"}

namespace stategraph
{
bool MirroredBoneName(const char* boneName, char* buffer, std::int32_t bufferSize, char* const* nameSwaps,
                      std::int32_t nameSwapCount);
} // namespace stategraph
