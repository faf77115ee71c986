#pragma once

#include <cstdint>
#include <vector>

class RandomGenerator;

// The computer's pick on the answer-picking board: a roll of 0 to 99 against the hit chance (percent),
// then on a hit one of the open right answers, else one of the wrong answers, each by the generator's
// GetIndex of the list's length. With no wrong answer left the miss takes an open right answer; with
// neither list filled there is nothing to pick (-1).
std::int32_t ChooseWerWeissMehrPick(const std::vector<std::int32_t>& openRight, const std::vector<std::int32_t>& wrong,
                                    std::int32_t hitChance, RandomGenerator& random);
