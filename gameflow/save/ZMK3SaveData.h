#pragma once

#include "data/serialization/Object.h"
#include "foundation/text/String.h"
#include "gameflow/save/GameProgressData.h"
#include "gameflow/save/QuizData.h"
#include "gameflow/save/SaveFileFormat.h"
#include "gameflow/save/UnlockablesData.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// The persistent player data, the root object of the save file's body: four profiles (line-ups,
// settings, cash, quiz, unlock and show-progress records), the active profile (not stored; profile 0
// after construction), the voice-over rotation, named statistics and two usage counters (667 player
// names, 25 minigames). One object is current (GetCurrent) from the start-up load until the exit.
//
// Every accessor holds the save-data lock (SaveLock.h), so a save may serialize the object on one
// thread while another changes it. Per-profile operations act on the active profile; without one they
// answer neutral values (0, false, "") and change nothing, and the record getters hand out a scratch
// record that is not stored. Indices outside their lists do the same.
//
//   ZMK3SaveData& data = *ZMK3SaveData::GetCurrent();
//   data.SetActiveProfile(1);
//   data.SetStatisticInt("totalMoneyWon", data.GetStatisticInt("totalMoneyWon") + prize);
class ZMK3SaveData : public Object
{
public:
    OBJECT_CLASS_NAME(ZMK3SaveData)

    static constexpr std::int32_t PROFILE_COUNT = 4;
    static constexpr std::int32_t NO_PROFILE = -1;
    static constexpr std::int32_t SAVED_MODE_COUNT = 2;
    static constexpr std::int32_t TEAM_COUNT = 2;
    static constexpr std::int32_t MEMBER_COUNT = 4;
    static constexpr std::int32_t PLAYER_NAME_COUNT = 667;
    static constexpr std::int32_t MINIGAME_COUNT = 25;
    static constexpr std::int32_t CHARACTER_COUNT = 7;
    static constexpr std::int32_t OUTFIT_COUNT = 3;
    static constexpr std::int32_t DIFFICULTY_COUNT = 3;
    static constexpr std::uint32_t MAX_CASH = 99999999;
    // What a body can hold (a value of the voice-over and counter lists takes at least 7 bytes, a
    // statistic's section 28), so no genuine file states more. A count read from a damaged or foreign file
    // is cut to it: unbounded, it would make the load size a list for up to four billion values (16 GB)
    // before one is read, or read up to four billion statistics, each from a section that is not there,
    // holding the save thread and the loading screen for an hour or more.
    static constexpr std::uint32_t MAX_LIST_VALUES = SaveFile::MaxRecords(7);
    static constexpr std::uint32_t MAX_STATISTICS = SaveFile::MaxRecords(28);

    struct Statistic
    {
        std::int32_t intValue = 0;
        float floatValue = 0.0f;
        String text;
    };

    ZMK3SaveData();

    // The current data; null before the start-up load and after the exit.
    static ZMK3SaveData* GetCurrent();
    // Makes the data current (null: none) and returns the previous one; the caller owns both.
    static ZMK3SaveData* SetCurrent(ZMK3SaveData* data);

    // Profile choice and state.
    void SetActiveProfile(std::int32_t profile);
    std::int32_t GetActiveProfile() const;
    void ClearActiveProfile();
    bool IsProfileInUse() const;
    // False resets the profile.
    void SetProfileInUse(bool inUse);
    void ResetProfile();
    String GetLastPlayedDate() const;
    std::int32_t GetGameMode() const;
    void SetGameMode(std::int32_t mode);
    std::int32_t GetSizeOfTeam1() const;
    void SetSizeOfTeam1(std::int32_t size);
    std::int32_t GetSizeOfTeam2() const;
    void SetSizeOfTeam2(std::int32_t size);
    bool IsInUseWithoutShowTeamMode() const;
    void SetInUseWithoutShowTeamMode(bool inUse);

    // Line-ups by game mode (0 show, 1 team), team and member.
    std::int32_t GetPlayerNameIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const;
    void SetPlayerNameIndex(std::int32_t value, std::int32_t mode, std::int32_t team, std::int32_t member);
    std::int32_t GetCharacterIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const;
    void SetCharacterIndex(std::int32_t value, std::int32_t mode, std::int32_t team, std::int32_t member);
    std::int32_t GetOutfitIndex(std::int32_t mode, std::int32_t team, std::int32_t member) const;
    void SetOutfitIndex(std::int32_t value, std::int32_t mode, std::int32_t team, std::int32_t member);

    // Settings.
    void SetSoundVolumes(float voice, float music, float sfx);
    float GetSoundVolumeSfx() const;
    float GetSoundVolumeVoice() const;
    float GetSoundVolumeMusic() const;
    // Channel 0 and 3 the effects volume, 1 the voice volume, 2 the music volume.
    void ApplySoundSettings() const;
    void SetGameSettings(std::int32_t difficulty, bool firstPersonView);
    std::int32_t GetGameDifficulty() const;
    bool IsFirstPersonView() const;
    // Into the minigame manager's difficulty and view.
    void ApplyGameSettings() const;

