#pragma once

#include "foundation/math/Vector3.h"

#include <cstdint>

class ActionMiniGame;
class DraggablePosition;
class HudStatistics;
class HudToolCount;
class MiniGame;
class PerspectiveCamera;
class Scene;
class Serializer;
class String;

// What the turn-based shooting games (the crossbow and the slingshot) share: their camera scenes, the
// rounds and turns of a game, the target plane derived from three draggable points, the cursor's
// platform settings, the statistics panel of both sides' innings, the scoreboard of a new game and of a
// scored shot, the panels shown, the moderator's lines and the events after them, and the close-up's
// camera and back buffer.
//
//   TurnShooting::DerivePlane(center, point1, point2, m_normal, m_distance);
//   m_statistics = TurnShooting::CreateStatistics(*this, 5, 0, " ");
//   TurnShooting::ShowShooterScore(*this, m_statistics, shooter, round, inningTotal);
//   if (m_rounds.IsGameOver(IsTryout(), ROUNDS)) ...

// Whose turn it is and how far the game is. Each round both sides shoot one inning, the side drawn at
// the start of the game first; the game ends after its rounds (one in the tryout), once a side can no
// longer catch up (decided), or after the tie-break inning.
struct ShootingRounds
{
    static constexpr std::int32_t TRYOUT_ROUNDS = 1;

    // The starting side is drawn and has the turn; no round is played and nothing decided.
    void NewGame();
    // The starting side's turn in the first round.
    bool IsFirstInning() const { return roundsPlayed == 0 && currentPlayer == startingPlayer; }
    // The turn is back with the starting side, or the game is decided.
    bool IsRoundOver() const { return currentPlayer == startingPlayer || decided; }
    bool IsGameOver(bool tryout, std::int32_t rounds) const
    {
        return roundsPlayed == (tryout ? TRYOUT_ROUNDS : rounds) || tieBreak || decided;
    }
    // The second side's first turn of the game shows a human its ready-up (not in the tie-break).
    bool ShowsPlayerReadyUp(bool computer) const
    {
        return roundsPlayed == 0 && currentPlayer != startingPlayer && !computer && !tieBreak;
    }

    std::int32_t startingPlayer = -1;
    std::int32_t currentPlayer = 0;
    std::int32_t roundsPlayed = 0;
    bool decided = false;
    bool tieBreak = false;
};

namespace TurnShooting
{
// The games' camera scenes.
inline constexpr const char* FIRST_PERSON_SCENE = "SCENE_FIRST_PERSON_SHOOTING";
inline constexpr const char* THIRD_PERSON_SCENE = "SCENE_THIRD_PERSON_SHOOTING";
inline constexpr const char* TARGET_SCENE = "SCENE_TARGET";
inline constexpr const char* PLAYER_TURN_SCENE = "SCENE_PLAYER_TURN";
inline constexpr const char* PLAYER_REACTION_SCENE = "SCENE_PLAYER_REACTION";

// The minigame manager's platform on which a stick steers the cursor.
inline constexpr std::int32_t STICK_CURSOR_PLATFORM = 2;

// The player (0 or 1) is the computer.
bool IsComputer(const MiniGame& game, std::int32_t index);
// The event follows the queued lines after MiniGame::EVENT_DELAY.
void QueueEvent(MiniGame& game, const String& event);
// The line that opens a round or an inning (the game's first has its own) about the shooter, then the
// event.
void AnnounceRound(ActionMiniGame& game, const ShootingRounds& rounds, const String& event);
void AnnounceInning(ActionMiniGame& game, const ShootingRounds& rounds, const String& event);
// Shows or hides the tool counter and the statistics panel (either may be missing).
void ShowPanels(HudToolCount* counter, HudStatistics* statistics, bool showCounter, bool showStatistics);

// normal = (point 1 - centre) x (point 2 - centre), (0, 1, 0) when the points do not span a plane,
// normalised; distance = normal . centre.
void DerivePlane(const Vector3& center, const Vector3& point1, const Vector3& point2, Vector3& normal, float& distance);
// Asks each of the three whether it was dragged since the last call (every drag is taken once); true when
// any was.
bool TakeDrags(DraggablePosition& first, DraggablePosition& second, DraggablePosition& third);

// "Sensitivity" with its tool tip; on the console section "MiniGameInfo_ps3" also the stick cursor's
// "Cursor Acceleration", "Cursor Deceleration" and "Max. Cursor Speed".
void SerializeCursor(Serializer& serializer, const char* sectionName, float& sensitivity, float& acceleration,
                     float& deceleration, float& maxSpeed);
// On the manager's platform 2 (a stick steers the cursor) the "game" input mapper takes the dynamics.
void HandOverCursorDynamics(std::int32_t platform, float acceleration, float deceleration, float maxSpeed);

// The back buffer's size. Without a device, or before its context has a size (a program that loads the
// game but draws nothing: the editor's tools, the headless checks), there is no buffer to ask, and a
// zero size would give the close-up a viewport of no pixels; the program's own 1280 x 720 mode stands in.
void BackBufferSize(std::uint32_t& width, std::uint32_t& height);
// The camera at the scene's camera position, turned by its orientation (degrees: yaw, pitch, roll), with
// one 1/60-s update; nothing without the scene.
void PlaceCamera(PerspectiveCamera& camera, const Scene* scene);

// Clears both players' cursor flags and hides their panels and points.
void HidePlayerPanels(MiniGame& game);
// The statistics panel of the kind (HudStatistics::SHOOTING or not) with both players' names, results and
// slots set to the blank text, hidden, registered with the game's HUD (which owns it).
HudStatistics* CreateStatistics(MiniGame& game, std::int32_t slots, std::int32_t kind, const char* blank);
// A new game: both scores 0, both panels' side text "0" shown, the statistics' results and slots " ".
void ResetScores(MiniGame& game, HudStatistics* statistics, std::int32_t slots);
// After the shooter (0 or 1) scored: its statistics row shows the inning total in the slot and its score
// as the result; its panel's side text shows the score.
void ShowShooterScore(MiniGame& game, HudStatistics* statistics, std::int32_t shooter, std::int32_t slot,
                      std::int32_t inningTotal);
} // namespace TurnShooting
