/*
 * Keeps menu save data in plain members, so that tests can prepare and inspect it without touching
 * storage. Getters go through Read(), which falls back to a default profile, and setters go
 * through Active(), which yields null when there is nothing to write to; both depend on
 * activeProfile at the moment of the call. Member tables and counts add a range check of their
 * own. Unlocks and the idle flag belong to the whole object and not to a profile. The save and
 * apply calls store nothing and only report to the recorder.
 */
#pragma once

#include "ui/game/UiSaveData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

// Save data in memory for the menu tests: four profiles, each with its flags, game mode, date, team
// sizes, the name index, character slot and outfit of every member per saved game mode, cash, saved-game
// records, settings, statistics and counts. The tests fill the profiles directly (profiles[i]) and read
// what the menus wrote there. The active profile starts at NO_PROFILE; values of no active profile read
// as an empty profile and writes to it are dropped. Out-of-range indices are dropped the same way.
//
// Saving, settings being applied and the active profile changing are handed to the recorder as
// "save now", "save request", "save sound settings" and "save game settings".
class ProfileSaveDataFake final : public UiSaveData
{
public:
    // Outside the range IsProfile accepts, as is any other negative number or one from
    // PROFILE_COUNT up; all of these behave like no active profile.
    static constexpr std::int32_t NO_PROFILE = -1;
    using Recorder = std::function<void(const std::string&)>;
    // Indexed by mode, then team, then member, the order in which ReadMember and WriteMember take
    // their arguments.
    template <typename T>
    using MemberTable = std::array<std::array<std::array<T, MEMBER_COUNT>, TEAM_COUNT>, SAVED_MODE_COUNT>;

    // The initial values matter twice: they are what a getter returns without an active profile,
    // and what a profile falls back to when it is marked as not in use.
    struct Profile
    {
        bool inUse = false;
        bool inUseWithoutSetup = false;
        std::int32_t gameMode = 0;
        // Has no setter in this class; a test assigns it directly and the menus read it through
        // GetLastPlayedDate.
        std::string date = "00.00.0000";
        std::array<std::uint32_t, TEAM_COUNT> teamSizes{};
        MemberTable<std::int32_t> nameIndices{};
        MemberTable<std::int32_t> characters{};
        MemberTable<std::int32_t> outfits{};
        std::int32_t cash = 0;
        std::array<bool, 2> progressInUse{};
        std::int32_t difficulty = DEFAULT_DIFFICULTY;
        // Written by SetGameSettings but returned by no getter here, so a test checks it in the
        // profile itself. The same goes for the three volumes.
        bool firstPerson = false;
        float voiceVolume = 1.0f;
        float musicVolume = 1.0f;
        float soundVolume = 1.0f;
        // Holds only what has been set; a name that is absent reads as 0.
        std::map<std::string, float> statistics;
        std::array<std::int32_t, PLAYER_NAME_COUNT> nameUsage{};
        std::array<std::int32_t, MINIGAME_COUNT> playedCounts{};
    };

    // The recorder may be left out; Record then does nothing.
    explicit ProfileSaveDataFake(Recorder recorder = {}) : m_recorder(std::move(recorder)) {}

    // The active profile, or null.
    Profile* Active()
    {
        // Points into profiles, so it stays valid while this object lives. The contents may still
        // be reset in place by SetProfileInUse(false).
        return IsProfile(activeProfile) ? &profiles[static_cast<std::size_t>(activeProfile)] : nullptr;
    }
    const Profile& Read() const
    {
        // One constant default profile shared by all instances. Returning a reference to it spares
        // the getters a null check.
        static const Profile empty;
        return IsProfile(activeProfile) ? profiles[static_cast<std::size_t>(activeProfile)] : empty;
    }

