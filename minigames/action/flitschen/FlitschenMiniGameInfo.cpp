/*
 * Passes the slingshot game's tunables through the serializer under their editor names and tips,
 * and keeps the table plane in step with the three draggable points. The constructor ties the
 * points to this object; Serialize handles the values and derives the plane as its last step, and
 * EditorRefresh derives it again after a drag. The cursor values go separately through
 * SerializePlatform.
 */
#include "minigames/action/flitschen/FlitschenMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/String.h"
#include "minigames/action/common/shooting/TurnShooting.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"


FACTORY_REGISTER(MiniGameInfo, FlitschenMiniGameInfo);

namespace
{
constexpr const char* kFlitschenGroup = "Programmer Settings";
constexpr const char* kFlitschenPlaneTip = "Defines the plane of the target table.";
constexpr const char* kFlitschenDifficultyNames[FlitschenMiniGameInfo::DIFFICULTIES] = {"Easy", "Medium", "Hard"};
constexpr std::int32_t kFlitschenAllChances = 100;

void FlitschenPosition(Serializer& serializer, DraggablePosition& position, const char* tip)
{
    SerializerHintToolTip hint{String(tip)};
    // The hint is handed over before the point is read, so that the serializer already has it by
    // then.
    PassHint(serializer, hint, 0);
    position.ReadPosition(serializer);
}
} // namespace

FlitschenMiniGameInfo::FlitschenMiniGameInfo()
{
    m_targetCenter.Init(this, kFlitschenGroup, "Target Center");
    m_tablePoint1.Init(this, kFlitschenGroup, "Point 1 On Disc");
    m_tablePoint2.Init(this, kFlitschenGroup, "Point 2 On Disc");
}

void FlitschenMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    for (std::int32_t difficulty = 0; difficulty < DIFFICULTIES; ++difficulty)
    {
        const char* difficultyName = kFlitschenDifficultyNames[difficulty];
        // Starts again for each difficulty, as the chances have to reach 100 per difficulty. The
        // default Medium row gives 25 + 40 + 20 + 15 = 100; with 20 in the last place it would
        // give 105 and be logged.
        std::int32_t sum = 0;
        for (std::int32_t area = 0; area < AREAS; ++area)
        {
            // Difficulty 1 and area 2 give "AI 2-Point Chance Medium". Changing this format or the
            // difficulty names renames the values passed to the serializer.
            const String name = String::Format("AI %d-Point Chance %s", area, difficultyName);
            const String tip = String::Format(
                "AI's chance of hitting the %d-point area in percent in %s mode. The chances have to add up to 100 percent.",
                area, difficultyName);
            // The range covers one chance on its own. Four chances within it can still add up to
            // as much as 400, hence the check of the sum below.
            SerializerHintRange range(0.0f, static_cast<float>(kFlitschenAllChances));
            PassHint(serializer, range, 0);
            SerializeWithToolTip(serializer, name.GetCString(), chances[difficulty][area], tip.GetCString());
            sum += chances[difficulty][area];
        }
        // Problems with data reach standard error, not only the log; the values stay as read.
        if (sum != kFlitschenAllChances)
            LogDataProblem("FlitschenMiniGameInfo: the %s chances add up to %d, not 100; the rest counts as the 0-point area",
                           difficultyName, sum);
    }
    SerializeWithToolTip(serializer, "Fastest AI Shot", fastestAiShot, "Minimum time between two AI shots");
    SerializeWithToolTip(serializer, "Slowest AI Shot", slowestAiShot, "Maximum time between two AI shots");
    SerializeWithToolTip(serializer, "Sway Factor", swayFactor, "Strength of weapon sway");
    SerializeWithToolTip(serializer, "Sway Speed Factor", swaySpeedFactor, "Speed factor for weapon sway");
    SerializeWithToolTip(serializer, "Cursor Sway Factor", cursorSwayFactor, "How much does cursor movement influence the target position");
    SerializeWithToolTip(serializer, "Camera Distance", cameraDistance,
                         "Distance of the camera to the thumb in first person mode. Must be chosen accordingly to the field of view.");
    SerializeWithToolTip(serializer, "Camera Distance Look Down", cameraDistanceLookDown,
                         "Distance of the camera to the thumb in first person mode when looking down. Must be chosen accordingly "
                         "to the field of view.");

    SerializerHintToolTip groupTip{String("Please do not change unless you know what you are doing!")};
    PassHint(serializer, groupTip, 0);
    // The same group name that the constructor gave the three points, so both uses have to change
    // together.
    serializer.BeginSection(kFlitschenGroup);
    FlitschenPosition(serializer, m_targetCenter, "Center of the target table.");
    FlitschenPosition(serializer, m_tablePoint1, kFlitschenPlaneTip);
    FlitschenPosition(serializer, m_tablePoint2, kFlitschenPlaneTip);
    SerializeWithToolTip(serializer, "Table Width", tableWidth, "Width of the target table");
    SerializeWithToolTip(serializer, "Table Length", tableLength, "Length of the target table");
    SerializeWithToolTip(serializer, "Three Point Area Width", threePointAreaWidth, "Width of the area where you get three points");
    SerializeWithToolTip(serializer, "One Point Area Width", onePointAreaWidth, "Width of the area where you get one point");
    serializer.EndSection();
    // Has to follow the reading of the three points; any earlier and the plane would come from
    // their previous positions.
    UpdateTablePlane();
}

void FlitschenMiniGameInfo::SerializePlatform(Serializer& serializer, const char* sectionName)
{
    TurnShooting::SerializeCursor(serializer, sectionName, sensitivity, cursorAcceleration, cursorDeceleration, maxCursorSpeed);
}

void FlitschenMiniGameInfo::EditorRefresh()
{
    // The game calls this every frame, so it leaves early without a drag; otherwise the settings
    // would be marked changed all the time.
    if (!TurnShooting::TakeDrags(m_targetCenter, m_tablePoint1, m_tablePoint2))
        return;
    UpdateTablePlane();
    SetChanged(true);
}

void FlitschenMiniGameInfo::UpdateTablePlane()
{
    // The order of the points decides which way the normal faces. Centre (0, 1, 0), point 1 (0, 1,
    // 1) and point 2 (1, 1, 0) give the normal (0, 1, 0) and distance 1; with the two points
    // swapped it is (0, -1, 0) and -1.
    TurnShooting::DerivePlane(m_targetCenter.GetPosition(), m_tablePoint1.GetPosition(), m_tablePoint2.GetPosition(),
                              m_tableNormal, m_tablePlaneDistance);
}
