/*
 * Holds the computer opponent's numbers for each pairing of opponent and picture difficulty, and
 * hands the set that fits the current pictures to the quiz opponent. One table of value kinds
 * drives both the constructor's defaults and the serialized names, so the two stay in step.
 * Serialize can replace the defaults, and ApplyTo then copies one picture difficulty's share into
 * the opponent's settings.
 */
#include "minigames/quiz/fehlerbilder/FehlerbilderMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"
#include "minigames/framework/quiz/QuizAi.h"

#include <string>

FACTORY_REGISTER(MiniGameInfo, FehlerbilderMiniGameInfo);

namespace
{
// The position in both name lists is the difficulty index used by At, so their order must match
// it.
constexpr const char* kFehlerbilderDifficulties[FehlerbilderMiniGameInfo::DIFFICULTY_COUNT] = {"Easy", "Medium", "Hard"};
constexpr const char* kFehlerbilderPictureGroups[FehlerbilderMiniGameInfo::DIFFICULTY_COUNT] = {
    "Easy Pictures", "Medium Pictures", "Hard Pictures"};

struct FehlerbilderValueName
{
    FehlerbilderMiniGameInfo::Value kind;
    // Begins with a blank because it is appended directly to the difficulty name: "Easy" and "
    // Hit-Rate" give "Easy Hit-Rate".
    const char* suffix;
    const char* tip;
    // One default per opponent difficulty; the constructor uses it for all three picture
    // difficulties.
    std::int32_t defaults[FehlerbilderMiniGameInfo::DIFFICULTY_COUNT];
};

constexpr FehlerbilderValueName kFehlerbilderValues[FehlerbilderMiniGameInfo::VALUE_KINDS] = {
    {FehlerbilderMiniGameInfo::MIN_REACTION_TIME, " Minimum Reaction Time",
     "Minimum buzzing reaction time of the AI. (in seconds)", {7, 3, 1}},
    {FehlerbilderMiniGameInfo::MAX_REACTION_TIME, " Maximum Reaction Time",
     "Maximum buzzing reaction time of the AI. (in seconds)", {11, 5, 5}},
    {FehlerbilderMiniGameInfo::HIT_RATE, " Hit-Rate", "Probability of right answer. Value between 0 and 100.", {70, 90, 70}},
    {FehlerbilderMiniGameInfo::NO_BUZZ_CHANCE, " No Buzzing Chance",
     "Probability of the AI not buzzing. Value between 0 and 100.", {0, 0, 0}},
    {FehlerbilderMiniGameInfo::NO_ANSWER_CHANCE, " No Answer Chance",
     "Probability of the AI not answering. Value between 0 and 100.", {0, 0, 0}},
};
} // namespace

FehlerbilderMiniGameInfo::FehlerbilderMiniGameInfo()
{
    // Fills all 45 places. For example, the hit rate of the medium opponent on hard pictures sits
    // at 2 × 9 + 1 × 3 + 2 = 23 and starts as 90.
    for (const FehlerbilderValueName& value : kFehlerbilderValues)
        for (std::int32_t ai = 0; ai < DIFFICULTY_COUNT; ++ai)
            for (std::int32_t picture = 0; picture < DIFFICULTY_COUNT; ++picture)
                At(value.kind, ai, picture) = value.defaults[ai];
}

void FehlerbilderMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    // The picture difficulty is the outer loop here but the innermost index in the table, so the
    // serialized order differs from the order in memory.
    for (std::int32_t picture = 0; picture < DIFFICULTY_COUNT; ++picture)
    {
        serializer.BeginSection(kFehlerbilderPictureGroups[picture]);
        for (std::int32_t ai = 0; ai < DIFFICULTY_COUNT; ++ai)
            for (const FehlerbilderValueName& value : kFehlerbilderValues)
            {
                // The same fifteen names recur under each picture difficulty; only the section
                // around them tells them apart.
                const std::string name = std::string(kFehlerbilderDifficulties[ai]) + value.suffix;
                SerializeWithToolTip(serializer, name.c_str(), At(value.kind, ai, picture), value.tip);
            }
        serializer.EndSection();
    }
    SerializeWithToolTip(serializer, "No Buzzing Timeout", noBuzzTimeout, "The time-out in seconds if no player buzzes.");
    SerializeWithToolTip(serializer, "Player Timer Delay", playerTimerDelay, "The delay in seconds before the player timer starts.");
}

// The picture difficulty goes straight into the index and must be 0 to 2: a 3 would read the next
// opponent difficulty's value for easy pictures.
void FehlerbilderMiniGameInfo::ApplyTo(QuizAi& ai, std::int32_t pictureDifficulty) const
{
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
    {
        // A reference, so the assignments below change the opponent's own parameter set.
        QuizAiSettings& settings = ai.GetDifficultySettings(d);
        settings.minBuzzTime = At(MIN_REACTION_TIME, d, pictureDifficulty);
        settings.maxBuzzTime = At(MAX_REACTION_TIME, d, pictureDifficulty);
        settings.hitChance = At(HIT_RATE, d, pictureDifficulty);
        settings.noBuzzChance = At(NO_BUZZ_CHANCE, d, pictureDifficulty);
        settings.noAnswerChance = At(NO_ANSWER_CHANCE, d, pictureDifficulty);
    }
}
