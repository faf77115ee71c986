/*
 * Free functions that a turn-based shooting game calls at set points of its flow, plus the start
 * of its round state. At setup a game builds the statistics panel, passes on the cursor settings
 * and derives the target plane. At each turn it announces the shooter and queues the next event,
 * and after a shot it copies the score to the displays. The functions keep no state of their own:
 * they work on the game, the panel and the ShootingRounds passed in. Players, HUD panels and the
 * statistics panel are tested for null, so a game lacking one skips that part.
 */
#include "minigames/action/common/shooting/TurnShooting.h"

#include "audio/voice/VoiceApparatus.h"
#include "audio/voice/VoiceOverId.h"
#include "data/serialization/Serializer.h"
#include "editor/components/DraggablePosition.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Scalar.h"
#include "foundation/math/Transform.h"
#include "input/InputController.h"
#include "input/mappers/InputMapperGame.h"
#include "minigames/framework/ToolTipValue.h"
#include "minigames/framework/bases/ActionMiniGame.h"
#include "minigames/framework/minigame/MiniGame.h"
#include "minigames/framework/scenes/Scene.h"
#include "render/cameras/PerspectiveCamera.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudStatistics.h"
#include "ui/hud/HudToolCount.h"
#include "world/players/Player.h"

#include <cstring>

// Draws one of two sides and gives it the turn. Because both indices are then equal, IsFirstInning
// holds at once, but so does IsRoundOver, which therefore only means something after the turn has
// passed to the other side. The global random generator must exist before the call.
void ShootingRounds::NewGame()
{
    startingPlayer = g_randomGenerator->GetIndex(2);
    currentPlayer = startingPlayer;
    roundsPlayed = 0;
    decided = false;
}

namespace TurnShooting
{
// A missing player counts as not being the computer, so ShowsPlayerReadyUp treats an empty place
// like a human.
bool IsComputer(const MiniGame& game, std::int32_t index)
{
    const Player* player = game.GetPlayer(index);
    return player != nullptr && player->IsComputer();
}

void QueueEvent(MiniGame& game, const String& event)
{
    game.GetVoiceApparatus().QueueEvent(event, MiniGame::EVENT_DELAY);
}

// The line is started before the event is queued, so that the event comes behind it. The choice
// depends on completed rounds only: whichever side has the turn, ID_FIRST plays until roundsPlayed
// leaves 0.
void AnnounceRound(ActionMiniGame& game, const ShootingRounds& rounds, const String& event)
{
    game.PlayVoiceOver(rounds.roundsPlayed == 0 ? VoiceOverId::ID_FIRST : VoiceOverId::ID_NEXT, rounds.currentPlayer);
    QueueEvent(game, event);
}

// Unlike AnnounceRound, this also looks at the side. If player 1 starts, its inning in round 0
// gets ID_1TURN, while player 0's inning in that same round already gets ID_YOURTURN.
void AnnounceInning(ActionMiniGame& game, const ShootingRounds& rounds, const String& event)
{
    game.PlayVoiceOver(rounds.IsFirstInning() ? VoiceOverId::ID_1TURN : VoiceOverId::ID_YOURTURN, rounds.currentPlayer);
    QueueEvent(game, event);
}

void ShowPanels(HudToolCount* counter, HudStatistics* statistics, bool showCounter, bool showStatistics)
{
    if (counter != nullptr)
        counter->SetVisible(showCounter);
    if (statistics != nullptr)
        statistics->SetVisible(showStatistics);
}

// The order of the two points decides which way the normal faces; swapping them negates both
// normal and distance. With centre (0, 0, 5) and points (1, 0, 5) and (0, 1, 5), the cross product
// is (0, 0, 1) and the distance 5.
void DerivePlane(const Vector3& center, const Vector3& point1, const Vector3& point2, Vector3& normal, float& distance)
{
    normal = (point1 - center).Cross(point2 - center);
    // Collinear or coinciding points give a zero cross product, which has no direction to
    // normalise. The test is for exactly zero, so nearly collinear points still use their own tiny
    // cross product.
    if (normal.Length() == 0.0f)
        normal = Vector3(0.0f, 1.0f, 0.0f);
    normal.Normalize();
    distance = normal.Dot(center);
}

bool TakeDrags(DraggablePosition& first, DraggablePosition& second, DraggablePosition& third)
{
    // All three calls are made before the results are combined. Written directly into the ||
    // expression, the first true result would skip the others, and their pending changes would be
    // reported again on the next call.
    const bool firstMoved = first.TakeChanged();
    const bool secondMoved = second.TakeChanged();
    const bool thirdMoved = third.TakeChanged();
    return firstMoved || secondMoved || thirdMoved;
}

void SerializeCursor(Serializer& serializer, const char* sectionName, float& sensitivity, float& acceleration,
                     float& deceleration, float& maxSpeed)
{
    SerializeWithToolTip(serializer, "Sensitivity", sensitivity,
                         "Sensitivity of the cursor. A value > 1 makes the cursor more sensitive in the middle of the screen. "
                         "A value < 1 makes the cursor more accurate in the middle of the screen. A sensitivity of 1 leaves the "
                         "cursor coordinates untouched (linear movement).");
    // The null test has to come first, since strcmp must not be given a null pointer. For another
    // section the three stick values are left as the caller set them.
    if (sectionName == nullptr || std::strcmp(sectionName, "MiniGameInfo_ps3") != 0)
        return;
    SerializeWithToolTip(serializer, "Cursor Acceleration", acceleration, "Cursor acceleration");
    SerializeWithToolTip(serializer, "Cursor Deceleration", deceleration, "Cursor deceleration");
    SerializeWithToolTip(serializer, "Max. Cursor Speed", maxSpeed, "Maximum cursor speed");
}

void HandOverCursorDynamics(std::int32_t platform, float acceleration, float deceleration, float maxSpeed)
{
    if (platform != STICK_CURSOR_PLATFORM)
        return;
    InputController* input = InputController::GetInstance();
    // Without an input controller, or when the mapper found is missing or of another type, the
    // pointer is null and the settings are dropped silently.
    if (auto* mapper = input != nullptr ? dynamic_cast<InputMapperGame*>(input->FindMapper("game")) : nullptr)
        mapper->SetCursorDynamics(acceleration, deceleration, maxSpeed);
}

void BackBufferSize(std::uint32_t& width, std::uint32_t& height)
{
    // The fallback is written first, so both outputs hold a value on every path; a context with a
    // positive width then replaces the two together.
    width = 1280;
    height = 720;
    const RenderDevice* device = RenderDevice::GetInstance();
    if (device != nullptr && device->GetContext() != nullptr && device->GetContext()->GetWidth() > 0)
    {
        width = static_cast<std::uint32_t>(device->GetContext()->GetWidth());
        height = static_cast<std::uint32_t>(device->GetContext()->GetHeight());
    }
}

void PlaceCamera(PerspectiveCamera& camera, const Scene* scene)
{
    if (scene == nullptr)
        return;
    // The scene stores degrees while the quaternion is built from radians, so 90 becomes about
    // 1.571.
    const Vector3 angles = scene->GetCameraOrientation(false) * (Pi / 180.0f);
    Transform& transform = camera.GetTransform();
    transform.SetPosition(scene->GetCameraPosition(false));
    transform.SetRotation(Quaternion::FromEulerAnglesYXZ(angles.x, angles.y, angles.z));
    // The update comes after position and rotation are set, so that it works from the new
    // transform.
    camera.Update(1.0f / 60.0f);
}

void HidePlayerPanels(MiniGame& game)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (Player* player = game.GetPlayer(index))
            player->SetCursorType(0);
        if (HudPlayer* panel = game.GetHudPlayer(index))
        {
            panel->SetPointsVisible(false);
            panel->SetVisible(false);
        }
    }
}

