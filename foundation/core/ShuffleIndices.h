#pragma once

#include <cstdint>
#include <vector>

// Puts the indices into a random order drawn from the engine-wide generator (g_randomGenerator): for
// i = 1 to size - 1, entry i swaps with the entry at GetInt(0, i + 1). A seeded generator therefore
// gives the same order every time.
//
//   std::vector<std::int32_t> order = {0, 1, 2, 3};
//   ShuffleIndices(order);
void ShuffleIndices(std::vector<std::int32_t>& indices);
