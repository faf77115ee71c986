#pragma once

#include "foundation/math/Vector3.h"
#include "minigames/framework/MiniGameInfo.h"

#include <cstdint>

// The tunables of the shuffleboard game: the board's size and zone lengths (world units of a tenth of a
// metre; the board runs along world x, its width along world z), the disc's mass and radius, the board's
// friction, the push speed range and the power bar's speed, the computer's aiming faults and the
// threshold between a barely and an easily won inning. "Difficulty Change Difference" is kept and
// serialized; nothing reads it. No platform fields of its own.
//
// A "Friction Coefficient" or "Disc Mass" of 0 or less (or not a number) read from a file would let a
// pushed disc slide for ever; reading puts the default back and says so in the log.
class ShuffleboardMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(ShuffleboardMiniGameInfo)

    static constexpr float DEFAULT_DISC_MASS = 0.425f;
    static constexpr float DEFAULT_FRICTION = 0.1f;

    void Serialize(Serializer& serializer) override;

    // The push speed at the power (0 to 1): Min + power x (Max - Min).
    float GetPushSpeed(float power) const { return power * (maxVelocity - minVelocity) + minVelocity; }

    float arrowLength = 15.0f;
    std::uint32_t barelyToEasilyThreshold = 10;
    Vector3 boardCenter{0.0f, 0.0f, 75.0f};
    float discMass = DEFAULT_DISC_MASS;
    float discRadius = 0.762f;
    float frictionCoefficient = DEFAULT_FRICTION;
    float maxVelocity = 50.0f;
    float minVelocity = 50.0f;
    float totalBoardLength = 158.496f;
    float totalBoardWidth = 18.288f;
    float shootingZoneLength = 19.812f;
    float tenOffLength = 4.572f;
    float sevenLength = 9.144f;
    float eightWidth = 9.144f;
    float tenLength = 9.144f;
    float deadZoneLength = 36.576f;
    float strengthPercentPerSecond = 25.0f;
    float lineWidth = 0.0f;
    float maxAngleFault = 1.1f;
    float maxStrengthFault = 0.1f;
    std::int32_t difficultyChangeDifference = 16;
    bool isAimingCharacterVisible = false;
};
