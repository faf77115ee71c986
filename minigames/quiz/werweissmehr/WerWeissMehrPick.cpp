/*
 * Makes the computer's pick in two draws, the first to choose the list and the second to choose an
 * entry of it.
 */
#include "minigames/quiz/werweissmehr/WerWeissMehrPick.h"

#include "foundation/core/RandomGenerator.h"

std::int32_t ChooseWerWeissMehrPick(const std::vector<std::int32_t>& openRight, const std::vector<std::int32_t>& wrong,
                                    std::int32_t hitChance, RandomGenerator& random)
{
    // A chance of 73 hits on rolls 0 to 72; 0 never hits and 100 always does.
    const bool hit = random.GetIndex(100) < hitChance;
    const std::vector<std::int32_t>& pool = hit || wrong.empty() ? openRight : wrong;
    if (pool.empty())
        return -1;
    return pool[static_cast<std::size_t>(random.GetIndex(static_cast<std::int32_t>(pool.size())))];
}
