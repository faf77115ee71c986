/*
 * Gives the menus one interface to the profile, the player line-up, settings, statistics, unlocks
 * and saving. The class declares no fields of its own; SaveDataServices holds one object of it and
 * passes its address to UiSaveData::SetInstance. Sound and game settings each have a Set call and
 * a separate Apply call.
 */
#pragma once

#include "ui/game/UiSaveData.h"

// The menus' view of the save data (UiSaveData) over the current ZMK3SaveData and SaveGame; without
// current data it answers as its base.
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
    // Team sizes are unsigned while the member arguments below are signed, so a loop over a team's
    // members mixes the two kinds when it compares them.
    void SetSizeOfTeam1(std::uint32_t size) override;
    void SetSizeOfTeam2(std::uint32_t size) override;
    std::int32_t GetPlayerNameIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const override;
    // The new value comes first, before mode, team and member, here and in the character and
    // outfit setters. All four arguments are std::int32_t, so a swapped pair still compiles.
    // SetPlayerNameUsage and SetPlayedCount put the key first instead.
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
    // This class declares a setter for float statistics but none for integer ones;
    // MiniGameSaveAccess declares both.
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
    // Returns nothing, unlike SaveCurrent in MiniGameSaveAccess, so the call itself gives the
    // caller no result.
    void SaveCurrent() override;
    void RequestSave() override;
};
