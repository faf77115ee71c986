/*
 * Works out the aim, push and computer's choice for a single shot, keeping no state between calls:
 * results are returned or written through references. Positions on the board are two-dimensional,
 * with the second component standing for world z, and are lifted to height 0 to be compared with
 * three-dimensional aim points. ChooseAiShot ties most helpers together: it looks for a free aim
 * point, compares both sides' points, and turns the speed from RequiredSpeed into a power. The
 * faults are not added there, so its shot is exact.
 */
#include "minigames/action/shuffleboard/ShuffleboardShot.h"

#include "foundation/core/RandomGenerator.h"
#include "minigames/action/shuffleboard/Disc.h"
#include "minigames/action/shuffleboard/ShuffleboardBoard.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr float kShotRadiansPerDegree = 3.14159265f / 180.0f;
constexpr float kShotHalfPi = 1.5707964f;
constexpr float kShotFaultFactors[] = {1.0f, 0.5f, 0.05f};

// Out-of-range difficulties take the nearest entry: -1 gives 1.0 and 5 gives 0.05.
float ShotFaultFactor(std::int32_t difficulty)
{
    return kShotFaultFactors[std::clamp(difficulty, 0, 2)];
}

Vector3 ShotFlat(const Vector2& position)
{
    return Vector3(position.x, 0.0f, position.y);
}

// Projects the point onto the segment and clamps the fraction t to its ends. From (0, 0, 0) to
// (10, 0, 0), the point (12, 0, 1) gives t = 1.2, clamped to 1, and a squared distance of 4 + 1 =
// 5. A segment of no length uses t = 0, which avoids dividing by zero.
float ShotSegmentDistanceSquared(const Vector3& start, const Vector3& end, const Vector3& point)
{
    const Vector3 along = end - start;
    const float lengthSquared = along.LengthSquared();
    float t = lengthSquared > 0.0f ? (point - start).Dot(along) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (start + along * t - point).LengthSquared();
}
} // namespace

