/*
 * Holds the computer opponent's settings and turns them into a hit chance and a think time.
 * Serialize passes the values through the serializer and then has CorrectThinkTimes repair the two
 * times. The hit rates are not checked there, so GetHitRate bounds its own result on each call.
 */
#include "minigames/quiz/werweissmehr/WerWeissMehrMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

#include <algorithm>
#include <cmath>
#include <string>

FACTORY_REGISTER(MiniGameInfo, WerWeissMehrMiniGameInfo);

namespace
{
// Indexed by difficulty and used as the front part of the serialized names, such as "Easy
// Hit-Rate"; a changed word would no longer match settings stored under the old name.
constexpr const char* kWerWeissMehrDifficulties[WerWeissMehrMiniGameInfo::DIFFICULTY_COUNT] = {"Easy", "Medium", "Hard"};
} // namespace

void WerWeissMehrMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
    {
        const std::string name = kWerWeissMehrDifficulties[d];
        SerializeWithToolTip(serializer, (name + " Hit-Rate").c_str(), hitRate[d],
                             "Probability of right answer. Value between 0 and 100.");
        SerializeWithToolTip(serializer, (name + " Hit-Rate Change").c_str(), hitRateChange[d],
                             "Probability change per given answer. Value between 0 and 100.");
    }
    SerializeWithToolTip(serializer, "Min Think Time", minThinkTime, "The minimum time the ai need to give an answer. (in seconds)");
    SerializeWithToolTip(serializer, "Max Think Time", maxThinkTime, "The maximum time the ai need to give an answer. (in seconds)");
    // Runs after both times are through the serializer, since they are judged as a pair.
    if (CorrectThinkTimes())
        serializer.SetRefresh(true);
}

bool WerWeissMehrMiniGameInfo::CorrectThinkTimes()
{
    // Written so that NaN times count as unusable as well.
    const bool usable = maxThinkTime - minThinkTime >= 0.0f && maxThinkTime >= SMALLEST_THINK_TIME &&
                        minThinkTime >= SMALLEST_THINK_TIME;
    if (usable)
        return false;
    // Both times are replaced even if only one is at fault, so the pair stays in order: 5 and 2 s
    // become 1 and 4 s.
    minThinkTime = DEFAULT_MIN_THINK_TIME;
    maxThinkTime = DEFAULT_MAX_THINK_TIME;
    return true;
}

std::int32_t WerWeissMehrMiniGameInfo::GetHitRate(std::int32_t difficulty, std::int32_t answered) const
{
    const std::size_t d = difficulty < 0 || difficulty >= DIFFICULTY_COUNT ? 1 : static_cast<std::size_t>(difficulty);
    const std::int32_t open = RIGHT_ANSWERS - answered;
    // The product in single precision (0.7 x 5 open + 0.5 is 4, not 3.99...); settings read from a file may
    // be anything, so it is clamped before it becomes an integer and the sum is formed wide.
    const float change = hitRateChange[d] * static_cast<float>(open) + 0.5f;
    // An infinite or NaN change counts as no change.
    const double bounded = std::isfinite(change) ? std::clamp(static_cast<double>(change), -1.0e9, 1.0e9) : 0.0;
    // Default Medium with 5 answers found: 3.0 x 5 + 0.5 is 15.5, cut to 15, and with 70 gives 85
    // percent.
    const double chance = static_cast<double>(static_cast<std::int64_t>(bounded)) + hitRate[d];
    return static_cast<std::int32_t>(std::clamp(chance, 0.0, 100.0));
}

float WerWeissMehrMiniGameInfo::GetThinkTime() const
{
    // A draw of 0.5 between 1 and 4 s gives 2.5 s.
    return minThinkTime + g_randomGenerator->GetFloat() * (maxThinkTime - minThinkTime);
}
