/*
 * Gives the menus their access to the player data by forwarding each request to ZMK3SaveData or,
 * for saving, to SaveGame. Nothing is cached here: every data call fetches the current object
 * afresh, so a pointer never outlives a discard between two calls. The profile chosen through
 * SetActiveProfile decides which line-ups, settings, cash, progress and unlock records the other
 * calls reach, so it has to be chosen first. Statistics and usage counters belong to the whole
 * save and stay the same across profiles.
 */
#include "gameflow/services/MenuSaveData.h"

#include "gameflow/save/SaveGame.h"
#include "gameflow/save/ZMK3SaveData.h"

// These services are installed for the whole session, but the save data exists only between its load at
// start-up and its discard at exit: a request outside that time would go through null, so it reads as
// an empty profile and writes nothing.

void MenuSaveData::SetActiveProfile(std::int32_t profile)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetActiveProfile(profile);
}

bool MenuSaveData::IsProfileInUse() const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr && data->IsProfileInUse();
}

// False does more than clear a flag: the data resets the whole active profile.
void MenuSaveData::SetProfileInUse(bool inUse)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetProfileInUse(inUse);
}

bool MenuSaveData::IsInUseWithoutShowTeamMode() const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr && data->IsInUseWithoutShowTeamMode();
}

void MenuSaveData::SetInUseWithoutShowTeamMode(bool inUse)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetInUseWithoutShowTeamMode(inUse);
}

std::int32_t MenuSaveData::GetGameMode() const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetGameMode() : 0;
}

void MenuSaveData::SetGameMode(std::int32_t mode)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetGameMode(mode);
}

// The date is stamped on the active profile when the save body is written, so it moves with a save
// and not with choosing the profile.
String MenuSaveData::GetLastPlayedDate() const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetLastPlayedDate() : String();
}

// The data keeps team sizes signed. The cast leaves sizes from 0 up unchanged, but a negative one
// would arrive as a huge count: -1 as 4294967295.
std::uint32_t MenuSaveData::GetSizeOfTeam1() const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? static_cast<std::uint32_t>(data->GetSizeOfTeam1()) : 0;
}

std::uint32_t MenuSaveData::GetSizeOfTeam2() const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? static_cast<std::uint32_t>(data->GetSizeOfTeam2()) : 0;
}

void MenuSaveData::SetSizeOfTeam1(std::uint32_t size)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetSizeOfTeam1(static_cast<std::int32_t>(size));
}

void MenuSaveData::SetSizeOfTeam2(std::uint32_t size)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetSizeOfTeam2(static_cast<std::int32_t>(size));
}

std::int32_t MenuSaveData::GetPlayerNameIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetPlayerNameIndex(mode, team, member) : 0;
}

// The value comes first and its place after it, all plain integers, so a swapped pair still
// compiles. SetPlayerNameIndex(12, 1, 0, 3) stores name 12 for the fourth member of the first team
// in team mode; a mode or team outside 0 to 1, or a member outside 0 to 3, changes nothing.
void MenuSaveData::SetPlayerNameIndex(std::int32_t index, std::int32_t mode, std::int32_t team, std::int32_t member)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetPlayerNameIndex(index, mode, team, member);
}

std::int32_t MenuSaveData::GetCharacterIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetCharacterIndex(mode, team, member) : 0;
}

void MenuSaveData::SetCharacterIndex(std::int32_t slot, std::int32_t mode, std::int32_t team, std::int32_t member)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetCharacterIndex(slot, mode, team, member);
}

std::int32_t MenuSaveData::GetOutfitIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetOutfitIndex(mode, team, member) : 0;
}

void MenuSaveData::SetOutfitIndex(std::int32_t outfit, std::int32_t mode, std::int32_t team, std::int32_t member)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetOutfitIndex(outfit, mode, team, member);
}

// Cash is stored at most 99999999, well under the signed limit of 2147483647, so the cast cannot
// turn it negative.
std::int32_t MenuSaveData::GetAvailableCash() const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? static_cast<std::int32_t>(data->GetAvailableCash()) : 0;
}

bool MenuSaveData::IsGameProgressInUse(std::int32_t record) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr && data->GetGameProgress(record).IsInUse();
}

// The flag is written through the reference GetGameProgress hands out. For a record other than 0
// or 1, or without an active profile, that is the scratch record, so nothing stored changes.
void MenuSaveData::SetGameProgressInUse(std::int32_t record, bool inUse)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->GetGameProgress(record).SetInUse(inUse);
}

// Without data the answer is DEFAULT_DIFFICULTY, not 0; with data but no active profile, the
// data's own neutral 0 comes back.
std::int32_t MenuSaveData::GetDifficulty() const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetGameDifficulty() : DEFAULT_DIFFICULTY;
}

void MenuSaveData::SetGameSettings(std::int32_t difficulty, bool firstPerson)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetGameSettings(difficulty, firstPerson);
}

// Three floats that only their order tells apart: voice, music, then effects, as SetSoundVolumes
// takes them.
void MenuSaveData::SetSoundSettings(float voice, float music, float sound)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetSoundVolumes(voice, music, sound);
}

// Works from the active profile's stored volumes, so new ones must go through SetSoundSettings
// first.
void MenuSaveData::ApplySoundSettings()
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->ApplySoundSettings();
}

void MenuSaveData::ApplyGameSettings()
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->ApplyGameSettings();
}

// Looking up a name that was never set adds no entry to the statistics.
std::int32_t MenuSaveData::GetStatisticInt(const String& name) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetStatisticInt(name) : 0;
}

float MenuSaveData::GetStatisticFloat(const String& name) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetStatisticFloat(name) : 0.0f;
}

void MenuSaveData::SetStatisticFloat(const String& name, float value)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetStatisticFloat(name, value);
}

std::int32_t MenuSaveData::GetPlayerNameUsage(std::int32_t index) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetPlayerNameUsage(index) : 0;
}

void MenuSaveData::SetPlayerNameUsage(std::int32_t index, std::int32_t count)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetPlayerNameUsage(index, count);
}

// One counter per minigame, 0 to 24 for the 25 of them; an index outside the list is logged and
// reads 0.
std::int32_t MenuSaveData::GetPlayedCount(std::int32_t minigame) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr ? data->GetPlayedCount(minigame) : 0;
}

void MenuSaveData::SetPlayedCount(std::int32_t minigame, std::int32_t count)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetPlayedCount(minigame, count);
}

bool MenuSaveData::IsTamoUnlocked() const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr && data->GetUnlockables().IsTamoUnlocked();
}

bool MenuSaveData::IsUnlocked(std::int32_t category, std::int32_t item) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data != nullptr && data->GetUnlockables().IsUnlocked(category, item);
}

// Unlike IsUnlocked, which answers false without data, this counts every variation as unlocked
// then; the test is therefore == with ||, and the record is still not touched through null.
bool MenuSaveData::IsTextureVariationUnlocked(const String& characterId, std::int32_t variation) const
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    return data == nullptr || data->GetUnlockables().IsTextureVariationUnlocked(characterId, variation);
}

// This and the two calls below go straight to SaveGame, with no test for current data here.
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