    // Stores the index unchecked and records nothing. Stored values are not moved either: each
    // profile keeps its own when the index changes.
    void SetActiveProfile(std::int32_t profile) override { activeProfile = profile; }
    bool IsProfileInUse() const override { return Read().inUse; }
    void SetProfileInUse(bool inUse) override
    {
        Profile* profile = Active();
        if (profile == nullptr)
            return;
        // Giving up a profile wipes it: with cash at 500, passing false leaves 0 and all other
        // defaults. Passing true keeps the contents, so data a test prepared beforehand survives.
        if (!inUse)
            *profile = Profile{};
        profile->inUse = inUse;
    }
    bool IsInUseWithoutShowTeamMode() const override { return Read().inUseWithoutSetup; }
    void SetInUseWithoutShowTeamMode(bool inUse) override
    {
        if (Profile* profile = Active())
            profile->inUseWithoutSetup = inUse;
    }
    std::int32_t GetGameMode() const override { return Read().gameMode; }
    void SetGameMode(std::int32_t mode) override
    {
        if (Profile* profile = Active())
            profile->gameMode = mode;
    }
    String GetLastPlayedDate() const override { return String(Read().date.c_str()); }
    std::uint32_t GetSizeOfTeam1() const override { return Read().teamSizes[0]; }
    std::uint32_t GetSizeOfTeam2() const override { return Read().teamSizes[1]; }
    void SetSizeOfTeam1(std::uint32_t size) override
    {
        if (Profile* profile = Active())
            profile->teamSizes[0] = size;
    }
    void SetSizeOfTeam2(std::uint32_t size) override
    {
        if (Profile* profile = Active())
            profile->teamSizes[1] = size;
    }
    // An index outside the table gives 0, the same as an entry never written, so a caller cannot
    // tell the two apart.
    std::int32_t GetPlayerNameIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const override
    {
        return ReadMember(Read().nameIndices, mode, team, member);
    }
    // The value comes first and the position after it, unlike the getter, where the position
    // stands alone. All are 32-bit integers, so the compiler does not notice a mix-up.
    void SetPlayerNameIndex(std::int32_t index, std::int32_t mode, std::int32_t team, std::int32_t member) override
    {
        if (Profile* profile = Active())
            WriteMember(profile->nameIndices, index, mode, team, member);
    }
    std::int32_t GetCharacterIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const override
    {
        return ReadMember(Read().characters, mode, team, member);
    }
    void SetCharacterIndex(std::int32_t slot, std::int32_t mode, std::int32_t team, std::int32_t member) override
    {
        if (Profile* profile = Active())
            WriteMember(profile->characters, slot, mode, team, member);
    }
    std::int32_t GetOutfitIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const override
    {
        return ReadMember(Read().outfits, mode, team, member);
    }
    void SetOutfitIndex(std::int32_t outfit, std::int32_t mode, std::int32_t team, std::int32_t member) override
    {
        if (Profile* profile = Active())
            WriteMember(profile->outfits, outfit, mode, team, member);
    }
    std::int32_t GetAvailableCash() const override { return Read().cash; }
    bool IsGameProgressInUse(std::int32_t record) const override
    {
        // The range test must come first, since the array has just two entries and the operator
        // does not check. Record 2 or -1 reads as not in use.
        return record >= 0 && record < 2 && Read().progressInUse[static_cast<std::size_t>(record)];
    }
    void SetGameProgressInUse(std::int32_t record, bool inUse) override
    {
        // With an initializer in the condition the pointer has to be tested explicitly before the
        // range.
        if (Profile* profile = Active(); profile != nullptr && record >= 0 && record < 2)
            profile->progressInUse[static_cast<std::size_t>(record)] = inUse;
    }

    std::int32_t GetDifficulty() const override { return Read().difficulty; }
    void SetGameSettings(std::int32_t difficulty, bool firstPerson) override
    {
        if (Profile* profile = Active())
        {
            profile->difficulty = difficulty;
            profile->firstPerson = firstPerson;
        }
    }
    // The values are kept as given, without clamping, and nothing is recorded until
    // ApplySoundSettings is called.
    void SetSoundSettings(float voice, float music, float sound) override
    {
        if (Profile* profile = Active())
        {
            profile->voiceVolume = voice;
            profile->musicVolume = music;
            profile->soundVolume = sound;
        }
    }
    void ApplySoundSettings() override { Record("save sound settings"); }
    void ApplyGameSettings() override { Record("save game settings"); }

