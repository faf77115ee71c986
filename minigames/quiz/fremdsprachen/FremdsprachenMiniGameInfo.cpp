/*
 * Holds the tunable numbers of the foreign-words game, fills them with defaults, passes them
 * through a serializer and hands one language's share to the computer opponent. The tables are
 * flat, and every access goes through Index, so constructor, Serialize and ApplyTo agree on the
 * slot of a language and difficulty. Serialize can replace the defaults set by the constructor;
 * ApplyTo then copies whatever the tables hold at that moment.
 */
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"
#include "minigames/framework/quiz/QuizAi.h"

#include <string>

FACTORY_REGISTER(MiniGameInfo, FremdsprachenMiniGameInfo);

namespace
{
constexpr const char* kFremdsprachenDifficulties[FremdsprachenMiniGameInfo::DIFFICULTY_COUNT] = {"Easy", "Medium", "Hard"};
// The place in this list is the language index used by the tables. Changing the order would attach
// a section's numbers to a different language.
constexpr const char* kFremdsprachenGroups[FremdsprachenMiniGameInfo::LANGUAGE_COUNT] = {
    "SPANISH", "FRENCH", "NORWEGIAN", "ESTONIAN", "DUTCH", "ROMANIAN",
    "CROATIAN", "PORTUGUESE", "POLISH", "RUSSIAN", "ITALIAN", "ENGLISH"};

// Joins difficulty and suffix to the field name: difficulty 0 with " Hit-Rate" gives "Easy
// Hit-Rate". The suffix must bring its own leading space. The difficulty is not tested and must
// lie within 0 to 2.
void FremdsprachenValue(Serializer& serializer, std::int32_t difficulty, const char* suffix, std::int32_t& value,
                        const char* tip)
{
    const std::string name = std::string(kFremdsprachenDifficulties[difficulty]) + suffix;
    SerializeWithToolTip(serializer, name.c_str(), value, tip);
}
} // namespace

const char* FremdsprachenMiniGameInfo::GetLanguageGroup(std::int32_t language)
{
    return language >= 0 && language < LANGUAGE_COUNT ? kFremdsprachenGroups[language] : "";
}

// Every language starts with the same numbers: easy buzzes after 7 to 11 seconds, medium after 3
// to 5 and hard after 1 to 5, with hit rates of 70, 90 and 70 percent. The chances of not buzzing
// and not answering keep their initial 0.
FremdsprachenMiniGameInfo::FremdsprachenMiniGameInfo()
{
    constexpr std::int32_t minimum[DIFFICULTY_COUNT] = {7, 3, 1};
    constexpr std::int32_t maximum[DIFFICULTY_COUNT] = {11, 5, 5};
    constexpr std::int32_t hit[DIFFICULTY_COUNT] = {70, 90, 70};
    for (std::int32_t language = 0; language < LANGUAGE_COUNT; ++language)
        for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
        {
            minReactionTime[Index(language, d)] = minimum[d];
            maxReactionTime[Index(language, d)] = maximum[d];
            hitRate[Index(language, d)] = hit[d];
        }
}

void FremdsprachenMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    for (std::int32_t language = 0; language < LANGUAGE_COUNT; ++language)
    {
        // The field names repeat for each language, so the section is what keeps them apart; each
        // one opened must be closed before the next begins.
        serializer.BeginSection(kFremdsprachenGroups[language]);
        for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
        {
            const std::size_t i = Index(language, d);
            FremdsprachenValue(serializer, d, " Minimum Reaction Time", minReactionTime[i],
                               "Minimum buzzing reaction time of the AI. (in seconds)");
            FremdsprachenValue(serializer, d, " Maximum Reaction Time", maxReactionTime[i],
                               "Maximum buzzing reaction time of the AI. (in seconds)");
            FremdsprachenValue(serializer, d, " Hit-Rate", hitRate[i], "Probability of right answer. Value between 0 and 100.");
            FremdsprachenValue(serializer, d, " No Buzzing Chance", noBuzzChance[i],
                               "Probability of the AI not buzzing. Value between 0 and 100.");
            FremdsprachenValue(serializer, d, " No Answer Chance", noAnswerChance[i],
                               "Probability of the AI not answering. Value between 0 and 100.");
        }
        serializer.EndSection();
    }
    // These three stand outside the language sections because one value serves all languages.
    SerializeWithToolTip(serializer, "No Buzzing Timeout", noBuzzTimeout,
                         "The time-out in seconds if no player buzzes (for each language).");
    SerializeWithToolTip(serializer, "Player Timer Delay", playerTimerDelay, "The delay in seconds before the player timer starts.");
    SerializeWithToolTip(serializer, "Post Buzzing Delay", postBuzzDelay, "Delay between buzzing and showing the answers.");
}

void FremdsprachenMiniGameInfo::ApplyTo(QuizAi& ai, std::int32_t language) const
{
    if (language < 0 || language >= LANGUAGE_COUNT)
        return;
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
    {
        const std::size_t i = Index(language, d);
        // Taken by reference, so the assignments below change the opponent's own set. All three
        // difficulties are written, so the method need not know which one is playing. For language
        // 2 and difficulty 1 the slot is 2 × 3 + 1 = 7.
        QuizAiSettings& settings = ai.GetDifficultySettings(d);
        settings.minBuzzTime = minReactionTime[i];
        settings.maxBuzzTime = maxReactionTime[i];
        settings.hitChance = hitRate[i];
        settings.noBuzzChance = noBuzzChance[i];
        settings.noAnswerChance = noAnswerChance[i];
    }
}
