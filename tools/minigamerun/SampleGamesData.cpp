// minigamerun_samplegames OUTPUT_FOLDER: writes the data folders of the sample minigames below
// OUTPUT_FOLDER/MiniGames, where the driver reads them (test data, never part of the shipped data).
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampleminigames/SampleMiniGameData.h"

#include <iostream>

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: minigamerun_samplegames OUTPUT_FOLDER\n";
        return 2;
    }
    const SampleFolder folder(arguments[1]);
    return WriteSampleMiniGameData(folder, "MiniGames") && folder.WriteText(".generated", "") ? 0 : 1;
}
