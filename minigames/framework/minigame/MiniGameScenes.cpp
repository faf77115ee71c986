/*
 * Finds scenes by name and makes one of them current. Every change goes through SetScene, whether
 * it comes from ShowScene, from UpdateScene or from a switch of view, and it sets camera,
 * character placement, mirroring and lighting in one pass. The view is shared state: SetScene
 * reads it through IsFirstPersonView, so it must be settled before the call. PreloadSceneCameras
 * requests the camera animations of both scene casts ahead of their use.
 */
#include "minigames/framework/minigame/MiniGame.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastMember.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/assets/AssetRequestList.h"
#include "foundation/math/Quaternion.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/scenes/Scene.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/lights/LightManager.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Stage.h"

#include <numbers>

namespace
{
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
const Vector3 kVerticalAxis(0.0f, 1.0f, 0.0f);

// Skips members that are not scenes. The first match wins when two scenes share a name, and null
// means no match.
Scene* FindSceneIn(const Cast& cast, const String& name)
{
    for (std::int32_t index = 0; index < cast.GetMemberCount(); ++index)
    {
        auto* scene = dynamic_cast<Scene*>(cast.GetMember(index)->GetObject());
        if (scene != nullptr && scene->GetName() == name)
            return scene;
    }
    return nullptr;
}

void Place(Character* character, const Scene& scene, std::int32_t slot)
{
    Transform& transform = character->GetTransform();
    transform.SetPosition(scene.GetPlacementPosition(slot));
    transform.SetRotation(Quaternion(kVerticalAxis, scene.GetPlacementOrientation(slot) * kDegreesToRadians));
}

// Exact float comparison is enough here: Place copies the position from scene data, so a character
// that has not moved since still holds the same values.
bool StandsAt(const Character* character, const Vector3& position)
{
    const Vector3& at = character->GetTransform().GetPosition();
    return at.x == position.x && at.y == position.y && at.z == position.z;
}
} // namespace

// The game's own scenes are searched before the global ones, so a game replaces a common scene by
// using its name. An unknown name gives the default scene instead of null.
Scene* MiniGame::GetScene(const String& name) const
{
    if (Scene* scene = FindSceneIn(*m_scenes, name))
        return scene;
    if (Scene* scene = FindSceneIn(*m_globalScenes, name))
        return scene;
    return m_defaultScene.get();
}

void MiniGame::ShowScene(const String& name, bool force)
{
    SetScene(GetScene(name), force);
}

