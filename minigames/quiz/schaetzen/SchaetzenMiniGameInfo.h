#pragma once

#include "minigames/framework/MiniGameInfo.h"

#include <array>
#include <cstdint>

class QuizAi;

// The estimation quiz's settings: per difficulty (easy, medium, hard) the computer's chance of naming the
// number exactly and the range of percentages its estimate misses by otherwise, and the delay before it
// types. "No Answer Timeout" and "Player Timer Delay" are kept for the designers but steer nothing.
class SchaetzenMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(SchaetzenMiniGameInfo)

    static constexpr std::int32_t DIFFICULTY_COUNT = 3;
    using PerDifficulty = std::array<std::int32_t, DIFFICULTY_COUNT>;

    // The base fields; per difficulty "<Difficulty> Exactly Correct Hit-Rate", "... Estimation Percent
    // +/- Min" and "... Estimation Percent +/- Max"; then "No Answer Timeout", "Player Timer Delay" and
    // "Ai Answer Delay".
    void Serialize(Serializer& serializer) override;

    // The exact hit rates become the opponent's hit chances of the three difficulties.
    void ApplyTo(QuizAi& ai) const;

    float noAnswerTimeout = 30.0f;
    float playerTimerDelay = 7.0f;
    PerDifficulty exactHitRate{70, 90, 70};
    PerDifficulty estimationPercentMin{50, 30, 5};
    PerDifficulty estimationPercentMax{100, 60, 10};
    float aiAnswerDelay = 5.5f;
};
