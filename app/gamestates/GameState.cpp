#include "app/gamestates/GameState.h"

#include "app/gamestates/GameStateStack.h"

void GameState::Update(float dt, bool /*isTop*/)
{
    // Tests and tools update a state that no stack has adopted: it has no cameras to move then.
    if (m_stack != nullptr)
        m_stack->GetCameras().UpdateCameras(m_sceneCamera, m_screenCamera, dt);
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
