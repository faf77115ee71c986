#pragma once

#include "minigames/framework/MiniGameInfo.h"

#include <array>
#include <cstdint>

// The settings of the packing-list game: the computer's think time before each click (drawn between the
// minimum and the maximum), its hit chance per difficulty for the first three clicks of a turn and for
// the later ones, and the time a side has for its list (base timeout + per-word timeout x list length).
// Values are used as read; the range hints are for the editor only.
//
//   const float seconds = info.baseTimeout + info.perWordTimeout * listLength;
class KofferPackenMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(KofferPackenMiniGameInfo)

    static constexpr std::int32_t DIFFICULTY_COUNT = 3;

    // The base fields; per difficulty ("Easy", "Medium", "Hard") "<difficulty> Hit-Rate" and
    // "<difficulty> Hit-Rate (first 3)"; then "Min Think Time", "Max Think Time", "Base Timeout" and
    // "Per Word Timeout".
    void Serialize(Serializer& serializer) override;

    // A think time between the minimum and the maximum, drawn from the engine's generator.
    float GetThinkTime() const;
    // The hit chance in percent for a click with `expected` objects still to click of a list of
    // `listLength`: the first-three rate while fewer than 3 clicks of the turn are made, else the later
    // rate; a difficulty outside 0 to 2 counts as Medium.
    std::int32_t GetHitRate(std::int32_t difficulty, std::int32_t expected, std::int32_t listLength) const;

    float minThinkTime = 1.0f;
    float maxThinkTime = 3.0f;
    std::array<std::int32_t, DIFFICULTY_COUNT> hitRate{50, 70, 90};
    std::array<std::int32_t, DIFFICULTY_COUNT> hitRateFirstThree{50, 70, 90};
    float baseTimeout = 5.0f;
    float perWordTimeout = 1.0f;
};
