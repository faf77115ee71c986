// Writes the seed corpus of the region-map fuzz target into the folder named on the command line: the
// sample data's map, the same cut short, an empty file and a map of one region code everywhere.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/games/WoLiegtWasSampleData.h"

#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string map = WoLiegtWasSampleMap();
    const std::string seeds[] = {map, map.substr(0, map.size() / 3), std::string(), std::string(800 * 420, '\2')};
    int index = 0;
    for (const std::string& seed : seeds)
        if (!WriteSeedFile(std::string(folder) + "/map" + std::to_string(index++) + ".raw", seed.data(), seed.size()))
            return 1;
    return 0;
}
