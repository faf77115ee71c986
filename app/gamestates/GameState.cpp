#include "app/gamestates/GameState.h"

#include "app/gamestates/GameStateStack.h"

void GameState::Update(float dt, bool /*isTop*/)
{
    if (m_stack == nullptr)
        return;
    GameStateCameras& cameras = m_stack->GetCameras();
    if (m_sceneCamera != nullptr)
        cameras.UpdateCamera(m_sceneCamera, dt);
    if (m_screenCamera != nullptr)
        cameras.UpdateCamera(m_screenCamera, dt);
}

void GameState::OnCovered(GameState* /*newTop*/)
{
}

void GameState::OnUncovered(GameState* /*poppedState*/)
{
}

void GameState::OnControllerAbort()
{
}
