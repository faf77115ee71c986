/*
 * Computes a crossbow shot from plain values: everything needed comes in as arguments, and no
 * state is kept between calls. For a person, the cursor, sway and kickback give an aim point, the
 * eye is set behind the camera on the same line, and the ray through both is cut with the disc
 * plane; for the computer, two random numbers pick a point around the target centre. LaunchBolt
 * then starts a bolt, StepBolt must run once per frame until it reports arrival, and ScoreHit
 * rates the hit point that StepBolt may have corrected. The remaining functions place weapons and
 * bolts, build bullet-hole quads and choose what a scene shows.
 */
#include "minigames/action/armbrustschiessen/ArmbrustschiessenShooting.h"

#include "foundation/math/Quaternion.h"
#include "foundation/math/Scalar.h"
#include "foundation/text/String.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"
#include "minigames/action/common/shooting/TurnShooting.h"

#include <cmath>

namespace
{
const Vector3 kShootingUp(0.0f, 1.0f, 0.0f);
const Vector3 kShootingAxisX(1.0f, 0.0f, 0.0f);
const Vector3 kShootingAxisY(0.0f, 1.0f, 0.0f);
// A cross product shorter than this leaves the normal parallel to up.
constexpr float kShootingParallel = 1e-6f;
// The first-person weapon's pivot of the kick and its resting tilt.
const Vector3 kShootingKickPivot(0.0f, 1.5f, -4.5f);
constexpr float kShootingWeaponTilt = 0.03f;
const Vector3 kShootingFirstPersonBoltOffset(0.0f, 0.0f, 2.3f);
const Vector3 kShootingThirdPersonBoltOffset(0.0f, 0.8f, -3.5f);

Vector3 ShootingNormalised(Vector3 v)
{
    v.Normalize();
    return v;
}

bool ShootingIs(const String& name, const char* text)
{
    return name == String(text);
}
} // namespace

