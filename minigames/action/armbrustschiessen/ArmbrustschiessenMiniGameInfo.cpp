/*
 * Reads and writes the crossbow game's tuning values through a serializer and keeps the target
 * disc's plane in step with three draggable points. The plane's normal and distance are not
 * serialized but derived, so both Serialize and EditorRefresh finish their work on the points with
 * UpdateDiscPlane. Any new code that moves a point has to do the same, or hits would be tested
 * against the old plane. Values that depend on the platform go through SerializePlatform, apart
 * from the rest.
 */
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "minigames/action/common/shooting/TurnShooting.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"


FACTORY_REGISTER(MiniGameInfo, ArmbrustschiessenMiniGameInfo);

namespace
{
constexpr const char* kArmbrustGroup = "Programmer Settings";
constexpr const char* kArmbrustDiscPlaneTip = "Defines the disc plane of the target disc.";

// The hint has to be passed before the position is read, because it describes the value that
// follows; it is a local that lives until the read is done.
void ArmbrustPosition(Serializer& serializer, DraggablePosition& position, const char* tip)
{
    SerializerHintToolTip hint{String(tip)};
    PassHint(serializer, hint, 0);
    position.ReadPosition(serializer);
}
} // namespace

ArmbrustschiessenMiniGameInfo::ArmbrustschiessenMiniGameInfo()
{
    // The points are registered under the same group name that Serialize opens as a section, so
    // both uses share one constant.
    m_targetCenter.Init(this, kArmbrustGroup, "Target Center");
    m_discPoint1.Init(this, kArmbrustGroup, "Point 1 On Disc");
    m_discPoint2.Init(this, kArmbrustGroup, "Point 2 On Disc");
}

void ArmbrustschiessenMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    SerializeWithToolTip(serializer, "Accuracy Medium", accuracyMedium,
                         "A value of 0.5 means that the AI will hit into the inner 50% of the target. The accuracy in easy mode is always 100%");
    SerializeWithToolTip(serializer, "Accuracy Hard", accuracyHard,
                         "A value of 0.25 means that the AI will hit into the inner 25% of the target. The accuracy in easy mode is always 100%");
    SerializeWithToolTip(serializer, "Fastest AI Shot", fastestAiShot, "Minimum time between two AI shots");
    SerializeWithToolTip(serializer, "Slowest AI Shot", slowestAiShot, "Maximum time between two AI shots");
    SerializeWithToolTip(serializer, "Sway Factor", swayFactor, "Strength of weapon sway");
    SerializeWithToolTip(serializer, "Kickback Factor Camera", kickbackFactorCamera, "How much kickback do you want on the camera");
    SerializeWithToolTip(serializer, "Kickback Factor Weapon", kickbackFactorWeapon, "How much kickback do you want on the weapon");
    SerializeWithToolTip(serializer, "Kickback Speed", kickbackSpeed, "Speed of the kickback animation");
    SerializeWithToolTip(serializer, "Camera Distance", cameraDistance,
                         "Distance of the camera to the rotating point in first person mode (just for visuals)");
    SerializeWithToolTip(serializer, "Sway Speed Factor", swaySpeedFactor, "Speed factor for weapon sway");
    SerializeWithToolTip(serializer, "Cursor Sway Factor", cursorSwayFactor, "How much does cursor movement influence the target position");

    SerializerHintToolTip groupTip{String("Please do not change unless you know what you are doing!")};
    // Passed ahead of BeginSection, so that the warning belongs to the whole section and not to
    // the first point in it.
    PassHint(serializer, groupTip, 0);
    serializer.BeginSection(kArmbrustGroup);
    ArmbrustPosition(serializer, m_targetCenter, "Center of the target disc.");
    ArmbrustPosition(serializer, m_discPoint1, kArmbrustDiscPlaneTip);
    ArmbrustPosition(serializer, m_discPoint2, kArmbrustDiscPlaneTip);
    SerializeWithToolTip(serializer, "Radius of Target", radiusOfTarget, "Radius of the outermost ring.");
    SerializeWithToolTip(serializer, "Inner Bull's Eye Radius", innerBullsEyeRadius, "Radius of the 10-points circle.");
    SerializeWithToolTip(serializer, "Bullet Hole Radius", bulletHoleRadius,
                         "Radius of a bullet hole (will be subtracted from the center distance when calculating points).");
    serializer.EndSection();
    // Must come after the three points have been read; run earlier, it would derive the plane from
    // their previous positions.
    UpdateDiscPlane();
}

void ArmbrustschiessenMiniGameInfo::SerializePlatform(Serializer& serializer, const char* sectionName)
{
    // Stored in degrees; the game converts it to radians when it enters the first-person scene.
    SerializeWithToolTip(serializer, "First Person Field Of View", firstPersonFieldOfView,
                         "Platform settable value for field of view in first person view");
    TurnShooting::SerializeCursor(serializer, sectionName, sensitivity, cursorAcceleration, cursorDeceleration, maxCursorSpeed);
}

void ArmbrustschiessenMiniGameInfo::EditorRefresh()
{
    // The game calls this every frame, so the usual case is that no point was dragged, and it
    // returns without recomputing the plane or marking the settings as changed.
    if (!TurnShooting::TakeDrags(m_targetCenter, m_discPoint1, m_discPoint2))
        return;
    UpdateDiscPlane();
    SetChanged(true);
}

void ArmbrustschiessenMiniGameInfo::UpdateDiscPlane()
{
    // The three points must not lie on one line, since they would then fix no single plane. For
    // example, (0, 0, 5), (1, 0, 5) and (0, 1, 5) describe the plane z = 5, whose normal runs
    // along the z axis.
    TurnShooting::DerivePlane(m_targetCenter.GetPosition(), m_discPoint1.GetPosition(), m_discPoint2.GetPosition(),
                              m_discNormal, m_discPlaneDistance);
}
