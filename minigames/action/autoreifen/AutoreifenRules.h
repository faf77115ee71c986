#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector3.h"

#include <cstdint>

class AutoreifenMiniGameInfo;

// The tire-rolling game's numbers, free of the game's state: the gap between the boxes and the aim's
// offset into it, the direction indicator's sweep, the kinds of throw, the launch, the fixed step of the
// rolling tire, where it ends, and when the game is decided.
namespace AutoreifenRules
{
// Below this speed, before the boxes, a tire has stopped short.
constexpr float STOP_SPEED = 2.5f;
// "tireSpeed" is |velocity| over this while the tire rolls.
constexpr float SPEED_SCALE = 25.0f;
// The tire's front must be this close to the boxes' front plane to hit a box.
constexpr float HIT_REACH = 1.0f;
constexpr float HEAD_TURN_LIMIT = 0.6283f;

// The offsets along z from the target point: A passes cleanly, from B the tire touches a box, C is the
// boxes' outer edge.
struct Gap
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
};
// From the boxes of the settings and the x extent of the tire's box.
Gap GapOf(const AutoreifenMiniGameInfo& settings, float tireWidth);
// The lateral offset of a human's aim value v with the cone [coneMinimum, coneMaximum]: inside the cone
// within +/-A (positive for v below 0.5), below it from B to C, above it from -B to -C.
float OffsetOfAim(float aim, float coneMinimum, float coneMaximum, const Gap& gap);

// The indicator moves by speed x direction x dt and reflects at 0 and 1, turning its direction.
void SweepAim(float& aim, float& direction, float speed, float dt);

enum class ThrowKind
{
    Light,
    Good,
    Strong,
};
// Below the first marker light, above the second strong, else good.
ThrowKind KindOfThrow(float power, float firstMarker, float secondMarker);
// The wobble of a strong throw: clamp((power - second) / (1 - second, or 0.01 when not above 0) + 0.1, 0, 1).
float StrongStability(float power, float secondMarker);
// From the tire toward target + (0, 0, offset), flattened to y 0, at the speed; zero when the two meet.
Vector3 LaunchVelocity(const Vector3& tire, const Vector3& target, float offset, float speed);

// The rolling tire's motion.
struct Motion
{
    Vector3 position;
    Vector3 velocity;
    Vector3 acceleration;
    float spin = 0.0f;
};
// One fixed step of t seconds: acceleration and velocity turned about y by spin x t, velocity +=
// acceleration x t, position += velocity x t.
void StepTire(Motion& motion, float t);
// The turn about y of a tire rolling along the velocity: +/-acos(direction . x) - pi/2, the sign that of
// the y component of x cross the direction. 0 for a zero velocity; the cosine is kept within [-1, 1].
float HeadingOf(const Vector3& velocity);

// The watching head's turn toward the tire: the head bone's (0, 0, -1) in world space (the character's
// world matrix times the bone's matrix in the model's space), flattened to x and z, against the direction
// from the character to the tire, both normalised; pi/2 - acos of their dot product, within
// +/-HEAD_TURN_LIMIT. False, and no turn, when either has no horizontal length.
bool HeadTurnTowards(const Matrix4& character, const Matrix4& headBone, const Vector3& tire, float& angle);

enum class TireOutcome
{
    Rolling,
    Wide,
    HitBox,
    StoppedShort,
    Passed,
    Missed,
};
// Where the tire is, by the boxes of the settings: far to the side, hitting a box, stopped short of the
// front plane, through the gap or past it beside the gap. tireHalfLength is half the z extent of the
// tire's box (its front along x).
TireOutcome CheckTire(const AutoreifenMiniGameInfo& settings, const Motion& motion, float tireHalfLength);

// Whether the game is over after a tire: in the tryout after 2 tires; otherwise, within the first ten
// tires or after an even tire count, when one side leads by more than the other side's tires left.
bool IsDecided(bool tryout, std::uint32_t tireCount, std::int32_t firstScore, std::int32_t secondScore,
               std::int32_t firstTiresLeft, std::int32_t secondTiresLeft);
// The tire HUD's index of a result: 4 - tires left within the first ten tires, else 0.
std::int32_t HudIndexOf(std::uint32_t tireCount, std::int32_t tiresLeft);
// The "tireRollDistance" increase of a throw: the distance along x rolled, over 15, truncated.
std::int32_t RollDistanceIncrease(float aimStartX, float tireX);
} // namespace AutoreifenRules