namespace ArmbrustschiessenShooting
{
// The inner sine swings between -1 and 1, so the outer one passes through several half waves per
// swing and the result stays within -1 and 1. The two rates differ, so the path repeats only after
// a clock span of 4 pi.
Vector2 Sway(float clock)
{
    return Vector2(std::sin(Pi * std::sin(2.0f * clock)), std::sin(Pi * std::sin(1.5f * clock)));
}

float Kickback(float phase)
{
    if (phase == NO_KICKBACK)
        return 0.0f;
    // Each pass pushes the phase towards 1, which makes the kick sudden and the return slow: the
    // final sine peaks where x is 0.5, already near phase 0.09, and is back at about 0 at phase 1.
    float x = phase;
    for (std::int32_t i = 0; i < 4; ++i)
        x = std::sin(x * HalfPi);
    return std::sin(x * Pi);
}

float AdvanceKickback(float phase, float dt, float speed)
{
    if (phase == NO_KICKBACK)
        return phase;
    phase += dt * speed;
    // A phase of exactly 1 still counts as running. From 0.98, a dt of 0.03 at speed 1 gives 1.01,
    // which ends the kick.
    return phase > 1.0f ? NO_KICKBACK : phase;
}

float CursorResponse(float c, float exponent)
{
    if (c == 0.0f)
        return 0.0f;
    // With exponent 2, c = 0.5 gives 1 - 0.25 = 0.75 and c = -0.5 gives -0.75: the aim moves
    // fastest around the screen's centre and slows towards the edges. Beyond 1 in size, the base
    // of the power would be negative.
    const float shaped = 1.0f - std::pow(1.0f - std::fabs(c), exponent);
    return c < 0.0f ? -shaped : shaped;
}

Vector3 AimPoint(const ArmbrustschiessenMiniGameInfo& info, const Vector2& cursor, const Vector2& sway, float kickback)
{
    // Maps pixels 0 to 1279 onto -1 to 1, with 639.5 as the centre. At the default factor 5, the
    // right edge moves the aim point by -5 in z and the bottom edge by -5 in y.
    const float cx = CursorResponse(cursor.x * 2.0f / CURSOR_RANGE_X - 1.0f, info.sensitivity);
    const float cy = CursorResponse(cursor.y * 2.0f / CURSOR_RANGE_Y - 1.0f, info.sensitivity);
    Vector3 aim = info.GetTargetCenterPosition();
    aim.y += sway.y * info.swayFactor.y - kickback * info.kickbackFactorCamera - cy * info.cursorSwayFactor.y;
    aim.z += sway.x * info.swayFactor.x - cx * info.cursorSwayFactor.x;
    return aim;
}

Vector3 EyePosition(const Vector3& cameraPosition, const Vector3& aimPoint, float distance)
{
    // Eye, camera position and aim point lie on one line, so pulling the eye back does not change
    // where the ray through the aim point lands.
    return cameraPosition - ShootingNormalised(aimPoint - cameraPosition) * distance;
}

bool IntersectDiscPlane(const Vector3& normal, float distance, const Vector3& origin, const Vector3& direction,
                        bool allowBehind, Vector3& out)
{
    const float along = normal.Dot(direction);
    if (FloatEquals(along, 0.0f))
        return false;
    // The direction need not have unit length, as t counts in multiples of it: normal (-1, 0, 0),
    // distance -10, origin 0 and direction (5, 0, 0) give t = -10 / -5 = 2 and a hit at x = 10. On
    // a false return out is left untouched, which HumanHitPoint and StepBolt rely on.
    const float t = (distance - normal.Dot(origin)) / along;
    if (t < 0.0f && !allowBehind)
        return false;
    out = origin + direction * t;
    return true;
}

Vector3 HumanHitPoint(const ArmbrustschiessenMiniGameInfo& info, const Vector3& eye, const Vector3& aimPoint,
                      const Vector3& previous)
{
    Vector3 hit = previous;
    IntersectDiscPlane(info.GetDiscNormal(), info.GetDiscPlaneDistance(), eye, aimPoint - eye, false, hit);
    return hit;
}

Vector3 AcrossAxis(const Vector3& normal)
{
    const Vector3 across = normal.Cross(kShootingUp);
    // A normal along up has no across direction of its own: world z stands in, so that the bolt's path
    // and the hole's corners stay finite.
    if (across.Length() <= kShootingParallel)
        return Vector3(0.0f, 0.0f, 1.0f);
    return ShootingNormalised(across);
}

float ComputerAimRadius(const ArmbrustschiessenMiniGameInfo& info, std::int32_t difficulty)
{
    switch (difficulty)
    {
    case 1:
        return info.radiusOfTarget * info.accuracyMedium;
    case 2:
        return info.radiusOfTarget * info.accuracyHard;
    default:
        return info.radiusOfTarget;
    }
}

Vector3 ComputerHitPoint(const ArmbrustschiessenMiniGameInfo& info, std::int32_t difficulty, float r1, float r2)
{
    const Vector3& normal = info.GetDiscNormal();
    const Vector3 u1 = AcrossAxis(normal);
    const Vector3 u2 = ShootingNormalised(u1.Cross(normal));
    const float radius = ComputerAimRadius(info, difficulty);
    // The offsets span a square, not a circle, so its corners lie farther out than the radius.
    // With the default radius 2 at full size a corner is about 2.83 from the centre, which misses;
    // at difficulty 1 the half-side is 0.8 and a corner only about 1.13 away.
    return info.GetTargetCenterPosition() + u1 * (radius * r2) + u2 * (radius * r1);
}

ArmbrustschiessenBolt LaunchBolt(const Matrix4& boltMatrix)
{
    ArmbrustschiessenBolt bolt;
    bolt.position = boltMatrix.GetTranslation();
    bolt.velocity = ShootingNormalised(-boltMatrix.GetColumn(2)) * BOLT_SPEED;
    return bolt;
}

bool StepBolt(ArmbrustschiessenBolt& bolt, Vector3& hitPoint, const Vector3& normal, float distance, float dt)
{
    bolt.position += bolt.velocity * dt;
    bool arrived = false;
    // The normal points to the shooter, so this signed distance shrinks as the bolt approaches and
    // turns negative behind the disc.
    if (normal.Dot(bolt.position) - distance <= BOLT_LENGTH)
    {
        // One frame can carry the bolt past the plane (300 * 1/60 = 5 units against a length of
        // 2), so a crossing behind it must be accepted. The hit point is overwritten with where
        // the bolt really goes, and that is what gets scored.
        IntersectDiscPlane(normal, distance, bolt.position, bolt.velocity, true, hitPoint);
        bolt.position = hitPoint - ShootingNormalised(bolt.velocity) * BOLT_LENGTH;
        arrived = true;
    }
    bolt.world = BoltMatrix(bolt.position, bolt.velocity);
    const Vector3 homing = ShootingNormalised(hitPoint - bolt.position) * BOLT_SPEED;
    // At a dt of 1/60 the velocity moves 0.15 of the way to the homing velocity. The matrix above
    // was built before this, so the turn shows from the next frame on.
    bolt.velocity = bolt.velocity + (homing - bolt.velocity) * (STEERING_RATE * dt);
    return arrived;
}

Matrix4 BoltMatrix(const Vector3& position, const Vector3& velocity)
{
    // A velocity along +x gives yaw -pi/2, which turns the model's -z towards +x. Pitch is
    // measured against x alone, so the formula relies on flight that runs mainly along +x.
    const float yaw = -std::atan2(velocity.z, velocity.x) - HalfPi;
    const float pitch = std::atan2(velocity.y, velocity.x);
    return Matrix4::Translation(position) * Matrix4::Rotation(Quaternion::FromEulerAnglesYXZ(yaw, pitch, 0.0f));
}

std::int32_t ScoreHit(const ArmbrustschiessenMiniGameInfo& info, const Vector3& hitPoint)
{
    float d = (hitPoint - info.GetTargetCenterPosition()).Length() - info.bulletHoleRadius;
    if (d < 0.0f)
        d = 0.0f;
    if (d <= info.innerBullsEyeRadius)
        return 10;
    const float ringSpan = info.radiusOfTarget - info.innerBullsEyeRadius;
    // A settings file may give a target no wider than its bull's eye. Dividing by a zero span would turn
    // an infinity into an integer (undefined), and a negative span would flip the sign and award more
    // than the bull's eye for a wide miss; such a target has no rings, so beyond the bull's eye nothing
    // scores.
    if (ringSpan <= 0.0f)
        return 0;
    // With the defaults, a hit 1.0 from the centre has d = 0.85, and 9 * 0.75 / 1.9 = 3.55 is cut
    // to 3, giving 6 points. At d = 2.0 the result is 0, and farther out it goes negative, hence
    // the clamp.
    const auto points = 9 - static_cast<std::int32_t>(9.0f * (d - info.innerBullsEyeRadius) / ringSpan);
    return points < 0 ? 0 : points;
}

void HoleCorners(const Vector3& hole, const Vector3& normal, Vector3 (&corners)[4])
{
    // The lift keeps the quad from lying in the disc's own surface. It runs along world -x rather
    // than along the normal, so it depends on the disc facing that way.
    const Vector3 centre = hole - Vector3(HOLE_LIFT, 0.0f, 0.0f);
    const Vector3 across = AcrossAxis(normal);
    const Vector3 p = across * HOLE_HALF_SIZE;
    const Vector3 q = ShootingNormalised(across.Cross(normal)) * HOLE_HALF_SIZE;
    corners[0] = centre - p - q;
    corners[1] = centre + p - q;
    corners[2] = centre + p + q;
    corners[3] = centre - p + q;
}

Matrix4 FirstPersonWeaponMatrix(const Vector3& cameraPosition, float kickAngle)
{
    // The kick rotation stands between two opposite pivot shifts, so the weapon swings about a
    // pivot instead of its origin. At angle 0 the shifts cancel, leaving tilt, turn and camera
    // position.
    return Matrix4::Translation(cameraPosition) * Matrix4::RotationAxis(kShootingAxisY, -HalfPi) *
           Matrix4::RotationAxis(kShootingAxisX, kShootingWeaponTilt) * Matrix4::Translation(-kShootingKickPivot) *
           Matrix4::RotationAxis(kShootingAxisX, kickAngle) * Matrix4::Translation(kShootingKickPivot);
}

Matrix4 FirstPersonBoltMatrix(const Matrix4& weapon, const Matrix4& boneWorld)
{
    return weapon * boneWorld * Matrix4::Translation(kShootingFirstPersonBoltOffset);
}

Matrix4 ThirdPersonBoltMatrix(const Matrix4& character, const Matrix4& boneWorld)
{
    return character * boneWorld * Matrix4::Translation(kShootingThirdPersonBoltOffset);
}

CloseUpViewports MakeCloseUpViewports(std::uint32_t width, std::uint32_t height)
{
    // Multiplying before dividing keeps the integer fraction from becoming 0, and doubling last
    // makes each value even: 1280 * 105 / 2560 is cut to 52 and gives 104. Width and height scale
    // separately, so the picture is square only on a 16:9 buffer.
    const std::uint32_t size = (width * 300 / 2560) * 2;
    const std::uint32_t high = (height * 300 / 1440) * 2;
    const std::uint32_t top = (height * 50 / 1440) * 2;
    return CloseUpViewports{ViewPort((width * 105 / 2560) * 2, top, size, high),
                            ViewPort((width * 875 / 2560) * 2, top, size, high)};
}

DrawFlags FlagsFor(const String& scene, const String& state)
{
    const bool firstPerson = ShootingIs(scene, TurnShooting::FIRST_PERSON_SCENE);
    const bool thirdPerson = ShootingIs(scene, TurnShooting::THIRD_PERSON_SCENE);
    // Only in these two states does a bolt lie on the weapon. From SHOT FIRED on, the fired bolt
    // is drawn from the game's bolt list, and a loaded one as well would show it twice.
    const bool loaded = ShootingIs(state, "NEW BOLT") || ShootingIs(state, "LIFT WEAPON");
    DrawFlags flags;
    flags.characters = !firstPerson && !ShootingIs(scene, TurnShooting::TARGET_SCENE);
    flags.firstPersonWeapon = firstPerson;
    flags.firstPersonBolt = firstPerson && loaded;
    flags.thirdPersonWeapon = thirdPerson || ShootingIs(scene, TurnShooting::PLAYER_REACTION_SCENE) ||
                              ShootingIs(scene, TurnShooting::PLAYER_TURN_SCENE);
    flags.thirdPersonBolt = thirdPerson && loaded;
    return flags;
}

bool ShowsCloseUp(const String& scene)
{
    return ShootingIs(scene, TurnShooting::FIRST_PERSON_SCENE) || ShootingIs(scene, TurnShooting::THIRD_PERSON_SCENE);
}
} // namespace ArmbrustschiessenShooting