    // Money; stored at most MAX_CASH.
    std::uint32_t GetAvailableCash() const;
    void SetAvailableCash(std::uint32_t value);

    // Records of the active profile (progress 0 show, 1 team).
    QuizData& GetQuizData();
    UnlockablesData& GetUnlockables();
    GameProgressData& GetGameProgress(std::int32_t index);

    // Statistics; lookups create nothing. "totalMoneyWon" is stored at most MAX_CASH.
    std::int32_t GetStatisticInt(const String& name) const;
    float GetStatisticFloat(const String& name) const;
    String GetStatisticString(const String& name) const;
    void SetStatisticInt(const String& name, std::int32_t value);
    void SetStatisticFloat(const String& name, float value);
    void SetStatisticString(const String& name, const String& text);
    std::size_t GetStatisticCount() const;

    // Counters; an index outside the list is logged and reads 0.
    std::int32_t GetPlayerNameUsage(std::int32_t index) const;
    void SetPlayerNameUsage(std::int32_t index, std::int32_t value);
    std::int32_t GetPlayedCount(std::int32_t index) const;
    void SetPlayedCount(std::int32_t index, std::int32_t value);

    // The voice-overs' rotation counters.
    void SetVoiceOverIds(const std::vector<std::uint32_t>& ids);
    std::vector<std::uint32_t> GetVoiceOverIds() const;
    void RestoreIndexList(std::vector<std::uint32_t>& list) const;

    // The whole body, for reading and writing; writing stamps the active profile with today's date.
    void Serialize(Serializer& serializer) override;
    // After a load: brings every value the game cannot use back into range and logs each correction.
    // Returns the number of corrections (the load report counts them). The save file is outside input:
    // its line-up indices, difficulty and volumes index or scale the game's own tables (667 names, seven
    // characters, three outfits, three difficulties), so a damaged or hand-edited file would otherwise
    // make the game read outside them; a show-progress record that names a minigame this data folder
    // lacks could not be played on (its next game cannot be started), so that record starts afresh.
    std::int32_t Validate();

private:
    struct Profile
    {
        using LineUp = std::array<std::array<std::array<std::int32_t, MEMBER_COUNT>, TEAM_COUNT>, SAVED_MODE_COUNT>;

        bool inUse = false;
        LineUp playerNameIndex{};
        LineUp characterIndex{};
        LineUp outfitIndex{};
        String lastPlayedDate;
        float soundVolumeSfx = 0.0f;
        float soundVolumeVoice = 0.0f;
        float soundVolumeMusic = 0.0f;
        std::int32_t gameDifficulty = 0;
        bool firstPersonView = false;
        std::uint32_t availableCash = 0;
        QuizData quizData;
        UnlockablesData unlockables;
        std::array<GameProgressData, SAVED_MODE_COUNT> gameProgress;
        std::int32_t gameMode = 0;
        std::int32_t sizeOfTeam1 = 0;
        std::int32_t sizeOfTeam2 = 0;
        bool inUseWithoutShowTeamMode = false;

        void Reset();
        void Serialize(Serializer& serializer, bool stampDate);
        std::int32_t Validate(std::int32_t number);
    };

    Profile* Active();
    const Profile* Active() const;
    // A line-up slot of the active profile, or null.
    static const std::int32_t* Slot(const Profile::LineUp& lineUp, std::int32_t mode, std::int32_t team,
                                    std::int32_t member);
    void SetSlot(Profile::LineUp Profile::*lineUp, std::int32_t value, std::int32_t mode, std::int32_t team,
                 std::int32_t member);
    // A list stored as "Count" and one value per index; reading sizes the list to the count read.
    template <typename Value>
    void SerializeList(Serializer& serializer, const char* section, const char* prefix, std::vector<Value>& values);
    void SerializeStatistics(Serializer& serializer);
    static void SerializeStatistic(Serializer& serializer, std::uint32_t index, String& name, Statistic& entry);
    // The counter of the list, or null (logged with the message) outside it.
    static std::int32_t* Counter(std::vector<std::int32_t>& counters, std::int32_t index, const char* message);

    std::array<Profile, PROFILE_COUNT> m_profiles;
    std::int32_t m_activeProfile = 0;
    std::vector<std::uint32_t> m_voiceOverIds;
    std::map<String, Statistic> m_statistics;
    std::vector<std::int32_t> m_playerNamesUsage;
    std::vector<std::int32_t> m_playedNumberPerMinigame;
    // Handed out, reset, by the record getters without an active profile or with a progress index outside
    // the two: their callers hold a reference and write through it, and there is no profile record to give.
    Profile m_scratch;
};
