// The candle game's view: the camera scenes shifted along the bench, the look-at camera of the lighting
// close-ups, the first-person match on the pointer, the computer's reach or the HUD flame, the match
// flame on the match prop, which props show in a turn, and the burning match's shader.
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGame.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/math/Transform.h"
#include "input/InputController.h"
#include "minigames/action/kerzenanzuenden/Flame.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGameInfo.h"
#include "minigames/framework/scenes/Scene.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/materials/MaterialRegistry.h"
#include "ui/hud/HudCandle.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <cmath>
#include <string>

namespace
{
constexpr const char* kKerzenCloseUpScene = "SCENE_LIGHTING_CLOSEUP";
constexpr const char* kKerzenTamoScene = "SCENE_TAMO_LIGHTING";
constexpr const char* kKerzenLightingScene = "SCENE_LIGHTING";

// A zero-length vector comes back as zero instead of dividing by zero, so a camera that sits
// exactly on its target is left where it is by the callers below.
Vector3 KerzenNormalized(const Vector3& value)
{
    const float length = std::sqrt(value.x * value.x + value.y * value.y + value.z * value.z);
    return length > 0.0f ? value * (1.0f / length) : Vector3(0.0f, 0.0f, 0.0f);
}

// The model file's name without folder and extension.
std::string KerzenModelName(const String& path)
{
    std::string name(path.GetCString());
    const std::size_t slash = name.find_last_of("/\\");
    // The folder goes first, so the later search for a dot can't stop at one in a folder name.
    // Only the last extension is cut: "a.b/match.x.y" becomes "match.x".
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}
} // namespace

// Takes back the old shift, works out the new one, applies it to the named scene and then shows
// that scene. A name that finds no scene gets no shift but is still passed to ShowScene.
void KerzenAnzuendenMiniGame::SetCameraScene(const String& name, bool shiftPlacement, bool shiftCamera, bool keepLast)
{
    Scene* named = GetScene(name);
    // A scene that supports first person uses slot 0 whoever's turn it is; other scenes use the
    // current player's slot.
    const std::int32_t slot = named != nullptr && named->SupportsFirstPerson() ? 0 : m_currentPlayer;
    // Undoing comes before Apply below; otherwise showing the same scene for the next candle would
    // add the new shift on top of the old one.
    m_sceneShift.Undo(GetCurrentScene(), slot);
    std::uint32_t lit = 0;
    // This counts the candles that are visible now, which is a separate figure from m_candlesLit
    // used by the look-at camera.
    for (const Candle* candle : m_props.GetCandles())
        lit += candle->visible ? 1u : 0u;
    const std::string current(GetCurrentSceneName().GetCString());
    const float shift = KerzenSceneShift::GetShift(name.GetCString(), current, m_candleJustLit, keepLast, lit,
                                                   m_settings->characterMoveDistance);
    // On the computer's turn the camera shift is suppressed even if the caller asked for it, while
    // the placement shift still follows shiftPlacement.
    if (named != nullptr)
        m_sceneShift.Apply(*named, slot, shift, shiftPlacement, shiftCamera && !IsComputer(m_currentPlayer));
    // When this scene is already showing, it is not shown again: the character is moved straight
    // to the placement, which has to be read after Apply so that it includes the new shift.
    if (current == kKerzenTamoScene && name == String(kKerzenTamoScene))
    {
        Character* character = CurrentCharacter();
        if (character != nullptr && named != nullptr)
            character->GetTransform().SetPosition(named->GetPlacementPosition(slot));
        return;
    }
    // Forced: the shift just applied moved the named scene's placement and camera, and a scene that is
    // already current (the next candle of the same shot) takes them only when it is applied again.
    ShowScene(name, true);
}

Vector3 KerzenAnzuendenMiniGame::NextFlamePosition() const
{
    const Candle* candle = GetNextCandle();
    return candle != nullptr ? candle->position + candle->offset : Vector3(0.0f, 0.0f, 0.0f);
}

