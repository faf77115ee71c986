#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <cstdint>

// What the menus need of the save data and its save routine, which are built on top of the interface:
// the four profiles with the active one's values (in use, game mode, team sizes, the names, characters
// and outfits of its members per saved game mode, cash, saved-game records, settings, statistics and
// counts), the active profile's settings pushed into the sound channels and the minigames, the
// unlockables it has bought, and saving. The game installs its implementation (SetInstance); until then,
// and in programs without save data, this base answers as without an active profile: every profile is
// free and empty, writes are dropped, nothing is applied, nothing is unlocked beyond what is free, the
// save routine is idle and saves nothing.
//
// Members are addressed by (saved game mode 0 show or 1 team, team 0 or 1, member 0 to 3); every other
// profile value belongs to the active profile.
//
//   UiSaveData& save = UiSaveData::Current();
//   save.SetActiveProfile(2);
//   const std::int32_t name = save.GetPlayerNameIndex(save.GetGameMode(), 0, 0);
//   if (save.IsSaveIdle()) save.SaveCurrent(); else wait();
class UiSaveData : public Singleton<UiSaveData, 4, 1>
{
public:
    static constexpr std::int32_t PROFILE_COUNT = 4;
    // The game modes a profile keeps members for (show, team), the teams and members per mode.
    static constexpr std::int32_t SAVED_MODE_COUNT = 2;
    static constexpr std::int32_t TEAM_COUNT = 2;
    static constexpr std::int32_t MEMBER_COUNT = 4;
    // The usage counts of the player names and the played counts of the minigames.
    static constexpr std::int32_t PLAYER_NAME_COUNT = 667;
    static constexpr std::int32_t MINIGAME_COUNT = 25;
    // The saved-game records.
    static constexpr std::int32_t SHOW_PROGRESS = 0;
    static constexpr std::int32_t TEAM_PROGRESS = 1;
    // The unlockables' category of the restricted minigames (items 0 to 9) and of the host's outfits
    // (items 0 to 2).
    static constexpr std::int32_t MINIGAME_CATEGORY = 0;
    static constexpr std::int32_t HOST_OUTFIT_CATEGORY = 1;
    static constexpr std::int32_t DEFAULT_DIFFICULTY = 1;

    virtual ~UiSaveData() = default;

    // The installed implementation, or the base.
    static UiSaveData& Current();

    // The profile (0 to 3) that the values below belong to.
    virtual void SetActiveProfile(std::int32_t /*profile*/) {}
    // A profile in use holds a player's game; false clears the profile.
    virtual bool IsProfileInUse() const { return false; }
    virtual void SetProfileInUse(bool /*inUse*/) {}
    // In use, but neither a show nor a team game has been set up yet.
    virtual bool IsInUseWithoutShowTeamMode() const { return false; }
    virtual void SetInUseWithoutShowTeamMode(bool /*inUse*/) {}
    // The game mode last chosen: 0 show, 1 team.
    virtual std::int32_t GetGameMode() const { return 0; }
    virtual void SetGameMode(std::int32_t /*mode*/) {}
    // "dd.mm.yyyy".
    virtual String GetLastPlayedDate() const { return String(); }
    virtual std::uint32_t GetSizeOfTeam1() const { return 0; }
    virtual std::uint32_t GetSizeOfTeam2() const { return 0; }
    virtual void SetSizeOfTeam1(std::uint32_t /*size*/) {}
    virtual void SetSizeOfTeam2(std::uint32_t /*size*/) {}
    // A member's player-name index, character slot and outfit.
    virtual std::int32_t GetPlayerNameIndex(std::int32_t /*mode*/, std::int32_t /*team*/, std::int32_t /*member*/) const
    {
        return 0;
    }
    virtual void SetPlayerNameIndex(std::int32_t /*index*/, std::int32_t /*mode*/, std::int32_t /*team*/,
                                    std::int32_t /*member*/)
    {
    }
    virtual std::int32_t GetCharacterIndex(std::int32_t /*mode*/, std::int32_t /*team*/, std::int32_t /*member*/) const
    {
        return 0;
    }
    virtual void SetCharacterIndex(std::int32_t /*slot*/, std::int32_t /*mode*/, std::int32_t /*team*/,
                                   std::int32_t /*member*/)
    {
    }
    virtual std::int32_t GetOutfitIndex(std::int32_t /*mode*/, std::int32_t /*team*/, std::int32_t /*member*/) const
    {
        return 0;
    }
    virtual void SetOutfitIndex(std::int32_t /*outfit*/, std::int32_t /*mode*/, std::int32_t /*team*/,
                                std::int32_t /*member*/)
    {
    }
    virtual std::int32_t GetAvailableCash() const { return 0; }
    // Whether the saved game of the record (SHOW_PROGRESS, TEAM_PROGRESS) is in progress; false forgets
    // the decisions it recorded.
    virtual bool IsGameProgressInUse(std::int32_t /*record*/) const { return false; }
    virtual void SetGameProgressInUse(std::int32_t /*record*/, bool /*inUse*/) {}

    // The saved game settings and volumes (each 0 to 1).
    virtual std::int32_t GetDifficulty() const { return DEFAULT_DIFFICULTY; }
    virtual void SetGameSettings(std::int32_t /*difficulty*/, bool /*firstPerson*/) {}
    virtual void SetSoundSettings(float /*voice*/, float /*music*/, float /*sound*/) {}
    // The active profile's volumes into the sound channels, its difficulty and view into the minigames.
    virtual void ApplySoundSettings() {}
    virtual void ApplyGameSettings() {}

    // Statistics by name, 0 when absent.
    virtual std::int32_t GetStatisticInt(const String& /*name*/) const { return 0; }
    virtual float GetStatisticFloat(const String& /*name*/) const { return 0.0f; }
    virtual void SetStatisticFloat(const String& /*name*/, float /*value*/) {}
    // How often a player name (0 to PLAYER_NAME_COUNT - 1) was chosen and a minigame (0 to
    // MINIGAME_COUNT - 1) was played; indices outside are logged and not used.
    virtual std::int32_t GetPlayerNameUsage(std::int32_t /*index*/) const { return 0; }
    virtual void SetPlayerNameUsage(std::int32_t /*index*/, std::int32_t /*count*/) {}
    virtual std::int32_t GetPlayedCount(std::int32_t /*minigame*/) const { return 0; }
    virtual void SetPlayedCount(std::int32_t /*minigame*/, std::int32_t /*count*/) {}

    // The active profile's unlockables: whether the host can be played ("isTamoUnlocked"), an item of a
    // category, and an outfit of a character (true when it is free, bought or not sold at all).
    virtual bool IsTamoUnlocked() const { return false; }
    virtual bool IsUnlocked(std::int32_t /*category*/, std::int32_t /*item*/) const { return false; }
    virtual bool IsTextureVariationUnlocked(const String& /*characterId*/, std::int32_t /*variation*/) const
    {
        return true;
    }
    // A minigame is free, or its item of MINIGAME_CATEGORY is unlocked; false outside the minigames.
    bool IsMiniGameUnlocked(std::int32_t minigame) const;

    // The save routine: idle when no save runs on its thread; SaveCurrent starts writing the save data
    // now, RequestSave marks it to be written by the next save.
    virtual bool IsSaveIdle() const { return true; }
    virtual void SaveCurrent() {}
    virtual void RequestSave() {}
};
