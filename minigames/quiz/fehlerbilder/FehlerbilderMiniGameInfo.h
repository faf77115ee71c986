#pragma once

#include "minigames/framework/MiniGameInfo.h"

#include <array>
#include <cstdint>

class QuizAi;

// The spot-the-difference game's settings: the computer opponent's five numbers (reaction times in
// seconds, hit rate and the chances of not buzzing and not answering in percent) per picture difficulty
// (easy, medium, hard pictures) and per opponent difficulty, then the no-buzz time-out and the delay
// before the player's countdown. The table is kept by value kind, then opponent difficulty, then
// picture difficulty.
//
//   info.ApplyTo(game.GetAi(), FehlerbilderMiniGameInfo::PICTURE_MEDIUM);
class FehlerbilderMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(FehlerbilderMiniGameInfo)

    static constexpr std::int32_t DIFFICULTY_COUNT = 3;
    static constexpr std::int32_t PICTURE_EASY = 0;
    static constexpr std::int32_t PICTURE_MEDIUM = 1;
    static constexpr std::int32_t PICTURE_HARD = 2;

    enum Value : std::int32_t
    {
        MIN_REACTION_TIME = 0,
        MAX_REACTION_TIME = 1,
        HIT_RATE = 2,
        NO_BUZZ_CHANCE = 3,
        NO_ANSWER_CHANCE = 4,
        VALUE_KINDS = 5,
    };

    FehlerbilderMiniGameInfo();

    // The base fields; per picture difficulty a section "Easy Pictures", "Medium Pictures" or
    // "Hard Pictures" with, per opponent difficulty, "<difficulty> Minimum Reaction Time", "… Maximum
    // Reaction Time", "… Hit-Rate", "… No Buzzing Chance", "… No Answer Chance"; then "No Buzzing
    // Timeout" and "Player Timer Delay".
    void Serialize(Serializer& serializer) override;

    // The place of a value in the table: kind × 9 + opponent difficulty × 3 + picture difficulty.
    static constexpr std::int32_t Index(Value kind, std::int32_t aiDifficulty, std::int32_t pictureDifficulty)
    {
        return kind * DIFFICULTY_COUNT * DIFFICULTY_COUNT + aiDifficulty * DIFFICULTY_COUNT + pictureDifficulty;
    }
    std::int32_t& At(Value kind, std::int32_t aiDifficulty, std::int32_t pictureDifficulty)
    {
        return values[static_cast<std::size_t>(Index(kind, aiDifficulty, pictureDifficulty))];
    }
    std::int32_t At(Value kind, std::int32_t aiDifficulty, std::int32_t pictureDifficulty) const
    {
        return values[static_cast<std::size_t>(Index(kind, aiDifficulty, pictureDifficulty))];
    }

    // Copies the picture difficulty's numbers of every opponent difficulty into the opponent's three
    // parameter sets (a picture difficulty of 0 to 2).
    void ApplyTo(QuizAi& ai, std::int32_t pictureDifficulty) const;

    std::array<std::int32_t, VALUE_KINDS * DIFFICULTY_COUNT * DIFFICULTY_COUNT> values{};
    float noBuzzTimeout = 30.0f;
    float playerTimerDelay = 7.0f;
};
