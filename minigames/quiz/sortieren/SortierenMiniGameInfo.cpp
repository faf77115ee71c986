/*
 * Loads and saves the sorting game's opponent settings and turns them into what a computer turn
 * needs. SortierenMiniGame starts its timer with GetThinkTime, and once that expires passes
 * GetHitRate on to the choice of the marker.
 */
#include "minigames/quiz/sortieren/SortierenMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/SerializerHints.h"
#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

#include <string>

FACTORY_REGISTER(MiniGameInfo, SortierenMiniGameInfo);

namespace
{
// Indexed by difficulty and part of the serialized names ("Easy Hit-Rate"), so order and spelling
// both matter.
constexpr const char* kSortierenDifficulties[SortierenMiniGameInfo::DIFFICULTY_COUNT] = {"Easy", "Medium", "Hard"};
constexpr float kSortierenLongestThinkTime = 60.0f;

template <typename T>
void SerializeSortierenValue(Serializer& serializer, const char* name, T& value, float minimum, float maximum,
                             const char* tip)
{
    // The range hint goes to the serializer ahead of the value it belongs to.
    SerializerHintRange range(minimum, maximum);
    PassHint(serializer, range, 0);
    SerializeWithToolTip(serializer, name, value, tip);
}
} // namespace

void SortierenMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
        SerializeSortierenValue(serializer, (std::string(kSortierenDifficulties[d]) + " Hit-Rate").c_str(),
                                hitRate[static_cast<std::size_t>(d)], 0.0f, 100.0f,
                                "Probability of right answer. Value between 0 and 100.");
    SerializeSortierenValue(serializer, "Min Think Time", minThinkTime, 0.01f, kSortierenLongestThinkTime,
                            "The minimum time the ai need to give an answer. (in seconds)");
    // The lower bound is the minimum handled just above, so the order counts: a minimum of 3 makes
    // this range 3 to 60.
    SerializeSortierenValue(serializer, "Max Think Time", maxThinkTime, minThinkTime, kSortierenLongestThinkTime,
                            "The maximum time the ai need to give an answer. (in seconds)");
}

// Interpolates between the two limits with a fresh draw per call: limits 2 and 6 with a draw of
// 0.25 give 3 seconds.
float SortierenMiniGameInfo::GetThinkTime() const
{
    return minThinkTime + g_randomGenerator->GetFloat() * (maxThinkTime - minThinkTime);
}

// The difficulty is used as an index unchecked, so callers must pass 0 to DIFFICULTY_COUNT - 1.
std::int32_t SortierenMiniGameInfo::GetHitRate(std::int32_t difficulty) const
{
    return hitRate[static_cast<std::size_t>(difficulty)];
}