    std::int32_t GetStatisticInt(const String& name) const override
    {
        // The cast drops the fraction towards zero: 2.9 reads as 2 and -2.9 as -2.
        return static_cast<std::int32_t>(GetStatisticFloat(name));
    }
    float GetStatisticFloat(const String& name) const override
    {
        // Uses find so that reading adds no entry. Read() is called again for the end iterator,
        // which is valid because both calls return the same profile.
        const auto found = Read().statistics.find(name.GetCString());
        return found != Read().statistics.end() ? found->second : 0.0f;
    }
    void SetStatisticFloat(const String& name, float value) override
    {
        if (Profile* profile = Active())
            profile->statistics[name.GetCString()] = value;
    }
    std::int32_t GetPlayerNameUsage(std::int32_t index) const override { return ReadCount(Read().nameUsage, index); }
    void SetPlayerNameUsage(std::int32_t index, std::int32_t count) override
    {
        if (Profile* profile = Active())
            WriteCount(profile->nameUsage, index, count);
    }
    std::int32_t GetPlayedCount(std::int32_t minigame) const override
    {
        return ReadCount(Read().playedCounts, minigame);
    }
    void SetPlayedCount(std::int32_t minigame, std::int32_t count) override
    {
        if (Profile* profile = Active())
            WriteCount(profile->playedCounts, minigame, count);
    }

    bool IsTamoUnlocked() const override { return tamoUnlocked; }
    // Everything is locked until a test adds its (category, item) pair, the reverse of the outfit
    // variations, which are unlocked unless listed as locked.
    bool IsUnlocked(std::int32_t category, std::int32_t item) const override
    {
        return unlocked.count({category, item}) != 0;
    }
    bool IsTextureVariationUnlocked(const String& characterId, std::int32_t variation) const override
    {
        return lockedVariations.count({characterId.GetCString(), variation}) == 0;
    }

    bool IsSaveIdle() const override { return saveIdle; }
    // Leaves saveIdle as it is; a test that needs a save in progress sets the flag itself.
    void SaveCurrent() override { Record("save now"); }
    void RequestSave() override { Record("save request"); }

    std::array<Profile, PROFILE_COUNT> profiles{};
    std::int32_t activeProfile = NO_PROFILE;
    bool tamoUnlocked = false;
    bool saveIdle = true;
    std::set<std::pair<std::int32_t, std::int32_t>> unlocked;
    // Outfits (character id, variation) that are sold and not bought.
    std::set<std::pair<std::string, std::int32_t>> lockedVariations;

private:
    static bool IsProfile(std::int32_t profile) { return profile >= 0 && profile < PROFILE_COUNT; }
    static bool IsMember(std::int32_t mode, std::int32_t team, std::int32_t member)
    {
        return mode >= 0 && mode < SAVED_MODE_COUNT && team >= 0 && team < TEAM_COUNT && member >= 0 &&
               member < MEMBER_COUNT;
    }
    // Static and given the table, so names, characters and outfits share one range check.
    static std::int32_t ReadMember(const MemberTable<std::int32_t>& table, std::int32_t mode, std::int32_t team,
                                   std::int32_t member)
    {
        if (!IsMember(mode, team, member))
            return 0;
        return table[static_cast<std::size_t>(mode)][static_cast<std::size_t>(team)][static_cast<std::size_t>(member)];
    }
    static void WriteMember(MemberTable<std::int32_t>& table, std::int32_t value, std::int32_t mode, std::int32_t team,
                            std::int32_t member)
    {
        if (!IsMember(mode, team, member))
            return;
        // Converted only after the check, because a negative index would turn into a huge unsigned
        // one.
        const auto [m, t, i] = std::tuple{static_cast<std::size_t>(mode), static_cast<std::size_t>(team),
                                          static_cast<std::size_t>(member)};
        table[m][t][i] = value;
    }
    // N is deduced from the array, so the name and minigame counts each get their own upper limit.
    template <std::size_t N>
    static std::int32_t ReadCount(const std::array<std::int32_t, N>& counts, std::int32_t index)
    {
        return index >= 0 && static_cast<std::size_t>(index) < N ? counts[static_cast<std::size_t>(index)] : 0;
    }
    template <std::size_t N>
    static void WriteCount(std::array<std::int32_t, N>& counts, std::int32_t index, std::int32_t count)
    {
        if (index >= 0 && static_cast<std::size_t>(index) < N)
            counts[static_cast<std::size_t>(index)] = count;
    }
    void Record(const std::string& call) const
    {
        // Calling an empty std::function would throw, so the test is needed for objects made
        // without a recorder.
        if (m_recorder)
            m_recorder(call);
    }

    Recorder m_recorder;
};
