#include "minigames/action/autoreifen/AutoreifenRules.h"

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector4.h"
#include "minigames/action/autoreifen/AutoreifenMiniGameInfo.h"

#include <algorithm>
#include <cmath>

namespace AutoreifenRules
{
namespace
{
constexpr float kAutoreifenCleanShare = 0.95f;
constexpr float kAutoreifenStabilityBase = 0.1f;
constexpr float kAutoreifenSmallestStrongRange = 0.01f;
constexpr float kAutoreifenHalfPi = 1.5707964f;
constexpr float kAutoreifenDistanceStep = 15.0f;
constexpr std::uint32_t kAutoreifenRegularTires = 10;

Vector3 AutoreifenTurnAboutY(const Vector3& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Vector3(c * v.x + s * v.z, v.y, -s * v.x + c * v.z);
}
} // namespace

Gap GapOf(const AutoreifenMiniGameInfo& settings, float tireWidth)
{
    const float dist = (settings.rightBoxPosition - settings.leftBoxPosition).Length();
    const float halfBoxes = settings.leftBoxDimension.z / 2.0f + settings.rightBoxDimension.z / 2.0f;
    Gap gap;
    gap.a = (dist - halfBoxes - tireWidth) * 0.5f * kAutoreifenCleanShare;
    gap.b = (dist - halfBoxes + tireWidth) * 0.5f;
    gap.c = (dist + halfBoxes) * 0.5f;
    return gap;
}

float OffsetOfAim(float aim, float coneMinimum, float coneMaximum, const Gap& gap)
{
    if (aim < coneMinimum)
        return gap.b + (coneMinimum - aim) / coneMinimum * (gap.c - gap.b);
    if (aim > coneMaximum)
        return -(gap.b + (aim - coneMaximum) / (1.0f - coneMaximum) * (gap.c - gap.b));
    // A cone of no width (a size of 0 from a settings file) holds 0.5 alone, where either side's share
    // would be 0/0 and throw the tire at no offset at all (NaN); that one value goes straight.
    if (aim < 0.5f)
        return gap.a * (0.5f - aim) / (0.5f - coneMinimum);
    if (aim == 0.5f)
        return 0.0f;
    return -gap.a * (aim - 0.5f) / (coneMaximum - 0.5f);
}

void SweepAim(float& aim, float& direction, float speed, float dt)
{
    aim += speed * direction * dt;
    if (aim > 1.0f)
    {
        aim = 2.0f - aim;
        direction = -1.0f;
    }
    else if (aim < 0.0f)
    {
        aim = -aim;
        direction = 1.0f;
    }
}

ThrowKind KindOfThrow(float power, float firstMarker, float secondMarker)
{
    if (power > secondMarker)
        return ThrowKind::Strong;
    if (power < firstMarker)
        return ThrowKind::Light;
    return ThrowKind::Good;
}

float StrongStability(float power, float secondMarker)
{
    const float range = 1.0f - secondMarker > 0.0f ? 1.0f - secondMarker : kAutoreifenSmallestStrongRange;
    return std::clamp((power - secondMarker) / range + kAutoreifenStabilityBase, 0.0f, 1.0f);
}

Vector3 LaunchVelocity(const Vector3& tire, const Vector3& target, float offset, float speed)
{
    Vector3 direction = target + Vector3(0.0f, 0.0f, offset) - tire;
    direction.y = 0.0f;
    const float length = direction.Length();
    // A target on the tire gives no direction to normalise: the tire is not launched.
    if (!(length > 0.0f))
        return Vector3(0.0f, 0.0f, 0.0f);
    return direction * (speed / length);
}

void StepTire(Motion& motion, float t)
{
    motion.acceleration = AutoreifenTurnAboutY(motion.acceleration, motion.spin * t);
    motion.velocity = AutoreifenTurnAboutY(motion.velocity, motion.spin * t);
    motion.velocity = motion.velocity + motion.acceleration * t;
    motion.position = motion.position + motion.velocity * t;
}

float HeadingOf(const Vector3& velocity)
{
    const float length = velocity.Length();
    // A tire at rest has no heading of its own: 0. The cosine is clamped, as rounding can put it past 1.
    if (!(length > 0.0f))
        return 0.0f;
    const Vector3 direction = velocity * (1.0f / length);
    const float angle = std::acos(std::clamp(direction.x, -1.0f, 1.0f));
    // (1, 0, 0) x direction has the y component -direction.z.
    const float sign = -direction.z < 0.0f ? -1.0f : 1.0f;
    return sign * angle - kAutoreifenHalfPi;
}

bool HeadTurnTowards(const Matrix4& character, const Matrix4& headBone, const Vector3& tire, float& angle)
{
    const Vector4 facing = (character * headBone).Transform(Vector4(0.0f, 0.0f, -1.0f, 0.0f));
    Vector2 forward(facing.x, facing.z);
    const Vector3 offset = tire - character.GetTranslation();
    Vector2 toTire(offset.x, offset.z);
    // A vector of no length normalises to (FLT_MAX, FLT_MAX): its dot product would be infinite and the
    // turn NaN, which would leave the head bone with no rotation to draw by. Such a frame turns nothing.
    if (!(forward.Normalize() > 0.0f) || !(toTire.Normalize() > 0.0f))
        return false;
    // Rounding can put the dot product of two unit vectors just past 1, where acos gives NaN.
    const float cosine = std::clamp(forward.x * toTire.x + forward.y * toTire.y, -1.0f, 1.0f);
    angle = std::clamp(kAutoreifenHalfPi - std::acos(cosine), -HEAD_TURN_LIMIT, HEAD_TURN_LIMIT);
    return true;
}

TireOutcome CheckTire(const AutoreifenMiniGameInfo& settings, const Motion& motion, float tireHalfLength)
{
    const Vector3& left = settings.leftBoxPosition;
    const Vector3& right = settings.rightBoxPosition;
    const float dL = settings.leftBoxDimension.z;
    const float dR = settings.rightBoxDimension.z;
    const float x = motion.position.x;
    const float z = motion.position.z;
    if (z < right.z - 2.0f * dR || z > left.z + 2.0f * dL)
        return TireOutcome::Wide;
    const float frontPlane = left.x - settings.leftBoxDimension.x / 2.0f;
    if (x <= frontPlane)
    {
        const bool inRightBand = z >= right.z - dR / 2.0f && z <= right.z + dR / 2.0f;
        const bool inLeftBand = z >= left.z - dL / 2.0f && z <= left.z + dL / 2.0f;
        if (std::fabs(x + tireHalfLength - frontPlane) <= HIT_REACH && (inRightBand || inLeftBand))
            return TireOutcome::HitBox;
        if (motion.velocity.Length() < STOP_SPEED)
            return TireOutcome::StoppedShort;
        return TireOutcome::Rolling;
    }
    if (z > right.z + dR / 2.0f && z < left.z - dL / 2.0f)
        return TireOutcome::Passed;
    return TireOutcome::Missed;
}

bool IsDecided(bool tryout, std::uint32_t tireCount, std::int32_t firstScore, std::int32_t secondScore,
               std::int32_t firstTiresLeft, std::int32_t secondTiresLeft)
{
    if (tryout && tireCount >= 2)
        return true;
    if (tireCount > kAutoreifenRegularTires && tireCount % 2 != 0)
        return false;
    return firstScore - secondScore > secondTiresLeft || secondScore - firstScore > firstTiresLeft;
}

std::int32_t HudIndexOf(std::uint32_t tireCount, std::int32_t tiresLeft)
{
    return tireCount <= kAutoreifenRegularTires ? 4 - tiresLeft : 0;
}

// The distance either way along x, so that a tire rolled back does not take steps off the statistic.
std::int32_t RollDistanceIncrease(float aimStartX, float tireX)
{
    return static_cast<std::int32_t>(std::fabs(tireX - aimStartX) / kAutoreifenDistanceStep);
}
} // namespace AutoreifenRules
