#pragma once

#include "foundation/math/Vector3.h"

#include <cstdint>

class DraggablePosition;
class HudStatistics;
class MiniGame;
class PerspectiveCamera;
class Scene;
class Serializer;

// What the turn-based shooting games (the crossbow and the slingshot) share: the target plane derived
// from three draggable points, the cursor's platform settings, the statistics panel of both sides'
// innings, the scoreboard of a new game and of a scored shot, and the close-up's camera and back buffer.
//
//   TurnShooting::DerivePlane(center, point1, point2, m_normal, m_distance);
//   m_statistics = TurnShooting::CreateStatistics(*this, 5);
//   TurnShooting::ShowShooterScore(*this, m_statistics, shooter, round, inningTotal);
namespace TurnShooting
{
// The minigame manager's platform on which a stick steers the cursor.
inline constexpr std::int32_t STICK_CURSOR_PLATFORM = 2;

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

// The back buffer's size; 1280 x 720 without a device.
void BackBufferSize(std::uint32_t& width, std::uint32_t& height);
// The camera at the scene's camera position, turned by its orientation (degrees: yaw, pitch, roll), with
// one 1/60-s update; nothing without the scene.
void PlaceCamera(PerspectiveCamera& camera, const Scene* scene);

// Clears both players' cursor flags and hides their panels and points.
void HidePlayerPanels(MiniGame& game);
// The statistics panel with both players' names, blank results and slots, hidden, registered with the
// game's HUD (which owns it).
HudStatistics* CreateStatistics(MiniGame& game, std::int32_t slots);
// A new game: both scores 0, both panels' side text "0" shown, the statistics' results and slots blank.
void ResetScores(MiniGame& game, HudStatistics* statistics, std::int32_t slots);
// After the shooter (0 or 1) scored: its statistics row shows the inning total in the slot and its score
// as the result; its panel's side text shows the score.
void ShowShooterScore(MiniGame& game, HudStatistics* statistics, std::int32_t shooter, std::int32_t slot,
                      std::int32_t inningTotal);
} // namespace TurnShooting