namespace ShuffleboardShot
{
Vector3 MouseAimPoint(const ShuffleboardMiniGameInfo& settings, float cursorX)
{
    // A cursor at 320 gives u = 0.25 and a point a quarter of the width on the +z side of the
    // centre; one beyond the screen stays at the edge.
    const float u = std::clamp(cursorX / SCREEN_WIDTH, 0.0f, 1.0f);
    const Vector3& centre = settings.boardCenter;
    return Vector3(centre.x + settings.deadZoneLength / 2.0f, centre.y, centre.z - settings.totalBoardWidth * (u - 0.5f));
}

float AimAngle(const Vector2& disc, const Vector3& point)
{
    Vector3 direction = point - ShotFlat(disc);
    // A point on the disc gives no direction: straight ahead. Rounding can put the cosine past 1, where
    // acos has no angle, so it is clamped.
    if (!(direction.Normalize() > 0.0f))
        return 0.0f;
    const float angle = std::acos(std::clamp(direction.x, -1.0f, 1.0f));
    // acos cannot tell the two sides of the x axis apart, so z supplies the sign. It matches
    // TurnAboutY: a point straight towards +z gives -pi/2, and turning (1, 0) by -pi/2 gives (0,
    // 1).
    return direction.z > 0.0f ? -angle : angle;
}

Vector2 TurnAboutY(const Vector2& direction, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Vector2(direction.x * c + direction.y * s, -direction.x * s + direction.y * c);
}

Vector2 PushVelocity(const Vector2& disc, const Vector3& aimPoint, float angle, float speed)
{
    const Vector2 turned = TurnAboutY(Vector2(aimPoint.x - disc.x, aimPoint.z - disc.y), angle);
    Vector3 direction(turned.x, aimPoint.y, turned.y);
    // A zero direction has no normal, and a disc sent along one would slide with a speed of not-a-number.
    if (!(direction.Normalize() > 0.0f))
        return Vector2(speed, 0.0f);
    // The height takes part in the normalising and is then dropped. With a turned direction of (3,
    // 0) and a height of 4 the x part is 3/5, so the disc gets 0.6 of the speed.
    return Vector2(direction.x, direction.z) * speed;
}

void AdvancePower(float& power, float& direction, float percentPerSecond, float dt)
{
    power += percentPerSecond / 100.0f * dt * direction;
    const float clamped = std::clamp(power, 0.0f, 1.0f);
    // Clamping leaves a value inside the range unchanged, so the exact comparison is reliable.
    // Landing exactly on an end keeps the direction; the next step flips it.
    if (power == clamped)
        return;
    direction = -direction;
    // Mirrors the overshoot: 0.95 plus 0.1 is 1.05, which becomes 0.95 going down. There is one
    // reflection per call, so a single step must not change the power by more than 1.
    power = clamped - (power - clamped);
}

float GetAngleFault(const ShuffleboardMiniGameInfo& settings, std::int32_t difficulty)
{
    // The setting is in degrees: a maximum of 10 at difficulty 1 gives about 0.087 radians.
    return settings.maxAngleFault * kShotRadiansPerDegree * ShotFaultFactor(difficulty);
}

float GetStrengthFault(const ShuffleboardMiniGameInfo& settings, std::int32_t difficulty)
{
    return settings.maxStrengthFault * ShotFaultFactor(difficulty);
}

float RequiredSpeed(const ShuffleboardMiniGameInfo& settings, float radius, float mass, const Vector2& disc,
                    const Vector3& point)
{
    const float deceleration = settings.frictionCoefficient * mass * Disc::GRAVITY;
    const float distance = (point + Vector3::UnitX * radius - ShotFlat(disc)).Length();
    // From v² = 2ad: a deceleration of 2 over a distance of 9 needs a speed of 6. The max keeps a
    // negative product out of the root.
    const float speed = std::sqrt(std::max(2.0f * deceleration * distance, 0.0f));
    return std::max(std::min(speed, settings.maxVelocity), settings.minVelocity);
}

bool IsPathFree(const Discs& discs, const Vector2& from, const Vector3& point, float radius)
{
    const Vector3 start = ShotFlat(from);
    const float apart = 2.0f * radius;
    for (const Disc* disc : discs)
    {
        // Discs not yet shot are ignored, which also keeps the disc about to be pushed from
        // blocking its own path at the segment's start. Exactly 2R apart still counts as free.
        if (disc != nullptr && disc->shot && disc->active &&
            ShotSegmentDistanceSquared(start, point, ShotFlat(disc->position)) < apart * apart)
            return false;
    }
    return true;
}

std::int32_t BoardPoints(const ShuffleboardBoard& board, const Discs& discs, std::int32_t player, float radius)
{
    std::int32_t points = 0;
    for (std::int32_t index = 0; index < DISCS_PER_PLAYER; ++index)
    {
        // Only null entries are skipped. Neither shot nor active is tested here, so the value of a
        // disc out of play rests with the board's Score.
        if (const Disc* disc = discs[player * DISCS_PER_PLAYER + index])
            points += board.Score(disc->position, radius);
    }
    return points;
}

std::int32_t FindOpponentBestDisc(const ShuffleboardBoard& board, const Discs& discs, std::int32_t player, float radius)
{
    const std::int32_t opponent = 1 - player;
    std::int32_t best = -1;
    std::int32_t bestScore = 0;
    for (std::int32_t index = 0; index < DISCS_PER_PLAYER; ++index)
    {
        const std::int32_t number = opponent * DISCS_PER_PLAYER + index;
        const Disc* disc = discs[number];
        if (disc == nullptr || !disc->shot || !disc->active)
            continue;
        const std::int32_t score = board.Score(disc->position, radius);
        // The test for best below 0 admits the first disc in play even with a negative score.
        // Scores of -10, 8 and 8 select the second disc.
        if (best < 0 || score > bestScore)
        {
            best = number;
            bestScore = score;
        }
    }
    return best;
}

std::array<std::int32_t, 7> ShuffleAimPoints(RandomGenerator& random, bool shuffle)
{
    std::array<std::int32_t, 7> order = {0, 1, 2, 3, 4, 5, 6};
    // Returns before drawing a number, so the fixed order leaves the generator's sequence
    // untouched.
    if (!shuffle)
        return order;
    // Swapping keeps each of the seven indices exactly once. At index 6 the bound passed is 7, one
    // past the last entry, so the code relies on GetInt not returning its upper bound.
    for (std::int32_t index = 1; index < static_cast<std::int32_t>(order.size()); ++index)
        std::swap(order[index], order[random.GetInt(0, index + 1)]);
    return order;
}

AiShot ChooseAiShot(const ShuffleboardMiniGameInfo& settings, const ShuffleboardBoard& board, const Discs& discs,
                    std::int32_t disc, std::int32_t player, std::int32_t shotCounter, float radius, float mass,
                    RandomGenerator& random)
{
    AiShot shot;
    // Stays the aim if no path is free or the computer is too far behind, and the opponent has no
    // disc in play.
    shot.aimPoint = settings.boardCenter;
    const std::array<std::int32_t, 7> order = ShuffleAimPoints(random, shotCounter != 6 && shotCounter != 7);
    const Vector2 from = discs[disc]->position;
    const ShuffleboardBoard::AimPoints& points = board.GetAimPoints();
    std::int32_t free = -1;
    for (const std::int32_t candidate : order)
    {
        if (IsPathFree(discs, from, points[candidate], radius))
        {
            free = candidate;
            break;
        }
    }
    const std::int32_t own = BoardPoints(board, discs, player, radius);
    const std::int32_t opponent = BoardPoints(board, discs, 1 - player, radius);
    float speed = 0.0f;
    // With 5 points against 15 the computer still plays for a free point; against 16 it knocks
    // instead.
    if (free >= 0 && own + 10 >= opponent)
    {
        shot.aimPoint = points[free];
        shot.target = free;
        speed = RequiredSpeed(settings, radius, mass, from, shot.aimPoint);
    }
    else
    {
        const std::int32_t best = FindOpponentBestDisc(board, discs, player, radius);
        if (best >= 0)
            shot.aimPoint = ShotFlat(discs[best]->position);
        // With a board length of 20, a shooting zone of 4 and a ten-off zone of 2, this lies 10 -
        // 4 - 1 = 5 beyond the centre along x. It sets only the speed; the aim stays on the
        // opponent's disc.
        const Vector3 minusTen = settings.boardCenter +
                                 Vector3::UnitX * (settings.totalBoardLength / 2.0f - settings.shootingZoneLength -
                                                   settings.tenOffLength / 2.0f);
        speed = RequiredSpeed(settings, radius, mass, from, minusTen);
    }
    const float range = settings.maxVelocity - settings.minVelocity;
    // RequiredSpeed has already limited the speed, so with Max above Min the power lies in [0, 1]:
    // a speed of 7 between 2 and 12 gives 0.5.
    shot.power = range != 0.0f ? (speed - settings.minVelocity) / range : 0.0f;
    return shot;
}

bool HeadTurn(const Vector3& facing, const Vector2& character, const Vector2& disc, float& angle)
{
    Vector2 quarter(-facing.z, facing.x);
    Vector2 toDisc = disc - character;
    // Without a direction the head keeps its turn; the cosine is clamped against rounding past 1.
    if (!(quarter.Normalize() > 0.0f) || !(toDisc.Normalize() > 0.0f))
        return false;
    // Facing +x, the quarter vector is (0, 1). A disc straight ahead has a dot product of 0 and
    // gives angle 0, as does one straight behind; one at 45 degrees towards +z gives 0.785, cut to
    // the limit.
    angle = std::clamp(kShotHalfPi - std::acos(std::clamp(quarter.Dot(toDisc), -1.0f, 1.0f)), -HEAD_TURN_LIMIT,
                       HEAD_TURN_LIMIT);
    return true;
}
} // namespace ShuffleboardShot
