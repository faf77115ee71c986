#pragma once

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "minigames/action/shuffleboard/ShuffleboardPhysics.h"

#include <array>
#include <cstdint>

class RandomGenerator;
class ShuffleboardBoard;
class ShuffleboardMiniGameInfo;

// How one shuffleboard shot is aimed and pushed, without the game around it: the mouse's aim across the
// far dead line, the aim angle, the oscillating power bar, the computer's faults per difficulty, the
// push speed that stops a disc at a point, the free-path test and the computer's choice of target and
// power. Discs 0 to 3 are player 1's, 4 to 7 player 2's.
//
// These are free functions handed the settings, the board, the discs and the disc's radius and mass
// rather than operations of the game, by our rule of small files with one purpose: the game class holds
// the flow of a match, and the shot's arithmetic and the computer's choice, a job of their own, live
// here, where they are tested on a few plain discs without a loaded game.
namespace ShuffleboardShot
{
using Discs = std::array<const Disc*, ShuffleboardPhysics::DISCS>;

constexpr float SCREEN_WIDTH = 1280.0f;
// The head turns at most this far towards the sliding disc.
constexpr float HEAD_TURN_LIMIT = 0.62831855f;
constexpr std::int32_t DISCS_PER_PLAYER = 4;

// ("Board Center".x + "Dead Zone Length"/2, "Board Center".y, "Board Center".z - W (u - 0.5)) with
// u = clamp(cursorX / SCREEN_WIDTH, 0, 1): the left screen edge aims at centre.z + W/2.
Vector3 MouseAimPoint(const ShuffleboardMiniGameInfo& settings, float cursorX);
// The signed angle about world y from world x to the direction from the disc (x, 0, z) to the point:
// acos(d.x), negated when d.z > 0; 0 when the point lies on the disc.
float AimAngle(const Vector2& disc, const Vector3& point);
// (x, z) turned about world y by the angle (a positive angle turns +x towards -z).
Vector2 TurnAboutY(const Vector2& direction, float angle);
// The pushed disc's velocity (x, z): the direction from the disc (x, 0, z) to the aim point, turned about
// world y by the angle, normalised as a whole and times the speed. An aim point above or below the board
// thus slides the disc more slowly, the way the required speed measures the distance to it; an aim point
// on the disc sends it straight down the board.
Vector2 PushVelocity(const Vector2& disc, const Vector3& aimPoint, float angle, float speed);
// power += "Strength Percent Per Second" / 100 x dt x direction, reflected back into [0, 1] at either end
// with the direction flipped.
void AdvancePower(float& power, float& direction, float percentPerSecond, float dt);
// The computer's largest angle error in radians and power error at the difficulty (0 easy .. 2 hard):
// the settings' maxima, half of them, 0.05 of them.
float GetAngleFault(const ShuffleboardMiniGameInfo& settings, std::int32_t difficulty);
float GetStrengthFault(const ShuffleboardMiniGameInfo& settings, std::int32_t difficulty);
// clamp(sqrt(2 a dist), Min, Max) with a = "Friction Coefficient" x m x gravity and dist the distance
// from the disc (x, 0, z) to point + X R: the disc stops one radius beyond the point.
float RequiredSpeed(const ShuffleboardMiniGameInfo& settings, float radius, float mass, const Vector2& disc,
                    const Vector3& point);
// No disc that is shot and active lies closer than 2R to the segment from the disc to the point.
bool IsPathFree(const Discs& discs, const Vector2& from, const Vector3& point, float radius);
// The player's board points: the sum of the board's scores of the player's four discs.
std::int32_t BoardPoints(const ShuffleboardBoard& board, const Discs& discs, std::int32_t player, float radius);
// The opponent's shot, active disc with the highest score (the first on a tie); -1 when none is in play.
std::int32_t FindOpponentBestDisc(const ShuffleboardBoard& board, const Discs& discs, std::int32_t player, float radius);

struct AiShot
{
    Vector3 aimPoint;
    float power = 0.0f;
    // The aim point index taken, or -1 when the computer knocks the opponent's best disc.
    std::int32_t target = -1;
};
// The aim points in their fixed order, shuffled from the generator as the engine shuffles indices: for
// i = 1 to 6, entry i swaps with the entry at GetInt(0, i + 1).
std::array<std::int32_t, 7> ShuffleAimPoints(RandomGenerator& random, bool shuffle);
// The computer's shot with the disc of the player (the computer's side) at the shot counter (0 .. 7 in
// the inning): the seven aim points are tried in their fixed order for the last discs (counter 6 or 7),
// in an order shuffled from the generator otherwise (ShuffleAimPoints); the first with a free path is taken while the
// computer's board points + 10 reach the opponent's, with the speed that stops the disc there. Else it
// aims at the opponent's best disc (the board centre when none is in play) with the speed that reaches
// the middle of the minus-ten zone. Power = (speed - Min) / (Max - Min), 0 when Min equals Max.
AiShot ChooseAiShot(const ShuffleboardMiniGameInfo& settings, const ShuffleboardBoard& board, const Discs& discs,
                    std::int32_t disc, std::int32_t player, std::int32_t shotCounter, float radius, float mass,
                    RandomGenerator& random);
// The angle by which a head facing along the world direction turns towards the disc, seen from the
// character at (x, z): pi/2 - acos(q . e) with q the facing's horizontal part turned a quarter and e the
// direction to the disc, within +-HEAD_TURN_LIMIT. False (no turn) when the facing has no horizontal part
// or the disc lies at the character.
bool HeadTurn(const Vector3& facing, const Vector2& character, const Vector2& disc, float& angle);
} // namespace ShuffleboardShot
