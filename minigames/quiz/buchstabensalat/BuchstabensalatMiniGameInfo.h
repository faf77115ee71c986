#pragma once

#include "minigames/framework/MiniGameInfo.h"

#include <array>
#include <cstdint>

// The letter-scramble quiz's settings, registered as "BuchstabensalatMiniGameInfo": per difficulty
// (easy, medium, hard) the computer's chance in percent to drop a letter on its right position, a
// human's time to drop a letter before the 5-s countdown, and how long the pointer's highlighted
// hotspot stays before it may move on. Values are used as read.
class BuchstabensalatMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(BuchstabensalatMiniGameInfo)

    static constexpr std::int32_t DIFFICULTY_COUNT = 3;

    // Per difficulty " Correct letter placement probability of AI" after the difficulty's name, then
    // "The letter placement time" and "Mouse Damping".
    void Serialize(Serializer& serializer) override;

    // The probability of the difficulty; one outside 0 to 2 counts as medium.
    std::int32_t GetPlacementProbability(std::int32_t difficulty) const;

    float letterPlacementTime = 15.0f;
    std::array<std::int32_t, DIFFICULTY_COUNT> placementProbability{60, 70, 80};
    float mouseDamping = 0.05f;
};
