/*
 * Maps the game's settings to their named values, with a range and a tooltip for the editor, and
 * turns them into what a computer turn needs: a think time and a hit chance. Serialize fills the
 * fields in a fixed order, and the two getters only read them.
 */
#include "minigames/quiz/kofferpacken/KofferPackenMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/SerializerHints.h"
#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

#include <cfloat>
#include <cstdlib>
#include <string>

FACTORY_REGISTER(MiniGameInfo, KofferPackenMiniGameInfo);

namespace
{
constexpr const char* kKofferPackenDifficulties[KofferPackenMiniGameInfo::DIFFICULTY_COUNT] = {"Easy", "Medium", "Hard"};

// Passes the range hint ahead of the value it describes. Nothing here clamps the value, so one
// outside the range reaches the getters as it is.
template <typename T>
void SerializeKofferPackenValue(Serializer& serializer, const char* name, T& value, float minimum, float maximum,
                                const char* tip)
{
    SerializerHintRange range(minimum, maximum);
    PassHint(serializer, range, 0);
    SerializeWithToolTip(serializer, name, value, tip);
}
} // namespace

void KofferPackenMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
    {
        // The difficulty is the prefix of the key, as in "Easy Hit-Rate", so renaming an entry of
        // the table also changes the key its values are stored under.
        const std::string name = kKofferPackenDifficulties[d];
        const auto index = static_cast<std::size_t>(d);
        SerializeKofferPackenValue(serializer, (name + " Hit-Rate").c_str(), hitRate[index], 0.0f, 100.0f,
                                   "Probability of right answer. (In percent)");
        SerializeKofferPackenValue(serializer, (name + " Hit-Rate (first 3)").c_str(), hitRateFirstThree[index], 0.0f,
                                   100.0f, "Probability of right answer for the first three items. (In percent)");
    }
    SerializeKofferPackenValue(serializer, "Min Think Time", minThinkTime, 0.01f, FLT_MAX,
                               "The minimum time the ai need to give an answer. (in seconds)");
    // The lower bound is the minimum serialized just before, so the two calls must keep this
    // order.
    SerializeKofferPackenValue(serializer, "Max Think Time", maxThinkTime, minThinkTime, FLT_MAX,
                               "The maximum time the ai need to give an answer. (in seconds)");
    SerializeKofferPackenValue(serializer, "Base Timeout", baseTimeout, 5.0f, FLT_MAX,
                               "The base length of the timeout (at least 5 seconds).");
    SerializeWithToolTip(serializer, "Per Word Timeout", perWordTimeout, "The time that is added to the base timeout per word.");
}

float KofferPackenMiniGameInfo::GetThinkTime() const
{
    // With 1 and 3 seconds, a draw of 0.25 gives 1 + 0.25 x 2 = 1.5 seconds.
    return minThinkTime + g_randomGenerator->GetFloat() * (maxThinkTime - minThinkTime);
}

std::int32_t KofferPackenMiniGameInfo::GetHitRate(std::int32_t difficulty, std::int32_t expected, std::int32_t listLength) const
{
    const std::size_t d = difficulty < 0 || difficulty >= DIFFICULTY_COUNT ? 1 : static_cast<std::size_t>(difficulty);
    // The difference is the number of clicks already made: in a list of 5, expected counts of 5, 4
    // and 3 give 0, 1 and 2 and take the first rate, while 2 gives 3 and takes the later one.
    return std::abs(expected - listLength) < 3 ? hitRateFirstThree[d] : hitRate[d];
}
