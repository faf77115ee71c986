#include "gameflow/services/GameFlowServicesImplementation.h"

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
