#include "gameflow/services/SaveDataServices.h"

#include "app/services/ServiceSlot.h"
#include "gameflow/save/SaveGame.h"
#include "gameflow/save/ZMK3SaveData.h"

namespace
{
ZMK3SaveData* Data()
{
    return ZMK3SaveData::GetCurrent();
}

bool IsProgressRecord(std::int32_t record)
{
    return record >= 0 && record < ZMK3SaveData::SAVED_MODE_COUNT;
}
} // namespace

// MiniGameSaveAccess

std::int32_t MiniGameSaveAccess::GetStatisticInt(const String& name) const
{
    return Data() != nullptr ? Data()->GetStatisticInt(name) : 0;
}

void MiniGameSaveAccess::SetStatisticInt(const String& name, std::int32_t value)
{
    if (Data() != nullptr)
        Data()->SetStatisticInt(name, value);
}

float MiniGameSaveAccess::GetStatisticFloat(const String& name) const
{
    return Data() != nullptr ? Data()->GetStatisticFloat(name) : 0.0f;
}

void MiniGameSaveAccess::SetStatisticFloat(const String& name, float value)
{
    if (Data() != nullptr)
        Data()->SetStatisticFloat(name, value);
}

std::int32_t MiniGameSaveAccess::GetQuizValueSeed(const String& game) const
{
    return Data() != nullptr ? Data()->GetQuizData().GetValueSeed(game) : 0;
}

std::int32_t MiniGameSaveAccess::GetQuizValueIdx(const String& game) const
{
    return Data() != nullptr ? Data()->GetQuizData().GetValueIdx(game) : 0;
}

bool MiniGameSaveAccess::IsQuizAborted(const String& game) const
{
    return Data() != nullptr && Data()->GetQuizData().IsAborted(game);
}

void MiniGameSaveAccess::SetQuizValueSeed(const String& game, std::int32_t seed)
{
    if (Data() != nullptr)
        Data()->GetQuizData().SetValueSeed(game, seed);
}

void MiniGameSaveAccess::SetQuizValueIdx(const String& game, std::int32_t index)
{
    if (Data() != nullptr)
        Data()->GetQuizData().SetValueIdx(game, index);
}

void MiniGameSaveAccess::SetQuizAborted(const String& game, bool aborted)
{
    if (Data() != nullptr)
        Data()->GetQuizData().SetAborted(game, aborted);
}

bool MiniGameSaveAccess::IsProgressInUse(std::int32_t record) const
{
    return Data() != nullptr && IsProgressRecord(record) && Data()->GetGameProgress(record).IsInUse();
}

void MiniGameSaveAccess::SetProgressInUse(std::int32_t record, bool inUse)
{
    if (Data() != nullptr && IsProgressRecord(record))
        Data()->GetGameProgress(record).SetInUse(inUse);
}

String MiniGameSaveAccess::GetProgressMiniGameName(std::int32_t record, std::int32_t entry) const
{
    if (Data() == nullptr || !IsProgressRecord(record))
        return String();
    return Data()->GetGameProgress(record).GetEntry(entry).miniGameName;
}

void MiniGameSaveAccess::SetProgressMiniGameName(std::int32_t record, std::int32_t entry, const String& name)
{
    if (Data() != nullptr && IsProgressRecord(record))
        Data()->GetGameProgress(record).SetMiniGameName(entry, name);
}

std::int32_t MiniGameSaveAccess::GetProgressDecision(std::int32_t record, std::int32_t entry) const
{
    if (Data() == nullptr || !IsProgressRecord(record))
        return OPEN_DECISION;
    return Data()->GetGameProgress(record).GetDecision(entry);
}

void MiniGameSaveAccess::SetProgressDecision(std::int32_t record, std::int32_t entry, std::int32_t decision)
{
    if (Data() != nullptr && IsProgressRecord(record))
        Data()->GetGameProgress(record).SetDecision(entry, decision);
}

bool MiniGameSaveAccess::SaveCurrent()
{
    return SaveGame::SaveCurrent();
}

void MiniGameSaveAccess::RequestSave()
{
    SaveGame::RequestSave();
}

