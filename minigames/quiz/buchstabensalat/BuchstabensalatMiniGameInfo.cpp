/*
 * Passes the quiz's settings through the serializer, the base class's first, and looks up the
 * computer's hit chance for a difficulty. Both methods index placementProbability in the order of
 * the name table below, so entry 0 is easy and entry 2 is hard.
 */
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

#include <string>

FACTORY_REGISTER(MiniGameInfo, BuchstabensalatMiniGameInfo);

namespace
{
constexpr const char* kBuchstabensalatDifficulties[BuchstabensalatMiniGameInfo::DIFFICULTY_COUNT] = {"Easy", "Medium",
                                                                                                     "Hard"};
} // namespace

void BuchstabensalatMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    // The joined label is a temporary that lives until the call returns, so its c_str() must not
    // be kept beyond it.
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
        SerializeWithToolTip(serializer, (std::string(kBuchstabensalatDifficulties[d]) + " Correct letter placement probability of AI").c_str(),
                             placementProbability[static_cast<std::size_t>(d)],
                             "The probability for the AI to place a letter correctly. Value between 0 and 100.");
    SerializeWithToolTip(serializer, "The letter placement time", letterPlacementTime,
                         "The time limit for placing a letter. (in seconds)");
    SerializeWithToolTip(serializer, "Mouse Damping", mouseDamping, "Higher value equals softer mouse reaction.");
}

std::int32_t BuchstabensalatMiniGameInfo::GetPlacementProbability(std::int32_t difficulty) const
{
    // The range is tested before the cast, since a negative value would turn into a huge index: -1
    // or 3 gives entry 1, which is 70 by default.
    const std::size_t d = difficulty < 0 || difficulty >= DIFFICULTY_COUNT ? 1 : static_cast<std::size_t>(difficulty);
    return placementProbability[d];
}
