#pragma once

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "minigames/framework/MiniGameInfo.h"

#include <array>
#include <cstdint>

// The tunables of the candle-lighting game: the computer's behaviour, the placement of bench, candles,
// match and camera, the blip rows of the rhythm HUD and the flame animation (its velocities per
// platform). Per-difficulty values are arrays indexed by the difficulty (0 Easy, 1 Medium, 2 Hard).
// Nothing changes them after loading. "Candle Flame Size" and "Char Head to Floor Dist" are read and
// kept but the game does not use them.
class KerzenAnzuendenMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(KerzenAnzuendenMiniGameInfo)

    static constexpr std::int32_t DIFFICULTIES = 3;
    static constexpr std::int32_t CANDLE_COUNT = 20;

    void Serialize(Serializer& serializer) override;
    void SerializePlatform(Serializer& serializer, const char* sectionName) override;

    // Candle i (0 to 19): the stand + the bench offset + i x the candle-to-candle offset.
    Vector3 GetCandlePosition(std::int32_t index) const;

    // AI Settings (percentages 0 to 100, seconds).
    std::array<std::uint32_t, DIFFICULTIES> aiMinCandlesMatchOut{3, 5, 8};
    std::array<std::uint32_t, DIFFICULTIES> aiChanceMatchOut{40, 15, 5};
    std::array<std::uint32_t, DIFFICULTIES> aiButtonMiss{60, 40, 20};
    std::array<float, DIFFICULTIES> aiMinReachTime{1.8f, 1.5f, 1.2f};
    std::array<float, DIFFICULTIES> aiMaxReachTime{2.5f, 2.0f, 1.8f};

    // Programmer Settings.
    Vector3 leftCandleStandPosition{0.0f, 0.0f, 0.0f};
    float candleFlameSize = 10.0f;
    Vector3 candleToBenchOffset{0.0f, 0.0f, 0.0f};
    Vector3 candleToCandleOffset{0.0f, 0.0f, 0.0f};
    Vector3 candleToFlameOffset{-5.0f, -2.5f, 2.5f};
    float matchFirstPersonDistance = 0.0f;
    float characterMoveDistance = -4.5f;
    Vector2 flameBorderCut{0.3f, 0.2f};
    Vector2 cursorSwayFactor{0.0f, 0.0f};
    float charHeadToFloorDistance = 0.7f;
    float cameraDistance = 0.0f;
    float matchFlameSize = 3.0f;
    float matchFlameOffsetY = 0.0f;

    // Blip Settings (tolerances in bar fractions, the failure limits in percent of the blips).
    std::array<std::uint32_t, DIFFICULTIES> minBlipsTop{3, 4, 5};
    std::array<std::uint32_t, DIFFICULTIES> maxBlipsTop{5, 6, 7};
    std::array<std::uint32_t, DIFFICULTIES> minBlipsBottom{3, 4, 5};
    std::array<std::uint32_t, DIFFICULTIES> maxBlipsBottom{5, 6, 7};
    std::array<float, DIFFICULTIES> blipTolerance{0.06f, 0.05f, 0.03f};
    std::array<std::uint32_t, DIFFICULTIES> maxFailedBlipsPercent{30, 50, 70};
    float flameSpeedDecrease = 0.002f;
    float flameSpeedIncrease = 0.002f;
    float defaultFlameSpeed = 0.05f;
    float minimumFlameSpeed = 0.005f;
    float maximumFlameSpeed = 0.05f;

    float swaySpeedFactor = 0.0f;
    float tamoSwayMatchSpeed = 0.5f;
    Vector2 swayFactor{0.0f, 0.0f};
    Vector2 tamoSwayFactor{0.0f, 0.0f};
    float candleLightingDuration = 2.0f;

    // Flame Animation Settings.
    float flameAnimationRadius = 0.05f;
    float flameAnimationSpeed = 3.0f;
    // Per platform.
    float maxFlameVelocity = 13.0f;
    float minFlameVelocity = 0.0f;
    float flameAnimationDampening = 0.7f;
};
