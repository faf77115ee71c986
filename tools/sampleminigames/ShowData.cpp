// show_data DATA_FOLDER: turns a copy of the sample data into the show's data folder: the minigames the
// sample data describes are taken out (so that a show draws only sample minigames) and the sample
// minigames' data folders are written in their place, below DATA_FOLDER/DvdPc/Common/MiniGames, where the
// game reads its minigame descriptions. The shared folder "Common" stays. The sample minigames' tutorial
// pages and one game's tutorial picture join the copy's tutorial files, and each sample minigame has its
// title for the title card.
#include "tools/sampledata/MiniGameTitles.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampleminigames/SampleMiniGameData.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace
{
constexpr const char* kMiniGamesPath = "DvdPc/Common/MiniGames";

bool RemoveDescribedMiniGames(const std::filesystem::path& miniGames)
{
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(miniGames, error))
    {
        if (entry.is_directory() && entry.path().filename() != "Common")
            std::filesystem::remove_all(entry.path(), error);
        if (error)
        {
            std::cerr << "show_data: cannot remove " << entry.path() << ": " << error.message() << "\n";
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: show_data DATA_FOLDER\n";
        return 2;
    }
    const SampleFolder folder(arguments[1]);
    return RemoveDescribedMiniGames(folder.GetRoot() / kMiniGamesPath) &&
                   WriteSampleMiniGameData(folder, kMiniGamesPath) && WriteSampleMiniGameTutorials(folder) &&
                   WriteMiniGameTitles(folder) &&
                   folder.WriteText(".show", "")
               ? 0
               : 1;
}
