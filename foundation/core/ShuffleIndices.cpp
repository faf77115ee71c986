/*
 * Shuffles in place in one forward pass; entry i may stay put, since the bound i + 1 is exclusive.
 */
#include "foundation/core/ShuffleIndices.h"

#include "foundation/core/RandomGenerator.h"

#include <utility>

void ShuffleIndices(std::vector<std::int32_t>& indices)
{
    for (std::size_t i = 1; i < indices.size(); ++i)
    {
        const auto other = static_cast<std::size_t>(g_randomGenerator->GetInt(0, static_cast<std::int32_t>(i + 1)));
        std::swap(indices[i], indices[other]);
    }
}
