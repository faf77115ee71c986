#pragma once

#include "foundation/math/Vector2.h"

#include <cstdint>

class EisenbahnMiniGameInfo;
class RandomGenerator;

// The toy railway's timing and rules, free of the game object: the train running towards falling track
// time, which wagon a released ball lands in and the roll speed that drops it into the wagon's centre,
// the computer's aim and release delay, where a landed ball settles in its wagon, the head turn towards
// the train, and the decisions at the end of an inning and of a round.
//
// Track times are those of EisenbahnTrack; the wagons stand at train position + "Engine-Wagon Offset" +
// k x "Wagon-Wagon Offset" (k = 0 .. 2).
namespace EisenbahnRules
{
constexpr std::int32_t WAGONS = 3;
// The train parts: the locomotive, then the wagons.
constexpr std::int32_t TRAIN_PARTS = WAGONS + 1;
// A ball headed for the locomotive comes down this far (plus the hit tolerance) in front of it.
constexpr float LOCOMOTIVE_CLEARANCE = 0.014f;
constexpr float HEAD_TURN_LIMIT = 0.6283185f;
// A landed ball lies within these half extents of its wagon, at least this far from the others.
constexpr float WAGON_HALF_WIDTH = 0.7375f;
constexpr float WAGON_HALF_LENGTH = 2.0375f;
constexpr float BALL_SPACING = 0.525f;
constexpr std::int32_t BALL_PLACE_REDRAWS = 10;
constexpr std::int32_t ROUNDS = 10;
constexpr std::int32_t TRYOUT_ROUNDS = 2;

// The fractional part of a track time, moved into 0 .. 1 when negative.
float WrapTrackTime(float trackTime);

// Moves the train by speed x dt towards falling track time; answers true when it wrapped below 0 (a
// lap), after which it continues from just below 1.
bool AdvanceTrain(float& position, float speed, float dt);
// The track time of a train part (0 the locomotive, 1 .. 3 the wagons), not wrapped.
float PartTrackTime(const EisenbahnMiniGameInfo& settings, float trainPosition, std::int32_t part);

struct Landing
{
    // 0 .. 2, or -1 for a miss.
    std::int32_t wagon = -1;
    // Marble-run progress per second of this ball.
    float ballSpeed = 0.0f;
    // The locomotive's track time when a ball at the nominal speed arrives.
    float arrival = 0.0f;
};
// A ball released now with the train at trainPosition, running at trainSpeed, dropping at the track
// time dropTime. A hit is retimed to drop into the wagon's centre, a ball that would hit the locomotive
// to drop just in front of it (a miss); a retiming that asks for a roll time not above 0 keeps the
// nominal speed.
Landing TestLanding(const EisenbahnMiniGameInfo& settings, float trainPosition, float trainSpeed, float dropTime);

// The locomotive's track time at which the computer wants its ball to come down: into a wagon it has not
// filled (the difficulty's success chance), else into one it has filled, else just beside the train.
// wagonHits are the computer's balls per wagon.
float ComputerTarget(const EisenbahnMiniGameInfo& settings, std::int32_t difficulty, const std::int32_t (&wagonHits)[WAGONS],
                     float dropTime, RandomGenerator& random);
// Seconds until the release that makes a ball arrive with the locomotive at target (0 when the target is
// no number).
float ReleaseDelay(const EisenbahnMiniGameInfo& settings, float trainPosition, float trainSpeed, float target);

// Where a ball settles in its wagon (x across, z along): x drawn in +-0.7375, then while it lies within
// 0.525 of one of the count balls already there, x and z drawn again, at most ten times.
Vector2 PlaceLandedBall(const Vector2* others, std::size_t count, float z, RandomGenerator& random);

// The head's turn (radians about its z axis) from its horizontal forward direction towards the train,
// both normalised: pi / 2 - acos(forward . toTrain), the cosine clamped to -1 .. 1, the turn to +-pi/5.
float HeadTurn(const Vector2& forward, const Vector2& toTrain);

// Wagons a player has filled (with at least one ball) and the balls in them.
std::int32_t FilledWagons(const std::int32_t (&wagonHits)[WAGONS]);
std::int32_t BallsInWagons(const std::int32_t (&wagonHits)[WAGONS]);

enum class InningEnd
{
    // The turn passes as usual.
    PassTurn,
    // The other side gets the round's second inning as its last chance (3 against 2).
    LastChance,
    // The other side cannot catch up: the round ends without the second inning.
    CannotWin,
};
InningEnd EndInning(bool firstHalf, std::int32_t filledCurrent, std::int32_t filledOther);

enum class RoundVoice
{
    None,
    // The winner had more filled wagons after the last round.
    WonByWagons,
    // The winner had more balls in wagons after the last round.
    WonByBalls,
    // The loser can no longer catch up.
    CannotWin,
};
struct RoundEnd
{
    std::int32_t winner = -1;
    bool tie = false;
    RoundVoice voice = RoundVoice::None;
};
// roundsPlayed counts the rounds before this one; filled and balls are per player.
RoundEnd EndRound(const std::int32_t (&filled)[2], const std::int32_t (&balls)[2], bool tieBreakerShown,
                  std::int32_t roundsPlayed, bool tryout);
} // namespace EisenbahnRules