namespace
{
void ClearStatistics(HudStatistics* statistics, std::int32_t slots, const char* blank)
{
    if (statistics == nullptr)
        return;
    statistics->SetFirstResult(blank);
    statistics->SetSecondResult(blank);
    // The slot count must not be negative: converted to unsigned, -1 would become 4294967295 and
    // the loop would run on far beyond the panel.
    for (std::uint32_t slot = 0; slot < static_cast<std::uint32_t>(slots); ++slot)
    {
        statistics->SetFirstValues(slot, blank);
        statistics->SetSecondValues(slot, blank);
    }
}
} // namespace

// The returned pointer is borrowed, as the HUD owns the panel once it is added; the caller may
// keep it for later updates but must not delete it. A missing player leaves its name unset.
HudStatistics* CreateStatistics(MiniGame& game, std::int32_t slots, std::int32_t kind, const char* blank)
{
    auto* statistics = new HudStatistics(kind);
    statistics->SetSlotCount(slots);
    if (const Player* first = game.GetPlayer(0))
        statistics->SetFirstName(first->GetName());
    if (const Player* second = game.GetPlayer(1))
        statistics->SetSecondName(second->GetName());
    ClearStatistics(statistics, slots, blank);
    statistics->SetVisible(false);
    game.AddHudElement(statistics);
    return statistics;
}

void ResetScores(MiniGame& game, HudStatistics* statistics, std::int32_t slots)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (Player* player = game.GetPlayer(index))
            player->SetPoints(0);
        if (HudPlayer* panel = game.GetHudPlayer(index))
        {
            panel->SetSideText("0");
            panel->SetSideTextVisible(true);
        }
    }
    // A reset blanks with a single space, whatever blank text the panel was created with.
    ClearStatistics(statistics, slots, " ");
}

// The total score is read from the player, so the points of the shot must be added before this
// call; only the inning total is passed in. For shooter 1, slot 2, an inning total of 7 and 19
// points, the second row shows 7 in slot 2, and 19 appears as result and side text.
void ShowShooterScore(MiniGame& game, HudStatistics* statistics, std::int32_t shooter, std::int32_t slot,
                      std::int32_t inningTotal)
{
    const Player* player = game.GetPlayer(shooter);
    if (player == nullptr)
        return;
    const Text score(player->GetPoints());
    if (statistics != nullptr)
    {
        const auto at = static_cast<std::uint32_t>(slot);
        if (shooter == 0)
        {
            statistics->SetFirstValues(at, Text(inningTotal));
            statistics->SetFirstResult(score);
        }
        else
        {
            statistics->SetSecondValues(at, Text(inningTotal));
            statistics->SetSecondResult(score);
        }
    }
    if (HudPlayer* panel = game.GetHudPlayer(shooter))
        panel->SetSideText(score);
}
} // namespace TurnShooting
