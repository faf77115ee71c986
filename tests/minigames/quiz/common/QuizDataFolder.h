#pragma once

#include "data/files/FileSystem.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/SampleData.h"

#include <filesystem>
#include <optional>
#include <string>

// The sample data behind "[PP]" while it lives, in a temporary folder whose entries link to the sample
// data's, so that a test can give a quiz game a question table of its own: every quiz game names
// "[PP]/Common/MiniGames/<name>/Questions.csv" when it is made. WriteGame puts a copy of one game's
// folder in place of its link. "[PP]" leads where it led before once the folder is gone.
//
//   QuizDataFolder m_data;
//   LoadAndInitialize(game, "StimmtsMiniGame", m_data.WriteGame("StimmtsMiniGame", "Q;VO_Q;;0;Ja;Nein\r\n"));
class QuizDataFolder : public TemporaryFolder
{
public:
    static constexpr const char* GAMES = "Common/MiniGames";

    QuizDataFolder() : m_previous(Target())
    {
        LinkEntries(SampleDataPath("/DvdPc"), Path(), "Common");
        LinkEntries(SampleDataPath("/DvdPc/Common"), Path() / "Common", "MiniGames");
        LinkEntries(SampleDataPath("/DvdPc/") + GAMES, Path() / GAMES, "");
        FileSystem::GetInstance()->AddShortcut("[PP]", Path().c_str());
    }
    ~QuizDataFolder()
    {
        FileSystem& files = *FileSystem::GetInstance();
        files.RemoveShortcut("[PP]");
        if (m_previous)
            files.AddShortcut("[PP]", *m_previous);
    }

    // Copies the game's sample folder in place of its link, a given table replacing its questions; the
    // folder as the game's description names it.
    String WriteGame(const char* name, const std::optional<std::string>& questions) const
    {
        const std::filesystem::path target = Path() / GAMES / name;
        std::filesystem::remove_all(target);
        std::filesystem::copy(SampleDataPath(std::string("/DvdPc/") + GAMES + "/" + name), target,
                              std::filesystem::copy_options::recursive);
        if (questions)
            WriteFile(std::string(GAMES) + "/" + name + "/Questions.csv", *questions);
        return String::Format("[PP]/%s/%s", GAMES, name);
    }

private:
    static std::optional<String> Target()
    {
        FileSystem& files = *FileSystem::GetInstance();
        String name;
        String target;
        for (std::int32_t index = 0; index < files.GetShortcutCount(); ++index)
            if (files.GetShortcut(index, name, target) && name == String("[PP]"))
                return target;
        return std::nullopt;
    }

    // Links every entry of the folder into the copy, except the one named (made as a folder instead).
    static void LinkEntries(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& except)
    {
        std::filesystem::create_directories(to);
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(from))
            if (entry.path().filename() != except)
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
    }

    const std::optional<String> m_previous;
};