// Starts from the scene's own camera position on each call and adds an offset for the candles
// already lit, so nothing accumulates between frames. Scenes other than the three named keep their
// camera position and simply look at the next flame. It stops once all candles are lit, as no next
// flame is left to aim at.
void KerzenAnzuendenMiniGame::UpdateLookAtCamera(float dt)
{
    const Scene* scene = GetCurrentScene();
    if (m_candlesLit >= static_cast<std::uint32_t>(CANDLE_COUNT) || scene == nullptr)
        return;
    Vector3 target = NextFlamePosition();
    Vector3 camera = scene->GetCameraPosition(false);
    const String& name = GetCurrentSceneName();
    const float lit = static_cast<float>(m_candlesLit);
    if (name == String(kKerzenCloseUpScene) || name == String(kKerzenTamoScene))
    {
        // The sideways step must come before the direction is taken, so that the pull back runs
        // along the final line of sight. With two candles lit, the camera moves two steps in x and
        // then backs off by cameraDistance.
        camera.x += lit * m_settings->characterMoveDistance;
        camera -= KerzenNormalized(target - camera) * m_settings->cameraDistance;
    }
    else if (name == String(kKerzenLightingScene))
    {
        // This shot stays one step behind the close-ups: with three candles lit the camera moves
        // two steps, and with none lit it moves one step the other way. The target is half a step
        // short of the next flame in x, and the camera backs off by one unit.
        camera.x += (lit - 1.0f) * m_settings->characterMoveDistance;
        target.x -= 0.5f * m_settings->characterMoveDistance;
        camera -= KerzenNormalized(target - camera);
    }
    m_lookAt.SetEye(camera);
    m_lookAt.SetTarget(target);
    m_lookAt.Update(dt);
}

// Shared end of FollowCursor and FollowHudFlame: both reduce their input to a point, and this puts
// the flame bone on that point plus the reach.
void KerzenAnzuendenMiniGame::MoveFirstPersonMatch(const Vector3& point, const Vector3& reach, float dt)
{
    const Vector3 flame = m_props.FirstPersonFlameBonePosition(m_currentPlayer);
    // The translation is the goal minus the bone's position. With the bone at x 2, the point at 5
    // and a reach of 1, it is 4, which carries the bone to 6. It is set before the flame is
    // checked, so the match follows even without a flame.
    m_firstPersonMatchOffset = Matrix4::Translation(point - flame + reach);
    Vector3 tip = point + reach;
    tip.y += m_settings->matchFlameOffsetY;
    if (m_props.GetFirstPersonFlame() == nullptr)
        return;
    // The old position must be saved before it is overwritten, or the flame would show no movement
    // between frames.
    m_props.GetFirstPersonFlame()->previousPosition = m_props.GetFirstPersonFlame()->position;
    m_props.GetFirstPersonFlame()->position = tip;
    m_props.GetFirstPersonFlame()->Update(dt);
}

void KerzenAnzuendenMiniGame::FollowCursor(float dt)
{
    const Scene* closeUp = GetScene(kKerzenCloseUpScene);
    const Vector3 camera = closeUp != nullptr ? closeUp->GetCameraPosition(false) : Vector3(0.0f, 0.0f, 0.0f);
    const bool computer = IsComputer(m_currentPlayer);
    // The cursor held by m_reach is the computer's, and also the fallback when a human turn has no
    // player or input controller.
    float x = m_reach.GetCursor().x;
    float y = m_reach.GetCursor().y;
    const Player* player = CurrentPlayer();
    InputController* input = InputController::GetInstance();
    if (!computer && player != nullptr && input != nullptr)
    {
        const auto controller = static_cast<std::int32_t>(player->GetController());
        x = input->GetValue(ACTION_POINTER_X, controller, 0);
        y = input->GetValue(ACTION_POINTER_Y, controller, 0);
    }
    const Vector3 point = KerzenCursorPoint(*m_settings, camera, m_candlesLit, x, y, KerzenSway(m_swayClock));
    Vector3 reach(0.0f, 0.0f, 0.0f);
    // Only the computer gets a reach; it is worked out from the swayed point, so the point has to
    // be computed first.
    if (computer)
        reach = m_reach.Offset(dt, m_opponentSwayClock, GetDifficulty(), m_settings->tamoSwayFactor, NextFlamePosition(), point);
    MoveFirstPersonMatch(point, reach, dt);
}

// Here the HUD candle's flame offset drives the match in place of a pointer, with no sway or reach
// added. Without a HUD candle the offset counts as zero.
void KerzenAnzuendenMiniGame::FollowHudFlame(float dt)
{
    const Scene* closeUp = GetScene(kKerzenCloseUpScene);
    const Vector3 camera = closeUp != nullptr ? closeUp->GetCameraPosition(false) : Vector3(0.0f, 0.0f, 0.0f);
    const Vector2 offset = m_hud.GetCandleHud() != nullptr ? m_hud.GetCandleHud()->GetFlameOffset() : Vector2(0.0f, 0.0f);
    MoveFirstPersonMatch(KerzenHudFlamePoint(*m_settings, camera, m_candlesLit, offset), Vector3(0.0f, 0.0f, 0.0f), dt);
}

