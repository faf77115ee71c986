/*
 * Carries the end screen through its frames. Update applies changed placements, advances the
 * characters, stage, credits and confetti, and calls Leave once the credits are over or a player
 * skips. PrepareRender fills the render queue through DrawScene; Render then executes that queue,
 * adds the confetti to the same scene target and runs the post-processor, so the queue has to be
 * filled before Render.
 */
#include "gameflow/gameend/GameEndState.h"

#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "audio/voice/VoiceApparatus.h"
#include "gameflow/gameend/GameEndInfo.h"
#include "gameflow/services/StateRendering.h"
#include "input/InputController.h"
#include "minigames/framework/MiniGameManager.h"
#include "render/cameras/CameraStack.h"
#include "render/device/DeviceLock.h"
#include "render/device/RenderBuffer.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/postprocessing/PostProcessor.h"
#include "scene/queue/RenderQueue.h"
#include "world/characters/Character.h"
#include "world/stage/Stage.h"

#include <algorithm>

namespace
{
// The camera animation last applied by an end screen, remembered for the whole program.
struct AppliedCameraAnimation
{
    // Tells a name that was never set from one that is empty.
    bool known = false;
    String name;
};

AppliedCameraAnimation& LastCameraAnimation()
{
    static AppliedCameraAnimation applied;
    return applied;
}

// An absent character is passed over, because CreateHost can leave the host null.
void Place(Character* character, const Vector3& position, const Quaternion& rotation)
{
    if (character == nullptr)
        return;
    character->GetTransform().SetPosition(position);
    character->GetTransform().SetRotation(rotation);
}
} // namespace

std::vector<Character*> GameEndState::GetCharacters() const
{
    std::vector<Character*> characters;
    for (const std::unique_ptr<Character>& character : m_sideCharacters)
        characters.push_back(character.get());
    characters.push_back(m_moderator.get());
    characters.push_back(m_host.get());
    for (const std::unique_ptr<Character>& bag : m_moneyBags)
        characters.push_back(bag.get());
    // Absent characters were pushed as null; removing them here keeps the order of the rest.
    characters.erase(std::remove(characters.begin(), characters.end(), nullptr), characters.end());
    return characters;
}

void GameEndState::Update(float dt, bool isTop)
{
    // Under another state the whole screen stands still, voice and credits included.
    if (!isTop)
        return;
    m_voice->Update(dt);
    // Placed before the updates below, so that the characters are updated with this frame's
    // transforms.
    ApplyPlacements();
    // The screen camera only: the stage's camera manager advances the state camera's flight once a frame.
    GetStack()->GetCameras().UpdateCameras(nullptr, GetOrthogonalCamera(), dt);
    // The host before the moderator here; the scene draws them the other way round (GetCharacters).
    std::vector<Character*> updated;
    for (const std::unique_ptr<Character>& character : m_sideCharacters)
        updated.push_back(character.get());
    updated.insert(updated.end(), {m_host.get(), m_moderator.get(), m_moneyBags[0].get(), m_moneyBags[1].get()});
    for (Character* character : updated)
        if (character != nullptr)
            character->Update(dt);
    m_stage->Update(dt);

    // The credits advance whatever the input says; only the input reads are skipped once they have
    // finished.
    bool finished = UpdateCredits(dt);
    InputController& input = *InputController::GetInstance();
    finished = finished || input.GetValue(ACTION_SKIP, ANY_PLAYER, 0) != 0.0f ||
               input.GetValue(ACTION_BACK, ANY_PLAYER, 0) != 0.0f;
    // Leave only queues the replacement, so the rest of this frame can still use the state's
    // members.
    if (finished)
        Leave();

    m_confetti.Update(dt, m_info);
    m_postProcessor->UpdateFastForward(dt);
}

void GameEndState::ApplyPlacements()
{
    if (!m_info->changed)
        return;
    AppliedCameraAnimation& applied = LastCameraAnimation();
    // On the program's first end screen StartCamera has already started this animation, so its
    // name is only noted. Later the camera restarts only when the name differs from the one last
    // noted, which may come from an earlier end screen.
    if (!applied.known)
        applied = {true, m_info->cameraAnimation};
    else if (applied.name != m_info->cameraAnimation)
    {
        applied.name = m_info->cameraAnimation;
        PlayCameraAnimation(applied.name);
    }
    for (std::size_t index = 0; index < m_sideCharacters.size(); ++index)
    {
        // The settings hold four placements; further members stand at the last one.
        const std::size_t placement = std::min<std::size_t>(index, GameEndInfo::CHARACTER_COUNT - 1);
        // With six characters, indexes 4 and 5 both take placement 3.
        Place(m_sideCharacters[index].get(), m_info->characterPosition[placement],
              m_info->characterRotation[placement]);
    }
    Place(m_moderator.get(), m_info->hostPosition, m_info->hostRotation);
    Place(m_host.get(), m_info->tamoPosition, m_info->tamoRotation);
    for (std::size_t bag = 0; bag < m_moneyBags.size(); ++bag)
        Place(m_moneyBags[bag].get(), m_info->suitcasePosition[bag], m_info->suitcaseRotation[bag]);
    m_info->changed = false;
}

void GameEndState::Leave()
{
    // One replacement, however many frames pass before it runs.
    if (m_leaving)
        return;
    m_leaving = true;
    auto* parameters = new GameStateParameters(NEXT_STATE);
    parameters->SetInt("startMinigame", 0);
    GetStack()->QueueReplace(parameters, this);
    MiniGameManager::GetInstance()->ClearShowEndRequest();
}

void GameEndState::PrepareRender()
{
    // DrawScene goes in as a delegate, so FillRenderQueue decides when the scene is submitted.
    FillRenderQueue(*m_renderQueue, GetCamera(), m_postProcessor->GetSceneTarget(), true, true,
                    Delegate<void>(this, &GameEndState::DrawScene));
}

void GameEndState::DrawScene()
{
    m_stage->Render(true);
    for (Character* character : GetCharacters())
        character->Draw(false);
}

void GameEndState::Render()
{
    // The device before the queue, as when the queue is filled.
    const DeviceLock device;
    m_stage->PrepareAudience();
    PushCamera(GetCamera());
    m_renderQueue->Execute(m_postProcessor->GetDepthTarget());
    {
        // The block limits the RenderBuffer's life to the confetti, so it is gone before the
        // post-processor reads the finished scene.
        const RenderBuffer scene(*m_postProcessor->GetSceneTarget(), 0);
        m_confetti.Draw();
    }
    PopCamera();
    // The flight camera is popped first; the post-processor works under the orthogonal one, and
    // each push has its pop.
    PushCamera(GetOrthogonalCamera());
    m_postProcessor->Render();
    PopCamera();
}
