// Writes the seed corpus of the save file's fuzz target into the folder named on the command line: save
// files of the program's own writer, whole and damaged.
#include "fuzz/SeedCorpus.h"
#include "fuzz/gameflow/SaveSeedImages.h"

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    for (const auto& [name, image] : SaveSeedImages())
        if (!WriteSeedFile(std::string(folder) + "/" + name + ".sav", image.data(), image.size()))
            return 1;
    return 0;
}
