/*
 * Registers the quiz's settings with the factory and serializes them under names joined from
 * difficulty and suffix. The base settings come first, then three percentages per difficulty, then
 * the three times. The names are the keys of the stored data, so changing one loses touch with
 * existing settings.
 */
#include "minigames/quiz/werluegt/WerLuegtMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

#include <string>

FACTORY_REGISTER(MiniGameInfo, WerLuegtMiniGameInfo);

namespace
{
// The order is the difficulty index 0, 1, 2 that PlanWerLuegtRound uses for the percentage tables;
// reordering would give a difficulty another one's chances.
constexpr const char* kWerLuegtDifficultyNames[WerLuegtMiniGameInfo::DIFFICULTY_COUNT] = {"Easy", "Medium", "Hard"};

void WerLuegtPercentage(Serializer& serializer, const char* difficulty, const char* suffix, std::uint32_t& value,
                        const char* tip)
{
    // The suffix brings its own leading space: "Easy" and " Percentage Correct" give "Easy
    // Percentage Correct".
    const std::string name = std::string(difficulty) + suffix;
    SerializeWithToolTip(serializer, name.c_str(), value, tip);
}
} // namespace

void WerLuegtMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
    {
        const char* difficulty = kWerLuegtDifficultyNames[d];
        WerLuegtPercentage(serializer, difficulty, " Percentage Correct", correctPercentage[d],
                           "Percentage of Tamo answering correctly. Value between 0 and 100.");
        WerLuegtPercentage(serializer, difficulty, " Percentage Wrong", wrongPercentage[d],
                           "Percentage of Tamo answering wrong. Value between 0 and 100.");
        WerLuegtPercentage(serializer, difficulty, " Percentage Not Buzzing", noBuzzPercentage[d],
                           "Percentage of Tamo not answering at all. Value between 0 and 100.");
    }
    SerializeWithToolTip(serializer, "Seconds Per Answer", secondsPerAnswer, "Time for each answer in seconds.");
    SerializeWithToolTip(serializer, "Minimum Ai Reaction Time", minimumReactionTime,
                         "This is the minimum time in seconds that Tamo will need to buzz after seeing the current answer.");
    // A maximum below the minimum is accepted here; GetWerLuegtReactionRange puts the two in order
    // when they are used.
    SerializeWithToolTip(serializer, "Maximum Ai Reaction Time", maximumReactionTime,
                         "This is the maximum time in seconds that Tamo will need to buzz after seeing the current "
                         "answer. Must be less than the number of seconds that the answer is shown.");
}
