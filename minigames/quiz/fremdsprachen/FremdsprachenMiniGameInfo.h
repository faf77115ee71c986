#pragma once

#include "minigames/framework/MiniGameInfo.h"

#include <array>
#include <cstdint>

class QuizAi;

// The foreign-words game's settings: the computer opponent's five numbers (reaction times in seconds,
// hit rate and the chances of not buzzing and not answering in percent) per language and opponent
// difficulty, then the no-buzz time-out of each language, the delay before the player's countdown and
// the delay between a buzz and the answers. Each table is indexed language × 3 + opponent difficulty.
//
//   info.ApplyTo(game.GetAi(), FremdsprachenMiniGameInfo::LANGUAGE_ENGLISH);
class FremdsprachenMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(FremdsprachenMiniGameInfo)

    static constexpr std::int32_t DIFFICULTY_COUNT = 3;
    static constexpr std::int32_t LANGUAGE_COUNT = 12;
    static constexpr std::int32_t LANGUAGE_ENGLISH = 11;
    using Table = std::array<std::int32_t, LANGUAGE_COUNT * DIFFICULTY_COUNT>;

    // The languages' group names, "SPANISH" to "ENGLISH".
    static const char* GetLanguageGroup(std::int32_t language);

    FremdsprachenMiniGameInfo();

    // The base fields; per language a section of its group name with, per opponent difficulty,
    // "<difficulty> Minimum Reaction Time", "… Maximum Reaction Time", "… Hit-Rate", "… No Buzzing
    // Chance", "… No Answer Chance"; then "No Buzzing Timeout", "Player Timer Delay" and "Post Buzzing
    // Delay".
    void Serialize(Serializer& serializer) override;

    static constexpr std::size_t Index(std::int32_t language, std::int32_t aiDifficulty)
    {
        return static_cast<std::size_t>(language * DIFFICULTY_COUNT + aiDifficulty);
    }

    // Copies the language's numbers of every opponent difficulty into the opponent's three parameter
    // sets; a language outside 0 to 11 changes nothing.
    void ApplyTo(QuizAi& ai, std::int32_t language) const;

    Table minReactionTime{};
    Table maxReactionTime{};
    Table hitRate{};
    Table noAnswerChance{};
    Table noBuzzChance{};
    float noBuzzTimeout = 30.0f;
    float playerTimerDelay = 7.0f;
    float postBuzzDelay = 0.5f;
};
