#pragma once

#include "gameflow/services/GameFlowServicesImplementation.h"
#include "gameflow/services/MenuSaveData.h"
#include "gameflow/services/MiniGameSaveAccess.h"
#include "gameflow/services/SaveVoiceOverWorld.h"
#include "minigames/framework/MiniGameSettingsUi.h"

// The save data as the layers below game flow reach it, installed for a session: the minigames
// (MiniGameSaveData), the menus (UiSaveData, with the minigame settings the profile applies,
// UiMiniGames), the voice-overs' rotation counters (VoiceOverWorld) and the application's start-up and
// exit (GameFlowServices).
//
//   SaveDataServices services;
//   services.Install();
//   ...
//   services.Uninstall();
class SaveDataServices
{
public:
    void Install();
    void Uninstall();

    GameFlowServicesImplementation& GetGameFlow() { return m_gameFlow; }

private:
    MiniGameSaveAccess m_miniGames;
    MenuSaveData m_menus;
    MiniGameSettingsUi m_settings;
    SaveVoiceOverWorld m_voiceOvers;
    GameFlowServicesImplementation m_gameFlow;
};
