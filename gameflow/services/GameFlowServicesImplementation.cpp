#include "gameflow/services/GameFlowServicesImplementation.h"

#include "gameflow/pause/PauseFlashLoader.h"
#include "gameflow/save/SaveGame.h"
#include "gameflow/save/ZMK3SaveData.h"

void GameFlowServicesImplementation::LoadSaveGame()
{
    SaveGame::LoadCurrent(true, 1);
}

void GameFlowServicesImplementation::DiscardSaveGame()
{
    SaveGame::SaveOnExit();
    SaveGame::DiscardCurrent();
}

void GameFlowServicesImplementation::PreloadPauseMenu() { PauseFlashLoader::GetInstance()->Load(); }

void GameFlowServicesImplementation::ReleasePauseMenu() { PauseFlashLoader::GetInstance()->Unload(); }
