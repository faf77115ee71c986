#pragma once

#include "app/services/GameFlowServices.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/MiniGameSettingsUi.h"
#include "minigames/framework/MiniGameVoiceOverWorld.h"
#include "ui/game/UiSaveData.h"

// The save data as the layers below game flow reach it: the minigames (MiniGameSaveData), the menus
// (UiSaveData, with the minigame settings the profile applies, UiMiniGames), the voice-overs' rotation
// counters (VoiceOverWorld) and the application's start-up and exit (GameFlowServices). Each answers from the current save data (ZMK3SaveData::GetCurrent) and, without
// one, as its base does. The program installs them for the session.
//
//   SaveDataServices services;
//   services.Install();
//   ...
//   services.Uninstall();

class MiniGameSaveAccess final : public MiniGameSaveData
{
public:
    std::int32_t GetStatisticInt(const String& name) const override;
    void SetStatisticInt(const String& name, std::int32_t value) override;
    float GetStatisticFloat(const String& name) const override;
    void SetStatisticFloat(const String& name, float value) override;
    std::int32_t GetQuizValueSeed(const String& game) const override;
    std::int32_t GetQuizValueIdx(const String& game) const override;
    bool IsQuizAborted(const String& game) const override;
    void SetQuizValueSeed(const String& game, std::int32_t seed) override;
    void SetQuizValueIdx(const String& game, std::int32_t index) override;
    void SetQuizAborted(const String& game, bool aborted) override;
    bool IsProgressInUse(std::int32_t record) const override;
    void SetProgressInUse(std::int32_t record, bool inUse) override;
    String GetProgressMiniGameName(std::int32_t record, std::int32_t entry) const override;
    void SetProgressMiniGameName(std::int32_t record, std::int32_t entry, const String& name) override;
    std::int32_t GetProgressDecision(std::int32_t record, std::int32_t entry) const override;
    void SetProgressDecision(std::int32_t record, std::int32_t entry, std::int32_t decision) override;
    bool SaveCurrent() override;
    void RequestSave() override;
    void SaveIfRequested() override;
    bool IsIdle() const override;
};

class MenuSaveData final : public UiSaveData
{
public:
    void SetActiveProfile(std::int32_t profile) override;
    bool IsProfileInUse() const override;
    void SetProfileInUse(bool inUse) override;
    bool IsInUseWithoutShowTeamMode() const override;
    void SetInUseWithoutShowTeamMode(bool inUse) override;
    std::int32_t GetGameMode() const override;
    void SetGameMode(std::int32_t mode) override;
    String GetLastPlayedDate() const override;
    std::uint32_t GetSizeOfTeam1() const override;
    std::uint32_t GetSizeOfTeam2() const override;
    void SetSizeOfTeam1(std::uint32_t size) override;
    void SetSizeOfTeam2(std::uint32_t size) override;
    std::int32_t GetPlayerNameIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const override;
    void SetPlayerNameIndex(std::int32_t index, std::int32_t mode, std::int32_t team, std::int32_t member) override;
    std::int32_t GetCharacterIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const override;
    void SetCharacterIndex(std::int32_t slot, std::int32_t mode, std::int32_t team, std::int32_t member) override;
    std::int32_t GetOutfitIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const override;
    void SetOutfitIndex(std::int32_t outfit, std::int32_t mode, std::int32_t team, std::int32_t member) override;
    std::int32_t GetAvailableCash() const override;
    bool IsGameProgressInUse(std::int32_t record) const override;
    void SetGameProgressInUse(std::int32_t record, bool inUse) override;
    std::int32_t GetDifficulty() const override;
    void SetGameSettings(std::int32_t difficulty, bool firstPerson) override;
    void SetSoundSettings(float voice, float music, float sound) override;
    void ApplySoundSettings() override;
    void ApplyGameSettings() override;
    std::int32_t GetStatisticInt(const String& name) const override;
    float GetStatisticFloat(const String& name) const override;
    void SetStatisticFloat(const String& name, float value) override;
    std::int32_t GetPlayerNameUsage(std::int32_t index) const override;
    void SetPlayerNameUsage(std::int32_t index, std::int32_t count) override;
    std::int32_t GetPlayedCount(std::int32_t minigame) const override;
    void SetPlayedCount(std::int32_t minigame, std::int32_t count) override;
    bool IsTamoUnlocked() const override;
    bool IsUnlocked(std::int32_t category, std::int32_t item) const override;
    bool IsTextureVariationUnlocked(const String& characterId, std::int32_t variation) const override;
    bool IsSaveIdle() const override;
    void SaveCurrent() override;
    void RequestSave() override;
};

class SaveVoiceOverWorld final : public MiniGameVoiceOverWorld
{
public:
    void RestoreIndexList(std::vector<std::uint32_t>& list) override;
    void StoreIndexList(const std::vector<std::uint32_t>& list) override;
};

class GameFlowServicesImplementation final : public GameFlowServices
{
public:
    // Loads the save file at start-up and waits for it.
    void LoadSaveGame() override;
    // Saves what changed, waits for the writes and discards the data.
    void DiscardSaveGame() override;
};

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
