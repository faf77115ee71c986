#include "tools/sampledata/SampleFolder.h"
#include "tools/sampleminigames/SampleMiniGameData.h"

#include <iostream>

// Writes the tests' data folder of the sample minigames:
//
//   sampleminigamedata OUTPUT_FOLDER
//
// The sixteen minigame folders are written below OUTPUT_FOLDER/MiniGames; the file ".generated" is
// written last, so that its presence says the folder is complete.
int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: sampleminigamedata OUTPUT_FOLDER\n";
        return 2;
    }
    const SampleFolder folder(arguments[1]);
    if (!WriteSampleMiniGameData(folder, "MiniGames"))
        return 1;
    return folder.WriteText(".generated", "") ? 0 : 1;
}
