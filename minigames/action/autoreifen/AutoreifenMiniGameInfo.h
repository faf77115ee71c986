#pragma once

#include "foundation/math/Vector3.h"
#include "minigames/framework/MiniGameInfo.h"

// The tunables of the tire-rolling game: where the two boxes stand that the tire must pass between (the
// right box at the smaller z), the throw gesture's forces and gain, the tire's speed range and side drift,
// and per difficulty ("Easy", "Medium", "Hard" sections) the computer's hit chance, the power bar's good
// zone, the direction indicator's speed and the width of the aiming cone. "Tilt Speed" is kept and
// serialized; the stop test uses the fixed speed 2.5.
class AutoreifenMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(AutoreifenMiniGameInfo)

    static constexpr int DIFFICULTIES = 3;

    void Serialize(Serializer& serializer) override;

    // The aim values within 0.5 -/+ cone size / 2 of the difficulty send the tire through the gap.
    float GetConeMinimum(int difficulty) const;
    float GetConeMaximum(int difficulty) const;
    // minimum + (maximum - minimum) x power.
    float GetLaunchSpeed(float power) const;

    Vector3 leftBoxPosition{0.0f, 0.0f, 0.0f};
    Vector3 leftBoxDimension{0.0f, 0.0f, 0.0f};
    Vector3 rightBoxPosition{0.0f, 0.0f, 0.0f};
    Vector3 rightBoxDimension{0.0f, 0.0f, 0.0f};
    float gestureStartForce = 1.0f;
    float gestureSustainForce = 0.2f;
    float forceFactor = 10.0f;
    float powerBarSpeed = 3.0f;
    float minimumTireSpeed = 10.0f;
    float maximumTireSpeed = 40.0f;
    float tiltSpeed = 2.5f;
    float angularVelocity = 0.05f;
    float aiChanceToHit[DIFFICULTIES] = {10.0f, 25.0f, 50.0f};
    float firstMarkerPosition[DIFFICULTIES] = {0.4f, 0.4f, 0.4f};
    float secondMarkerPosition[DIFFICULTIES] = {0.7f, 0.7f, 0.7f};
    float directionHudSpeed[DIFFICULTIES] = {1.0f, 1.0f, 1.0f};
    float directionConeSize[DIFFICULTIES] = {0.33f, 0.33f, 0.33f};
};
