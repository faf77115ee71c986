/*
 * Installs and removes the session's services, which are registered by address, so this object
 * must outlive the time between the two calls.
 */
#include "gameflow/services/SaveDataServices.h"

#include "foundation/core/ServiceSlot.h"

void SaveDataServices::Install()
{
    MiniGameSaveData::SetInstance(&m_miniGames);
    UiSaveData::SetInstance(&m_menus);
    UiMiniGames::SetInstance(&m_settings);
    VoiceOverWorld::SetInstance(&m_voiceOvers);
    ServiceSlot<GameFlowServices>::Install(&m_gameFlow);
}

void SaveDataServices::Uninstall()
{
    // Cleared in the reverse order of Install.
    ServiceSlot<GameFlowServices>::Install(nullptr);
    VoiceOverWorld::SetInstance(nullptr);
    UiMiniGames::SetInstance(nullptr);
    UiSaveData::SetInstance(nullptr);
    MiniGameSaveData::SetInstance(nullptr);
}
