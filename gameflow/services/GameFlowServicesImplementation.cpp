#include "gameflow/services/GameFlowServicesImplementation.h"

#include "foundation/core/ServiceSlot.h"
#include "gameflow/pause/PauseFlashLoader.h"
#include "gameflow/save/SaveGame.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "gameflow/services/GameFastForward.h"

GameFlowServicesImplementation::GameFlowServicesImplementation() = default;

// An exit that did not run leaves the fast-forward state installed: it goes with the services.
GameFlowServicesImplementation::~GameFlowServicesImplementation()
{
    DeleteFastForwardState();
}

void GameFlowServicesImplementation::LoadSaveGame()
{
    SaveGame::LoadCurrent(true, 1);
}

void GameFlowServicesImplementation::DiscardSaveGame()
{
    // The data is saved before it goes: the save points come at a game's end, a show's start and in the
    // menus, and what changed after the last of them (volumes confirmed in the pause menu, say) would be
    // lost with the data. A run that changed nothing since its load or its last save writes nothing.
    SaveGame::SaveOnExit();
    SaveGame::DiscardCurrent();
}

void GameFlowServicesImplementation::PreloadPauseMenu() { PauseFlashLoader::GetInstance()->Load(); }

void GameFlowServicesImplementation::ReleasePauseMenu() { PauseFlashLoader::GetInstance()->Unload(); }

void GameFlowServicesImplementation::CreateFastForwardState()
{
    m_fastForward = std::make_unique<GameFastForward>();
    ServiceSlot<FastForwardState>::Install(m_fastForward.get());
}

void GameFlowServicesImplementation::DeleteFastForwardState()
{
    // The destructor runs this too, after the exit's own step or without a start-up that made the state:
    // the slot may then hold another services object's state, which is not this one's to clear.
    if (m_fastForward == nullptr)
        return;
    ServiceSlot<FastForwardState>::Install(nullptr);
    m_fastForward.reset();
}
