// show_data DATA_FOLDER: adds the sample minigames' data folders to a copy of the sample data, below
// DATA_FOLDER/DvdPc/Common/MiniGames, where the game reads its minigame descriptions.
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampleminigames/SampleMiniGameData.h"

#include <iostream>

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: show_data DATA_FOLDER\n";
        return 2;
    }
    const SampleFolder folder(arguments[1]);
    return WriteSampleMiniGameData(folder, "DvdPc/Common/MiniGames") && folder.WriteText(".show", "") ? 0 : 1;
}
