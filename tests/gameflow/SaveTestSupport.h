#pragma once

#include "app/GameEnvironment.h"
#include "foundation/core/ThreadingMode.h"
#include "gameflow/save/SaveData.h"
#include "gameflow/save/SaveFileFormat.h"
#include "gameflow/save/SaveGame.h"
#include "gameflow/save/ZMK3SaveData.h"
#include "minigames/framework/MiniGameManager.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// What the save tests, the save fuzz targets and the save benchmark share: a filled save data object,
// a scratch save folder for the save system, and file helpers.

// Fresh data with everything a body holds filled in: four profiles in use with line-ups, settings,
// cash, show progress, quiz entries and unlocks; statistics, counters and voice-over ids.
inline void FillSaveData(ZMK3SaveData& data, std::int32_t statistics = 15, std::int32_t quizEntries = 3)
{
    for (std::int32_t profile = 0; profile < ZMK3SaveData::PROFILE_COUNT; ++profile)
    {
        data.SetActiveProfile(profile);
        data.SetProfileInUse(true);
        for (std::int32_t member = 0; member < ZMK3SaveData::MEMBER_COUNT; ++member)
        {
            data.SetPlayerNameIndex(100 * profile + member, 1, 1, member);
            data.SetCharacterIndex((profile + member) % 7, 0, 1, member);
            data.SetOutfitIndex(member % 3, 1, 0, member);
        }
        data.SetGameMode(1);
        data.SetSizeOfTeam1(2);
        data.SetSizeOfTeam2(3);
        data.SetInUseWithoutShowTeamMode(profile % 2 == 0);
        data.SetSoundVolumes(0.25f, 0.5f, 0.75f);
        data.SetGameSettings(profile % 3, true);
        data.SetAvailableCash(1000u * static_cast<std::uint32_t>(profile + 1));
        GameProgressData& show = data.GetGameProgress(0);
        show.SetInUse(true);
        show.SetMiniGameName(0, "ArmbrustMiniGame");
        show.SetDecision(0, 1);
        show.SetMiniGameName(1, "KartenQuizMiniGame");
        for (std::int32_t quiz = 0; quiz < quizEntries; ++quiz)
        {
            const String game = String::Format("Quiz%02dMiniGame", quiz);
            data.GetQuizData().SetValueSeed(game, 1000 + quiz + profile);
            data.GetQuizData().SetValueIdx(game, quiz);
            data.GetQuizData().SetAborted(game, quiz % 2 == 1);
        }
        data.GetUnlockables().Unlock(0, profile);
        data.GetUnlockables().Unlock(1, 6);
        data.GetUnlockables().Unlock(4, 25);
        data.GetUnlockables().SetTamoUnlocked(profile == 3);
    }
    data.SetActiveProfile(0);
    for (std::int32_t index = 0; index < statistics; ++index)
    {
        const String name = String::Format("stat%03d", index);
        data.SetStatisticInt(name, index * 7);
        data.SetStatisticFloat(name, static_cast<float>(index) * 0.5f);
    }
    data.SetStatisticString("stat000", "text");
    data.SetStatisticInt("totalMoneyWon", 123456);
    for (std::int32_t index = 0; index < ZMK3SaveData::PLAYER_NAME_COUNT; index += 37)
        data.SetPlayerNameUsage(index, index + 1);
    for (std::int32_t index = 0; index < ZMK3SaveData::MINIGAME_COUNT; ++index)
        data.SetPlayedCount(index, 25 - index);
    data.SetVoiceOverIds({3, 1, 4, 1, 5, 9});
}

// The minigames that FillSaveData names in its show progress have descriptions while it lives.
class KnownSampleMiniGames
{
public:
    KnownSampleMiniGames()
    {
        MiniGameDescription description;
        description.name = "ArmbrustMiniGame";
        description.id = 1;
        MiniGameManager::GetInstance()->AddDescription(description);
        description.name = "KartenQuizMiniGame";
        description.id = 2;
        MiniGameManager::GetInstance()->AddDescription(description);
    }
    ~KnownSampleMiniGames() { MiniGameManager::GetInstance()->ClearDescriptions(); }
    KnownSampleMiniGames(const KnownSampleMiniGames&) = delete;
    KnownSampleMiniGames& operator=(const KnownSampleMiniGames&) = delete;
};

// A fresh user folder ($XDG_DATA_HOME/Velmora of a scratch XDG_DATA_HOME) that the save system reads and
// writes while it lives (with SaveGame initialised); the variable, the previous save folder and the
// current data are restored (data made current meanwhile is deleted) and the folder removed afterwards.
class ScratchSaveFolder
{
public:
    explicit ScratchSaveFolder(const char* purpose = "save")
        : m_home(std::filesystem::temp_directory_path() /
                 ("velmora_" + std::string(purpose) + "_" + std::to_string(getpid()) + "_" +
                  std::to_string(s_count.fetch_add(1)))),
          m_path(m_home / GameEnvironment::TITLE)
    {
        std::filesystem::remove_all(m_home);
        if (const char* home = std::getenv("XDG_DATA_HOME"))
            m_previousHome = home;
        setenv("XDG_DATA_HOME", m_home.c_str(), 1);
        SaveData& files = *SaveData::GetInstance();
        m_previousFolder = files.GetFolder();
        files.SetFolder(GameEnvironment::GetUserFolder());
        SaveGame::GetInstance()->Init(String(SaveFile::FILE_NAME), String(SaveFile::ROOT_SECTION));
        m_previousData = ZMK3SaveData::SetCurrent(nullptr);
    }
    ~ScratchSaveFolder()
    {
        static_cast<void>(SaveGame::GetInstance()->WaitUntilFinished("ScratchSaveFolder: the last requests"));
        delete ZMK3SaveData::SetCurrent(m_previousData);
        SaveData::GetInstance()->SetFolder(m_previousFolder);
        if (m_previousHome.has_value())
            setenv("XDG_DATA_HOME", m_previousHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::error_code error;
        std::filesystem::remove_all(m_home, error);
    }
    ScratchSaveFolder(const ScratchSaveFolder&) = delete;
    ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;

    std::filesystem::path File(const std::string& name = SaveFile::FILE_NAME) const { return m_path / name; }
    const std::filesystem::path& Path() const { return m_path; }

    std::vector<std::uint8_t> Read(const std::string& name = SaveFile::FILE_NAME) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::vector<std::uint8_t>& bytes, const std::string& name = SaveFile::FILE_NAME) const
    {
        std::ofstream(File(name), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

private:
    static inline std::atomic<int> s_count{0};
    std::filesystem::path m_home;
    std::filesystem::path m_path;
    std::optional<std::string> m_previousHome;
    String m_previousFolder;
    ZMK3SaveData* m_previousData = nullptr;
};

// The file image the program writes for the data (through a save in a scratch folder of its own).
inline std::vector<std::uint8_t> WriteSaveImage(ZMK3SaveData& data)
{
    const ScopedThreadingMode inlineWork(ThreadingMode::Inline);
    const ScratchSaveFolder folder("image");
    SaveGame::GetInstance()->Save(&data);
    return folder.Read();
}
