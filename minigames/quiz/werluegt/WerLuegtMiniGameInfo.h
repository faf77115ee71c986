#pragma once

#include "minigames/framework/MiniGameInfo.h"

#include <array>
#include <cstdint>

// The statement quiz's settings, registered as "WerLuegtMiniGameInfo": per difficulty (easy, medium,
// hard) the host's chances in percent of aiming at a correct answer, at a wrong one (declared and kept,
// but the opponent takes the rest of 100 instead) and of not buzzing in a round; then how long each
// answer shows and the host's reaction time range in whole seconds. The values are kept as read.
class WerLuegtMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(WerLuegtMiniGameInfo)

    static constexpr std::int32_t DIFFICULTY_COUNT = 3;
    using PerDifficulty = std::array<std::uint32_t, DIFFICULTY_COUNT>;

    // Per difficulty " Percentage Correct", " Percentage Wrong", " Percentage Not Buzzing", then
    // "Seconds Per Answer", "Minimum Ai Reaction Time" and "Maximum Ai Reaction Time".
    void Serialize(Serializer& serializer) override;

    PerDifficulty correctPercentage{10, 33, 70};
    PerDifficulty wrongPercentage{50, 33, 30};
    PerDifficulty noBuzzPercentage{40, 34, 0};
    std::uint32_t secondsPerAnswer = 5;
    std::uint32_t minimumReactionTime = 1;
    std::uint32_t maximumReactionTime = 4;
};
