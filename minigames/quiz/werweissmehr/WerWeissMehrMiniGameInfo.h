#pragma once

#include "minigames/framework/MiniGameInfo.h"

#include <array>
#include <cstdint>

// The settings of the answer-picking quiz's computer opponent: how long it thinks before a pick (drawn
// between the minimum and maximum think time) and, per difficulty, its hit rate with the change per
// open right answer. The hit chance is highest at the start of a question and falls as the right
// answers run out. Think times that are negative, below 0.01 s or in the wrong order are replaced by
// 1 and 4 s when the settings are read, and the serializer is told that a value was corrected.
//
//   const std::int32_t chance = info.GetHitRate(difficulty, 10 - openRightAnswers);   // percent
class WerWeissMehrMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(WerWeissMehrMiniGameInfo)

    static constexpr std::int32_t DIFFICULTY_COUNT = 3;
    static constexpr std::int32_t RIGHT_ANSWERS = 10;
    static constexpr float DEFAULT_MIN_THINK_TIME = 1.0f;
    static constexpr float DEFAULT_MAX_THINK_TIME = 4.0f;
    static constexpr float SMALLEST_THINK_TIME = 0.01f;

    // The base fields; per difficulty ("Easy", "Medium", "Hard") "<difficulty> Hit-Rate" and
    // "<difficulty> Hit-Rate Change"; then "Min Think Time" and "Max Think Time", corrected when read.
    void Serialize(Serializer& serializer) override;

    // The chance in percent (0 to 100) that the opponent picks a right answer when `answered` of the ten
    // are found; a difficulty outside 0 to 2 counts as Medium.
    std::int32_t GetHitRate(std::int32_t difficulty, std::int32_t answered) const;
    // A think time between the minimum and the maximum, drawn from the engine's generator.
    float GetThinkTime() const;
    // Replaces unusable think times by the defaults; true when it did.
    bool CorrectThinkTimes();

    float minThinkTime = DEFAULT_MIN_THINK_TIME;
    float maxThinkTime = DEFAULT_MAX_THINK_TIME;
    std::array<std::int32_t, DIFFICULTY_COUNT> hitRate{50, 70, 90};
    std::array<float, DIFFICULTY_COUNT> hitRateChange{5.0f, 3.0f, 1.0f};
};