// Showing the current scene again does nothing unless force is set. m_currentSceneName takes the
// name of the scene found, not the one asked for, so after a fallback it holds the default scene's
// name.
void MiniGame::SetScene(Scene* scene, bool force)
{
    if (scene == m_currentScene && !force)
        return;
    const Scene* previous = m_currentScene;
    m_currentScene = scene;
    scene->SetChanged(false);
    m_currentSceneName = scene->GetName();
    Log("Showing Scene %s", m_currentSceneName.GetCString());
    scene->ResetTime();

    // The animation file depends on the view, so one scene can be animated in third person and not
    // in first. The arms show only in a first-person scene without an animation.
    const bool firstPerson = IsFirstPersonView();
    const bool animated = !scene->GetAnimationFile(firstPerson).IsEmpty();
    GetPlayer(0)->SetArmsActive(!animated && scene->SupportsFirstPerson() && firstPerson);
    if (firstPerson && scene->GetFirstPersonFadeIn())
        m_fadeAlpha = 1.0f;
    // A game without a camera (see UpdateCamera) has none to animate.
    if (animated && m_camera != nullptr)
        m_camera->PlayAnimation(scene->GetAnimationFile(firstPerson));
    UpdateCamera(*scene, 0.0f);

    // With player 1 active in a switching scene the two players trade places: the second character
    // takes the PLAYER_ONE slot and the first takes PLAYER_TWO.
    const bool switching = scene->GetPlayerSwitching() && m_activePlayer == 1;
    Character* firstCharacter = GetPlayerCharacter(0);
    Character* secondCharacter = GetPlayerCharacter(1);
    // Must run before the placement below, since it compares where the first character stands now
    // with where the new scene wants it. After Place the two would match in any scene that
    // overrides player data.
    m_smoothFirstPersonCamera =
        previous != nullptr && previous->SupportsFirstPerson() &&
        StandsAt(firstCharacter, scene->GetPlacementPosition(switching ? Scene::PLAYER_TWO : Scene::PLAYER_ONE));
    if (scene->GetOverridePlayerData())
    {
        Place(switching ? secondCharacter : firstCharacter, *scene, Scene::PLAYER_ONE);
        Place(switching ? firstCharacter : secondCharacter, *scene, Scene::PLAYER_TWO);
        Place(m_moderator, *scene, Scene::HOST);
    }
    const std::int32_t slots[] = {Scene::PLAYER_ONE, Scene::PLAYER_TWO, Scene::HOST};
    Character* characters[] = {firstCharacter, secondCharacter, m_moderator};
    for (std::int32_t index = 0; index < 3; ++index)
        characters[index]->SetMirrored(scene->GetPlacementMirroring(slots[index]));
    const String& alternative = scene->GetAltLightingSetupFP();
    // The manager lives only while lights or lighting setups are registered and deletes itself when the
    // last goes. Without one no setup bears the name, and SetActiveSetup leaves the active setup as it is
    // for a name it does not know: a manager made here would end with the same (no) active setup, only
    // left behind empty and listed in its data set, which nothing would ever release.
    if (LightManager* lights = LightManager::FindInstance())
        lights->SetActiveSetup(firstPerson && !alternative.IsEmpty() ? alternative : scene->GetLightingSetup());

    // Zero time steps run the updates on the new placement and mirroring without moving time on,
    // before OnSceneChanged is told.
    for (Character* character : characters)
        character->Update(0.0f);
    if (m_stage != nullptr)
        m_stage->Update(0.0f);
    OnSceneChanged(m_currentSceneName);
}

void MiniGame::PreloadSceneCameras()
{
    AssetLoader& loader = *AssetLoader::GetInstance();
    for (const Cast* cast : {m_globalScenes, m_scenes})
    {
        for (std::int32_t index = 0; index < cast->GetMemberCount(); ++index)
        {
            const auto* scene = dynamic_cast<const Scene*>(cast->GetMember(index)->GetObject());
            if (scene == nullptr)
                continue;
            if (scene->SupportsFirstPerson() && !scene->GetAnimationFile(true).IsEmpty())
                m_assetRequests->AddGr2File(loader.RequestGr2File(scene->GetAnimationFile(true)));
            if (!scene->GetAnimationFile(false).IsEmpty())
                m_assetRequests->AddGr2File(loader.RequestGr2File(scene->GetAnimationFile(false)));
        }
    }
}

// Looks the current name up again and shows the result if another scene object now answers to it.
void MiniGame::UpdateScene()
{
    Scene* scene = GetScene(m_currentSceneName);
    if (scene != m_currentScene)
        SetScene(scene, false);
    m_info->SetChanged(false);
    m_currentScene->SetChanged(false);
}

// The wish for first person counts only against a computer opponent; m_firstPersonView may be true
// while this returns false.
bool MiniGame::IsFirstPersonView() const
{
    return IsPlayingComputer() && m_firstPersonView;
}

// Leaving first person is possible in any scene, entering it only where the current scene supports
// it. The flag is set before SetScene, which reads it, and force is needed because the scene
// itself stays the same.
void MiniGame::SetFirstPersonView(bool wanted)
{
    const bool allowed = m_firstPersonView || m_currentScene->SupportsFirstPerson();
    if (wanted == m_firstPersonView || !allowed)
        return;
    m_fadeAlpha = 1.0f;
    m_firstPersonView = wanted;
    SetScene(m_currentScene, true);
    PlayIdleOnPlayers(false);
    // SetScene may just have turned this on, as the first character usually still stands at its
    // place in the unchanged scene. A switch of view goes through the fade instead.
    m_smoothFirstPersonCamera = false;
}
