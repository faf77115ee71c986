#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "render/device/ViewPort.h"

#include <cstdint>

class ArmbrustschiessenMiniGameInfo;
class String;

// The shooting arithmetic of the crossbow game, free of the game's state: the weapon sway and kickback
// curves, the cursor response, the aim point and eye, the disc-plane intersection, the computer's hit
// point, the bolt's flight, the ring scoring, the bullet-hole quads, the weapon placement, the close-up
// viewports and which parts of the scene a scene and state draw.
//
// The target disc faces along world x: aim offsets move the aim point in world y (vertical) and world z
// (across the disc); the disc normal points towards the shooter.
//
//   ArmbrustschiessenBolt bolt = ArmbrustschiessenShooting::LaunchBolt(boltMatrix);
//   every frame: if (ArmbrustschiessenShooting::StepBolt(bolt, hitPoint, normal, distance, dt)) ... arrived
//   const std::int32_t points = ArmbrustschiessenShooting::ScoreHit(info, hitPoint);

// One fired bolt: where it is, where it flies and the world matrix it is drawn with.
struct ArmbrustschiessenBolt
{
    Vector3 position;
    Vector3 velocity;
    Matrix4 world;
};

namespace ArmbrustschiessenShooting
{
inline constexpr float BOLT_SPEED = 300.0f;
// The bolt stops this far before the disc (its length).
inline constexpr float BOLT_LENGTH = 2.0f;
// The share of the way to the homing velocity a bolt turns per second.
inline constexpr float STEERING_RATE = 9.0f;
// Bullet holes are quads of this fixed half-size, lifted towards -x off the disc.
inline constexpr float HOLE_HALF_SIZE = 0.15f;
inline constexpr float HOLE_LIFT = 0.01f;
// No kickback runs.
inline constexpr float NO_KICKBACK = -1.0f;
// The cursor's pixel range on the 1280 x 720 reference screen.
inline constexpr float CURSOR_RANGE_X = 1279.0f;
inline constexpr float CURSOR_RANGE_Y = 719.0f;

// (sin(pi sin(2t)), sin(pi sin(1.5t))) of the sway clock t.
Vector2 Sway(float clock);
// 0 without kickback; else with x = phase, x = sin(x pi / 2) four times, then sin(x pi).
float Kickback(float phase);
// The phase after dt at the speed: NO_KICKBACK stays, a phase past 1 ends as NO_KICKBACK.
float AdvanceKickback(float phase, float dt, float speed);
// sign(c) (1 - (1 - |c|)^exponent), sign(0) = 0: c in -1 ... 1.
float CursorResponse(float c, float exponent);
// The aim point: the target centre moved by sway, kickback and the cursor (pixels of the reference
// screen) in world y and z.
Vector3 AimPoint(const ArmbrustschiessenMiniGameInfo& info, const Vector2& cursor, const Vector2& sway, float kickback);
// distance behind the camera position on the line from the aim point through it.
Vector3 EyePosition(const Vector3& cameraPosition, const Vector3& aimPoint, float distance);

// t = (distance - normal . origin) / (normal . direction); false when normal . direction is 0 (within
// 1e-6) or, without allowBehind, when t < 0; else out = origin + t direction.
bool IntersectDiscPlane(const Vector3& normal, float distance, const Vector3& origin, const Vector3& direction,
                        bool allowBehind, Vector3& out);
// Where the ray from the eye through the aim point meets the disc plane; the previous hit point when it
// does not (parallel to the plane, or the plane behind the eye).
Vector3 HumanHitPoint(const ArmbrustschiessenMiniGameInfo& info, const Vector3& eye, const Vector3& aimPoint,
                      const Vector3& previous);
// The disc's across axis normalise(normal x up); world z when the normal is parallel to up.
Vector3 AcrossAxis(const Vector3& normal);
// The half-side of the computer's aiming square: the target radius, times "Accuracy Medium" at
// difficulty 1 and "Accuracy Hard" at 2.
float ComputerAimRadius(const ArmbrustschiessenMiniGameInfo& info, std::int32_t difficulty);
// centre + R r2 u1 + R r1 u2 (u1 the across axis, u2 = normalise(u1 x normal)) for r1, r2 in [-1, 1).
Vector3 ComputerHitPoint(const ArmbrustschiessenMiniGameInfo& info, std::int32_t difficulty, float r1, float r2);

// A bolt leaving the matrix's translation at BOLT_SPEED along its -z axis, drawn with the identity.
ArmbrustschiessenBolt LaunchBolt(const Matrix4& boltMatrix);
// One frame of flight: moves the bolt; once within BOLT_LENGTH of the plane the hit point becomes where
// the bolt's line meets the plane and the bolt stops BOLT_LENGTH before it (true: arrived); then faces
// the bolt along its velocity and turns the velocity towards the hit point.
bool StepBolt(ArmbrustschiessenBolt& bolt, Vector3& hitPoint, const Vector3& normal, float distance, float dt);
// The bolt's world matrix at its position, turned along its velocity.
Matrix4 BoltMatrix(const Vector3& position, const Vector3& velocity);

// 0 to 10 points for a hit: its distance to the centre less "Bullet Hole Radius"; 10 within the bull's
// eye, then nine rings of equal width to "Radius of Target". Without room for rings (the target radius
// not above the bull's eye) only the bull's eye scores.
std::int32_t ScoreHit(const ArmbrustschiessenMiniGameInfo& info, const Vector3& hitPoint);

// The bullet-hole quad's corners, going round the hole.
void HoleCorners(const Vector3& hole, const Vector3& normal, Vector3 (&corners)[4]);

// Weapon placement; each composes its steps in the order they apply to a point.
// The first-person weapon at the camera position of the first-person scene, kicked by the angle.
Matrix4 FirstPersonWeaponMatrix(const Vector3& cameraPosition, float kickAngle);
// The bolt lying on the first-person crossbow (its bone 1's world matrix).
Matrix4 FirstPersonBoltMatrix(const Matrix4& weapon, const Matrix4& boneWorld);
// The bolt lying on the third-person crossbow held by the shooter's character.
Matrix4 ThirdPersonBoltMatrix(const Matrix4& character, const Matrix4& boneWorld);

// The two picture-in-picture viewports of the target close-up, from the back-buffer size in integer
// arithmetic (300 x 300 at left x 104 and right x 874, top 50 on 1280 x 720).
struct CloseUpViewports
{
    ViewPort left;
    ViewPort right;
};
CloseUpViewports MakeCloseUpViewports(std::uint32_t width, std::uint32_t height);

// What the scene pass draws for a scene and a state.
struct DrawFlags
{
    bool characters = false;
    bool firstPersonWeapon = false;
    bool firstPersonBolt = false;
    bool thirdPersonWeapon = false;
    bool thirdPersonBolt = false;
};
DrawFlags FlagsFor(const String& scene, const String& state);
// The close-up is drawn in the two shooting scenes only.
bool ShowsCloseUp(const String& scene);
} // namespace ArmbrustschiessenShooting
