#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector3.h"

#include <array>
#include <cstdint>

class RandomGenerator;
class SpaghettiMiniGameInfo;

// The pure rules of the spaghetti reaction duel: the outcome by the delay of the second press, the
// grab animation's speed and moment, the computer's planned press, who scores, how the three pieces are
// handed out at the grab moment and how a launched piece flies. The game (SpaghettiMiniGame) calls them.
enum class SpaghettiOutcome : std::int32_t
{
    Undecided = 0,
    FirstAlone = 1,
    Tie = 2,
    BothGrab = 3,
    SecondTooLate = 4,
};

// The outcome once a second press came `elapsed` seconds after the first: a tie within the tie time or
// in the same frame, both grab before the middle of the desired grab time and the tie time, else the
// second grabs too late.
SpaghettiOutcome SpaghettiOutcomeOfSecondPress(float elapsed, bool sameFrame, float tieTime, float desiredGrabTime);

// The grab animation's speed so that its grab time is reached `desiredGrabTime` after the press; 1 when
// the desired time is 0 or less (the grab moment then comes at the press, see SpaghettiGrabReached).
float SpaghettiGrabSpeed(float grabTime, float desiredGrabTime);
// Whether the first grabber's hand has reached the spaghetti `elapsed` seconds after the press.
bool SpaghettiGrabReached(float grabTime, float speed, float elapsed, float desiredGrabTime);
// The second grabber's speed: its hand arrives together with the first one's, at most twice as fast;
// 1 when the first hand is already there.
float SpaghettiSecondGrabSpeed(float secondGrabTime, float firstGrabTime, float firstSpeed, float elapsed);

// The computer's press, planned when the round starts waiting, `signalDelay` after which the signal comes.
struct SpaghettiComputerPress
{
    float time = 0.0f;
    bool foul = false;
};
// Draws U; a foul when the foul chance (percent) exceeds U x 100, pressing GetFloat x max(0, d - 0.1)
// after the start; else d + min + (max - min) x GetFloat.
SpaghettiComputerPress SpaghettiPlanComputerPress(const SpaghettiMiniGameInfo& settings, std::int32_t difficulty,
                                                  float signalDelay, RandomGenerator& random);

// The side that scores the round (0 or 1), or -1 for none. After a foul the other side scores when nobody
// else pressed; otherwise the first presser scores unless it was a tie.
std::int32_t SpaghettiScorer(bool foul, std::int32_t firstPresser, std::int32_t secondPresser, SpaghettiOutcome outcome);

// What happens to each piece (0 on the first player's side, 1 the short middle, 2 the second's side).
struct SpaghettiHandout
{
    // The player index holding the piece, -1 when nobody takes it.
    std::array<std::int32_t, 3> holder{-1, -1, -1};
    std::array<bool, 3> launched{false, false, false};
};
SpaghettiHandout SpaghettiHandOut(SpaghettiOutcome outcome, std::int32_t firstGrabber, std::int32_t secondGrabber);

// One piece of the strand.
struct SpaghettiPiece
{
    static constexpr std::int32_t LYING = 0;
    static constexpr std::int32_t HELD = 1;
    static constexpr std::int32_t FLYING = 2;

    std::int32_t mode = LYING;
    float length = 0.0f;
    Vector3 position;
    // Euler angles in degrees about x, y, z.
    Vector3 rotation;
    Vector3 velocity;
    // Degrees per second.
    Vector3 angularVelocity;
    // The piece's placement relative to the holder's hand bone.
    Matrix4 heldOffset = Matrix4::Identity;
    std::int32_t holder = -1;
    // The piece's current world matrix.
    Matrix4 world = Matrix4::Identity;
};

inline constexpr float SPAGHETTI_LAUNCH_RISE = 20.0f;
inline constexpr float SPAGHETTI_GRAVITY = 60.0f;
// Piece i's length and its centre's offset along x from the spaghetti centre.
float SpaghettiPieceLength(std::int32_t index);
float SpaghettiPieceOffset(std::int32_t index);
// Lays the piece at the centre + its offset, at rest and held by nobody.
void SpaghettiLayPiece(SpaghettiPiece& piece, std::int32_t index, const Vector3& center);
// One step of a flying piece: spin, gravity on the velocity, then the move.
void SpaghettiFlyPiece(SpaghettiPiece& piece, float dt);
