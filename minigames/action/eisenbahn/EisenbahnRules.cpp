#include "minigames/action/eisenbahn/EisenbahnRules.h"

#include "foundation/core/RandomGenerator.h"
#include "minigames/action/eisenbahn/EisenbahnMiniGameInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace EisenbahnRules
{
namespace
{
// The nominal roll lengthened by the time the train needs from the arrival position to the wanted one;
// a roll that would have to end before it began keeps the nominal speed.
float RetimedSpeed(float rollingSpeed, float trainSpeed, float arrival, float wanted)
{
    const float rollTime = 1.0f / rollingSpeed + (arrival - wanted) / trainSpeed;
    // A roll time of 0 or less would stop the ball short of the run's end: the nominal speed stays.
    return rollTime > 0.0f ? 1.0f / rollTime : rollingSpeed;
}

// A wagon drawn until it is one the wanted kind (filled or not); none when no wagon is. Drawing for a
// kind that no wagon has would never end and freeze the game in the computer's turn; the round's rules
// keep a side with three filled wagons from throwing, but the draw does not rely on that to return: the
// computer then aims as after a failed roll.
bool DrawWagon(const std::int32_t (&wagonHits)[WAGONS], bool filled, RandomGenerator& random, std::int32_t& wagon)
{
    if (std::none_of(std::begin(wagonHits), std::end(wagonHits), [filled](std::int32_t hits) { return (hits > 0) == filled; }))
        return false;
    do
        wagon = random.GetIndex(WAGONS);
    while ((wagonHits[wagon] > 0) != filled);
    return true;
}
} // namespace

float WrapTrackTime(float trackTime)
{
    float fraction = std::fmod(trackTime, 1.0f);
    if (fraction < 0.0f)
        fraction += 1.0f;
    return fraction;
}

bool AdvanceTrain(float& position, float speed, float dt)
{
    position -= speed * dt;
    if (!(position < 0.0f))
        return false;
    while (position < 0.0f)
        position += 1.0f;
    return true;
}

float PartTrackTime(const EisenbahnMiniGameInfo& settings, float trainPosition, std::int32_t part)
{
    if (part <= 0)
        return trainPosition;
    return trainPosition + settings.engineWagonOffset + static_cast<float>(part - 1) * settings.wagonWagonOffset;
}

Landing TestLanding(const EisenbahnMiniGameInfo& settings, float trainPosition, float trainSpeed, float dropTime)
{
    const float rolling = settings.ballRollingSpeed;
    const float tolerance = settings.hitTolerance;
    const float e = settings.engineWagonOffset;
    const float w = settings.wagonWagonOffset;
    Landing landing;
    landing.ballSpeed = rolling;
    landing.arrival = WrapTrackTime(trainPosition - trainSpeed / rolling);
    const float a = landing.arrival;
    for (std::int32_t wagon = 0; wagon < WAGONS; ++wagon)
    {
        const float centre = a + e + static_cast<float>(wagon) * w;
        const float end = wagon < WAGONS - 1 ? centre - tolerance + w : centre + tolerance;
        if (dropTime >= centre - tolerance && dropTime <= end)
        {
            landing.wagon = wagon;
            landing.ballSpeed = RetimedSpeed(rolling, trainSpeed, a, dropTime - e - static_cast<float>(wagon) * w);
            return landing;
        }
    }
    if (dropTime >= a - tolerance && dropTime < a + e - tolerance)
        landing.ballSpeed = RetimedSpeed(rolling, trainSpeed, a, dropTime + tolerance + LOCOMOTIVE_CLEARANCE);
    return landing;
}

float ComputerTarget(const EisenbahnMiniGameInfo& settings, std::int32_t difficulty, const std::int32_t (&wagonHits)[WAGONS],
                     float dropTime, RandomGenerator& random)
{
    const std::int32_t level = std::clamp(difficulty, 0, EisenbahnMiniGameInfo::DIFFICULTIES - 1);
    auto wagonTarget = [&](std::int32_t wagon) {
        return dropTime - settings.engineWagonOffset - static_cast<float>(wagon) * settings.wagonWagonOffset;
    };
    std::int32_t wagon = 0;
    if (random.GetFloat() * 100.0f < static_cast<float>(settings.aiChanceOfSuccess[level]) && DrawWagon(wagonHits, false, random, wagon))
        return wagonTarget(wagon);
    if (FilledWagons(wagonHits) > 0 &&
        random.GetFloat() * 100.0f < static_cast<float>(settings.aiChanceOfHittingNonEmptyWagon) && DrawWagon(wagonHits, true, random, wagon))
        return wagonTarget(wagon);
    constexpr float beside[EisenbahnMiniGameInfo::DIFFICULTIES][2] = {{0.04f, 0.1f}, {0.01f, 0.04f}, {0.001f, 0.01f}};
    const float offset = beside[level][0] + random.GetFloat() * (beside[level][1] - beside[level][0]);
    return random.GetFloat() > 0.5f ? settings.minTrackTimeForHit - offset : settings.maxTrackTimeForHit + offset;
}

float ReleaseDelay(const EisenbahnMiniGameInfo& settings, float trainPosition, float trainSpeed, float target)
{
    float release = WrapTrackTime(target + trainSpeed / settings.ballRollingSpeed);
    while (release > trainPosition)
        release -= 1.0f;
    const float delay = (trainPosition - release) / trainSpeed;
    // A target that is no number (a damaged track) releases at once rather than never.
    return delay >= 0.0f ? delay : 0.0f;
}

Vector2 PlaceLandedBall(const Vector2* others, std::size_t count, float z, RandomGenerator& random)
{
    Vector2 place(random.GetFloatSigned() * WAGON_HALF_WIDTH, z);
    auto crowded = [&]() {
        for (std::size_t index = 0; index < count; ++index)
        {
            const float dx = place.x - others[index].x;
            const float dz = place.y - others[index].y;
            if (std::sqrt(dx * dx + dz * dz) <= BALL_SPACING)
                return true;
        }
        return false;
    };
    for (std::int32_t redraw = 0; redraw < BALL_PLACE_REDRAWS && crowded(); ++redraw)
    {
        place.x = random.GetFloatSigned() * WAGON_HALF_WIDTH;
        place.y = random.GetFloatSigned() * WAGON_HALF_LENGTH;
    }
    return place;
}

float HeadTurn(const Vector2& forward, const Vector2& toTrain)
{
    // Rounding can leave the cosine of two unit vectors just past 1; acos of that is NaN, and a NaN angle
    // would go through the head bone's rotation into the skinned pose.
    const float cosine = std::clamp(forward.x * toTrain.x + forward.y * toTrain.y, -1.0f, 1.0f);
    return std::clamp(1.5707964f - std::acos(cosine), -HEAD_TURN_LIMIT, HEAD_TURN_LIMIT);
}

std::int32_t FilledWagons(const std::int32_t (&wagonHits)[WAGONS])
{
    return static_cast<std::int32_t>(std::count_if(std::begin(wagonHits), std::end(wagonHits), [](std::int32_t hits) { return hits > 0; }));
}

std::int32_t BallsInWagons(const std::int32_t (&wagonHits)[WAGONS])
{
    return wagonHits[0] + wagonHits[1] + wagonHits[2];
}

InningEnd EndInning(bool firstHalf, std::int32_t filledCurrent, std::int32_t filledOther)
{
    if (!firstHalf || filledCurrent < WAGONS)
        return InningEnd::PassTurn;
    return filledOther == WAGONS - 1 ? InningEnd::LastChance : InningEnd::CannotWin;
}

RoundEnd EndRound(const std::int32_t (&filled)[2], const std::int32_t (&balls)[2], bool tieBreakerShown,
                  std::int32_t roundsPlayed, bool tryout)
{
    RoundEnd end;
    const std::int32_t leader = filled[0] > filled[1] ? 0 : 1;
    if (filled[0] == WAGONS && filled[1] == WAGONS)
        end.tie = true;
    else if (filled[0] == WAGONS || filled[1] == WAGONS)
        end.winner = filled[0] == WAGONS ? 0 : 1;
    else if (tieBreakerShown && filled[0] != filled[1])
        end.winner = leader;
    else if (roundsPlayed == ROUNDS - 1)
    {
        if (filled[0] != filled[1])
        {
            end.winner = leader;
            end.voice = RoundVoice::WonByWagons;
        }
        else if (balls[0] != balls[1])
        {
            end.winner = balls[0] > balls[1] ? 0 : 1;
            end.voice = RoundVoice::WonByBalls;
        }
        else
        {
            end.tie = true;
        }
    }
    else if (!tryout && std::abs(filled[0] - filled[1]) > ROUNDS - roundsPlayed - 1)
    {
        end.winner = leader;
        end.voice = RoundVoice::CannotWin;
    }
    return end;
}
} // namespace EisenbahnRules
