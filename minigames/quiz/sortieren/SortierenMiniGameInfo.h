#pragma once

#include "minigames/framework/MiniGameInfo.h"

#include <array>
#include <cstdint>

// The settings of the word-sorting game's computer opponent: its hit chance per difficulty (percent)
// and how long it thinks before it places a word (drawn between the minimum and the maximum). Values
// are used as read; the range hints are for the editor only.
class SortierenMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(SortierenMiniGameInfo)

    static constexpr std::int32_t DIFFICULTY_COUNT = 3;

    // The base fields; "Easy Hit-Rate", "Medium Hit-Rate", "Hard Hit-Rate"; then "Min Think Time" and
    // "Max Think Time".
    void Serialize(Serializer& serializer) override;

    // A think time between the minimum and the maximum, drawn from the engine's generator.
    float GetThinkTime() const;
    // The hit chance of the difficulty (0 to 2).
    std::int32_t GetHitRate(std::int32_t difficulty) const;

    float minThinkTime = 1.0f;
    float maxThinkTime = 4.0f;
    std::array<std::int32_t, DIFFICULTY_COUNT> hitRate{50, 70, 90};
};