void KerzenAnzuendenMiniGame::PlaceMatchFlame(float dt)
{
    if (m_props.GetMatchFlame() == nullptr)
        return;
    const Character* holder = CurrentCharacter();
    const Matrix4 holderMatrix = holder != nullptr ? holder->GetTransform().GetMatrix() : Matrix4::Identity;
    // The bone position is taken as local to the holder and carried into the world by the holder's
    // matrix. The height offset is added afterwards, so it stays along world y however the holder
    // is turned.
    Vector3 tip = holderMatrix.TransformPoint(m_props.MatchFlameBonePosition());
    tip.y += m_settings->matchFlameOffsetY;
    m_props.GetMatchFlame()->previousPosition = m_props.GetMatchFlame()->position;
    m_props.GetMatchFlame()->position = tip;
    m_props.GetMatchFlame()->Update(dt);
}

Vector3 KerzenAnzuendenMiniGame::GetOpponentBodyPosition() const
{
    const Character* opponent = GetPlayerCharacter(1);
    const Matrix4 matrix = opponent != nullptr ? opponent->GetTransform().GetMatrix() : Matrix4::Identity;
    return matrix.TransformPoint(m_props.OpponentBodyBonePosition(opponent));
}

// A data set without the match's material leaves nothing to set the glow on: writing through the missing
// material would crash the game, so the match goes on burning without its glow. That is a problem with
// the data, and problems with data reach standard error; once, not on every frame of the turn.
void KerzenAnzuendenMiniGame::UpdateMatchShader()
{
    const Character* match = m_props.GetFirstPersonMatch(m_currentPlayer);
    if (match == nullptr || m_props.GetFirstPersonFlame() == nullptr)
        return;
    // For a model "props/match.x" in the "Black" variation the name is
    // "match_ShaderMaterial_matchBlack"; other variations add no suffix.
    const String name = String::Format("match_ShaderMaterial_%s%s", KerzenModelName(match->GetModelPath()).c_str(),
                                       match->GetVariation() == String("Black") ? "Black" : "");
    MaterialRegistry* registry = MaterialRegistry::GetInstance();
    ShaderMaterial* material = registry != nullptr ? registry->Find(name) : nullptr;
    if (material == nullptr)
    {
        if (!m_shaderWarningGiven)
            LogDataProblem("KerzenAnzuendenMiniGame: no material %s; the match does not glow\n", name.GetCString());
        m_shaderWarningGiven = true;
        return;
    }
    const Vector3 root = m_firstPersonMatchOffset.GetTranslation();
    // The height offset added in MoveFirstPersonMatch is taken off again, so the distance is
    // measured to the bone's goal and not to the raised flame.
    const Vector3 flame = m_props.GetFirstPersonFlame()->position - Vector3(0.0f, m_settings->matchFlameOffsetY, 0.0f);
    const Vector3 apart = root - flame;
    material->SetFloat("diffMatchToFlame", std::sqrt(apart.x * apart.x + apart.y * apart.y + apart.z * apart.z));
    material->SetVector3("posMatchRoot", root);
}

// Switches between two sets: a human turn shows the first-person match and flame, any other turn
// shows the character with the match prop and its flame. Each piece is checked for null on its
// own, so a missing one doesn't stop the rest.
void KerzenAnzuendenMiniGame::ApplyTurnVisibility(bool blips)
{
    const bool human = IsHumansTurn();
    Flame::firstPersonMode = human;
    if (m_props.GetMatchFlame() != nullptr)
        m_props.GetMatchFlame()->visible = !human;
    if (m_props.GetFirstPersonFlame() != nullptr)
        m_props.GetFirstPersonFlame()->visible = human;
    if (Character* character = CurrentCharacter())
        character->SetVisible(!human);
    if (m_props.GetMatchProp() != nullptr)
        m_props.GetMatchProp()->SetVisible(!human);
    // Only the current player's match is touched; one belonging to another player keeps its
    // visibility.
    if (Character* match = m_props.GetFirstPersonMatch(m_currentPlayer))
        match->SetVisible(human);
    // With blips false the HUD candle is left as it was, not hidden.
    if (m_hud.GetCandleHud() != nullptr && blips)
        m_hud.GetCandleHud()->SetVisible(human);
}