void MiniGameSaveAccess::SaveIfRequested()
{
    SaveGame::SaveIfRequested();
}

bool MiniGameSaveAccess::IsIdle() const
{
    return SaveGame::IsIdle();
}

// MenuSaveData

void MenuSaveData::SetActiveProfile(std::int32_t profile)
{
    if (Data() != nullptr)
        Data()->SetActiveProfile(profile);
}

bool MenuSaveData::IsProfileInUse() const
{
    return Data() != nullptr && Data()->IsProfileInUse();
}

void MenuSaveData::SetProfileInUse(bool inUse)
{
    if (Data() != nullptr)
        Data()->SetProfileInUse(inUse);
}

bool MenuSaveData::IsInUseWithoutShowTeamMode() const
{
    return Data() != nullptr && Data()->IsInUseWithoutShowTeamMode();
}

void MenuSaveData::SetInUseWithoutShowTeamMode(bool inUse)
{
    if (Data() != nullptr)
        Data()->SetInUseWithoutShowTeamMode(inUse);
}

std::int32_t MenuSaveData::GetGameMode() const
{
    return Data() != nullptr ? Data()->GetGameMode() : 0;
}

void MenuSaveData::SetGameMode(std::int32_t mode)
{
    if (Data() != nullptr)
        Data()->SetGameMode(mode);
}

String MenuSaveData::GetLastPlayedDate() const
{
    return Data() != nullptr ? Data()->GetLastPlayedDate() : String();
}

std::uint32_t MenuSaveData::GetSizeOfTeam1() const
{
    return Data() != nullptr ? static_cast<std::uint32_t>(Data()->GetSizeOfTeam1()) : 0;
}

std::uint32_t MenuSaveData::GetSizeOfTeam2() const
{
    return Data() != nullptr ? static_cast<std::uint32_t>(Data()->GetSizeOfTeam2()) : 0;
}

void MenuSaveData::SetSizeOfTeam1(std::uint32_t size)
{
    if (Data() != nullptr)
        Data()->SetSizeOfTeam1(static_cast<std::int32_t>(size));
}

void MenuSaveData::SetSizeOfTeam2(std::uint32_t size)
{
    if (Data() != nullptr)
        Data()->SetSizeOfTeam2(static_cast<std::int32_t>(size));
}

std::int32_t MenuSaveData::GetPlayerNameIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const
{
    return Data() != nullptr ? Data()->GetPlayerNameIndex(mode, team, member) : 0;
}

void MenuSaveData::SetPlayerNameIndex(std::int32_t index, std::int32_t mode, std::int32_t team, std::int32_t member)
{
    if (Data() != nullptr)
        Data()->SetPlayerNameIndex(index, mode, team, member);
}

std::int32_t MenuSaveData::GetCharacterIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const
{
    return Data() != nullptr ? Data()->GetCharacterIndex(mode, team, member) : 0;
}

void MenuSaveData::SetCharacterIndex(std::int32_t slot, std::int32_t mode, std::int32_t team, std::int32_t member)
{
    if (Data() != nullptr)
        Data()->SetCharacterIndex(slot, mode, team, member);
}

std::int32_t MenuSaveData::GetOutfitIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const
{
    return Data() != nullptr ? Data()->GetOutfitIndex(mode, team, member) : 0;
}

void MenuSaveData::SetOutfitIndex(std::int32_t outfit, std::int32_t mode, std::int32_t team, std::int32_t member)
{
    if (Data() != nullptr)
        Data()->SetOutfitIndex(outfit, mode, team, member);
}

std::int32_t MenuSaveData::GetAvailableCash() const
{
    return Data() != nullptr ? static_cast<std::int32_t>(Data()->GetAvailableCash()) : 0;
}

bool MenuSaveData::IsGameProgressInUse(std::int32_t record) const
{
    return Data() != nullptr && IsProgressRecord(record) && Data()->GetGameProgress(record).IsInUse();
}

void MenuSaveData::SetGameProgressInUse(std::int32_t record, bool inUse)
{
    if (Data() != nullptr && IsProgressRecord(record))
        Data()->GetGameProgress(record).SetInUse(inUse);
}

