/*
 * Default state behaviour: Update needs the stack to have adopted the state, and the other hooks
 * do nothing.
 */
#include "app/gamestates/GameState.h"

#include "app/gamestates/GameStateStack.h"

void GameState::Update(float dt, bool /*isTop*/)
{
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
