/*
 * Moves the opponent's numbers between three places: the serializer, the per-difficulty arrays and
 * the AI's settings. Serialize names each per-difficulty value from a difficulty and a suffix,
 * while ApplyTo copies the arrays into the AI. Both walk the same index from 0 to DIFFICULTY_COUNT
 * - 1, so one index must mean the same difficulty in the names, the arrays and the AI.
 */
#include "minigames/quiz/common/quizopponent/QuizOpponentTunables.h"

#include "minigames/framework/ToolTipValue.h"
#include "minigames/framework/quiz/QuizAi.h"

#include <string>

namespace
{
// The position is the difficulty index: entry 1, "Medium", labels minReactionTime[1], which is 3
// by default.
constexpr const char* kQuizDifficultyNames[QuizOpponentTunables::DIFFICULTY_COUNT] = {"Easy", "Medium", "Hard"};

void QuizDifficultyValue(Serializer& serializer, const char* difficulty, const char* suffix, std::int32_t& value,
                         const char* tip)
{
    // The suffix brings its own leading space, so "Easy" and " Hit-Rate" give "Easy Hit-Rate". The
    // local string keeps the characters alive during the call below.
    const std::string name = std::string(difficulty) + suffix;
    SerializeWithToolTip(serializer, name.c_str(), value, tip);
}
} // namespace

void QuizOpponentTunables::Serialize(Serializer& serializer)
{
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
    {
        const char* difficulty = kQuizDifficultyNames[d];
        QuizDifficultyValue(serializer, difficulty, " Minimum Reaction Time", minReactionTime[d],
                            "Minimum buzzing reaction time of the AI. (in seconds)");
        QuizDifficultyValue(serializer, difficulty, " Maximum Reaction Time", maxReactionTime[d],
                            "Maximum buzzing reaction time of the AI. (in seconds)");
        QuizDifficultyValue(serializer, difficulty, " Hit-Rate", hitRate[d], "Probability of right answer. Value between 0 and 100.");
        QuizDifficultyValue(serializer, difficulty, " No Buzzing Chance", noBuzzChance[d],
                            "Probability of the AI not buzzing. Value between 0 and 100.");
        QuizDifficultyValue(serializer, difficulty, " No Answer Chance", noAnswerChance[d],
                            "Probability of the AI not answering. Value between 0 and 100.");
    }
    SerializeWithToolTip(serializer, "No Buzzing Timeout", noBuzzTimeout, "The time-out in seconds if no player buzzes.");
    SerializeWithToolTip(serializer, "Player Timer Delay", playerTimerDelay, "The delay in seconds before the player timer starts.");
    SerializeWithToolTip(serializer, "Post Buzzing Delay", postBuzzDelay, "Delay between buzzing and showing the answers.");
}

void QuizOpponentTunables::ApplyTo(QuizAi& ai, Copy copy) const
{
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
    {
        QuizAiSettings& settings = ai.GetDifficultySettings(d);
        settings.minBuzzTime = minReactionTime[d];
        settings.maxBuzzTime = maxReactionTime[d];
        settings.hitChance = hitRate[d];
        // With TimesAndHitRate the AI keeps whatever two chances it already had; they are not
        // reset to zero.
        if (copy != Copy::All)
            continue;
        settings.noBuzzChance = noBuzzChance[d];
        settings.noAnswerChance = noAnswerChance[d];
    }
}