std::int32_t MenuSaveData::GetDifficulty() const
{
    return Data() != nullptr ? Data()->GetGameDifficulty() : DEFAULT_DIFFICULTY;
}

void MenuSaveData::SetGameSettings(std::int32_t difficulty, bool firstPerson)
{
    if (Data() != nullptr)
        Data()->SetGameSettings(difficulty, firstPerson);
}

void MenuSaveData::SetSoundSettings(float voice, float music, float sound)
{
    if (Data() != nullptr)
        Data()->SetSoundVolumes(voice, music, sound);
}

void MenuSaveData::ApplySoundSettings()
{
    if (Data() != nullptr)
        Data()->ApplySoundSettings();
}

void MenuSaveData::ApplyGameSettings()
{
    if (Data() != nullptr)
        Data()->ApplyGameSettings();
}

std::int32_t MenuSaveData::GetStatisticInt(const String& name) const
{
    return Data() != nullptr ? Data()->GetStatisticInt(name) : 0;
}

float MenuSaveData::GetStatisticFloat(const String& name) const
{
    return Data() != nullptr ? Data()->GetStatisticFloat(name) : 0.0f;
}

void MenuSaveData::SetStatisticFloat(const String& name, float value)
{
    if (Data() != nullptr)
        Data()->SetStatisticFloat(name, value);
}

std::int32_t MenuSaveData::GetPlayerNameUsage(std::int32_t index) const
{
    return Data() != nullptr ? Data()->GetPlayerNameUsage(index) : 0;
}

void MenuSaveData::SetPlayerNameUsage(std::int32_t index, std::int32_t count)
{
    if (Data() != nullptr)
        Data()->SetPlayerNameUsage(index, count);
}

std::int32_t MenuSaveData::GetPlayedCount(std::int32_t minigame) const
{
    return Data() != nullptr ? Data()->GetPlayedCount(minigame) : 0;
}

void MenuSaveData::SetPlayedCount(std::int32_t minigame, std::int32_t count)
{
    if (Data() != nullptr)
        Data()->SetPlayedCount(minigame, count);
}

bool MenuSaveData::IsTamoUnlocked() const
{
    return Data() != nullptr && Data()->GetUnlockables().IsTamoUnlocked();
}

bool MenuSaveData::IsUnlocked(std::int32_t category, std::int32_t item) const
{
    return Data() != nullptr && Data()->GetUnlockables().IsUnlocked(category, item);
}

bool MenuSaveData::IsTextureVariationUnlocked(const String& characterId, std::int32_t variation) const
{
    return Data() == nullptr || Data()->GetUnlockables().IsTextureVariationUnlocked(characterId, variation);
}

bool MenuSaveData::IsSaveIdle() const
{
    return SaveGame::IsIdle();
}

void MenuSaveData::SaveCurrent()
{
    SaveGame::SaveCurrent();
}

void MenuSaveData::RequestSave()
{
    SaveGame::RequestSave();
}

// SaveVoiceOverWorld

void SaveVoiceOverWorld::RestoreIndexList(std::vector<std::uint32_t>& list)
{
    if (Data() != nullptr)
        Data()->RestoreIndexList(list);
}

void SaveVoiceOverWorld::StoreIndexList(const std::vector<std::uint32_t>& list)
{
    if (Data() != nullptr)
        Data()->SetVoiceOverIds(list);
}

// GameFlowServicesImplementation

void GameFlowServicesImplementation::LoadSaveGame()
{
    SaveGame::LoadCurrent(true, 1);
}

void GameFlowServicesImplementation::DiscardSaveGame()
{
    SaveGame::SaveOnExit();
    SaveGame::DiscardCurrent();
}

// SaveDataServices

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
    ServiceSlot<GameFlowServices>::Install(nullptr);
    VoiceOverWorld::SetInstance(nullptr);
    UiMiniGames::SetInstance(nullptr);
    UiSaveData::SetInstance(nullptr);
    MiniGameSaveData::SetInstance(nullptr);
}
