// Writes the seed corpus of the description fuzz target into the folder named on the command line:
// descriptions like the sample minigames' (action and quiz, the lowest and highest Ids, another stage),
// and the cases the reader refuses (a wrong name, a missing child, Ids out of range or not numbers).
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/MiniGameData.h"

#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string action = MiniGameInfoXml("FuzzMiniGame", 0, true, "MainStage", "StageMinigame");
    std::string missingChild = action;
    missingChild.erase(missingChild.find("  <SpecialFx>"), std::string("  <SpecialFx></SpecialFx>\n").size());
    std::string wordId = action;
    wordId.replace(wordId.find("Id=\"0\""), 6, "Id=\"x7\"");
    const std::string seeds[] = {
        action,
        MiniGameInfoXml("FuzzMiniGame", 24, false, "MainStage", "StageMinigame"),
        MiniGameInfoXml("FuzzMiniGame", 11, true, "SideStage", ""),
        MiniGameInfoXml("FuzzMiniGame", 25, true, "MainStage", "StageMinigame"),
        MiniGameInfoXml("FuzzMiniGame", -1, false, "MainStage", "StageMinigame"),
        MiniGameInfoXml("OtherMiniGame", 3, false, "MainStage", "StageMinigame"),
        missingChild,
        wordId,
    };
    int index = 0;
    for (const std::string& seed : seeds)
        if (!WriteSeedFile(std::string(folder) + "/description" + std::to_string(index++) + ".xml", seed.data(), seed.size()))
            return 1;
    return 0;
}
