/*
 * Reads and writes the estimation quiz's settings under named keys and hands the hit rates to the
 * quiz AI. The per-difficulty values sit in arrays whose index is the difficulty, and that same
 * index picks the key's prefix, so names and arrays must keep one order. The estimation
 * percentages and the answer delay are not passed on here; SchaetzenMiniGame reads them itself.
 */
#include "minigames/quiz/schaetzen/SchaetzenMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"
#include "minigames/framework/quiz/QuizAi.h"

#include <string>

FACTORY_REGISTER(MiniGameInfo, SchaetzenMiniGameInfo);

namespace
{
constexpr const char* kSchaetzenDifficultyNames[SchaetzenMiniGameInfo::DIFFICULTY_COUNT] = {"Easy", "Medium", "Hard"};

// Joins difficulty and suffix into the key, for example "Easy" and " Exactly Correct Hit-Rate"
// into "Easy Exactly Correct Hit-Rate". The suffix brings its own leading space, and changing
// either part changes the key.
void SchaetzenDifficultyValue(Serializer& serializer, const char* difficulty, const char* suffix, std::int32_t& value,
                              const char* tip)
{
    const std::string name = std::string(difficulty) + suffix;
    SerializeWithToolTip(serializer, name.c_str(), value, tip);
}
} // namespace

void SchaetzenMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
    {
        const char* difficulty = kSchaetzenDifficultyNames[d];
        SchaetzenDifficultyValue(serializer, difficulty, " Exactly Correct Hit-Rate", exactHitRate[d],
                                 "Probability of right answer. Value between 0 and 100.");
        SchaetzenDifficultyValue(serializer, difficulty, " Estimation Percent +/- Min", estimationPercentMin[d],
                                 "Minimum percent of the AIs estimation range. Value between 0 and 100.");
        SchaetzenDifficultyValue(serializer, difficulty, " Estimation Percent +/- Max", estimationPercentMax[d],
                                 "Maximum percent of the AIs estimation range. Value between 0 and 100.");
    }
    SerializeWithToolTip(serializer, "No Answer Timeout", noAnswerTimeout, "The time-out in seconds if no player answers.");
    SerializeWithToolTip(serializer, "Player Timer Delay", playerTimerDelay, "The delay in seconds before the player timer starts.");
    SerializeWithToolTip(serializer, "Ai Answer Delay", aiAnswerDelay,
                         "The delay in seconds after question is finished and ai player answers.");
}

// Sets only the hit chance of each difficulty and leaves the AI's other settings as they are.
void SchaetzenMiniGameInfo::ApplyTo(QuizAi& ai) const
{
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
        ai.GetDifficultySettings(d).hitChance = exactHitRate[d];
}
