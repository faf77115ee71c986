// Writes the seed corpus of the declaration reader's fuzz target into the folder named on the command
// line: the declarations the movie seeds carry, as plain text files.
#include "fuzz/SeedCorpus.h"
#include "fuzz/platform/SwfSeedDeclarations.h"

#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    int index = 0;
    for (const char* declaration : SWF_SEED_DECLARATIONS)
    {
        const std::string path = std::string(folder) + "/declaration" + std::to_string(index++) + ".txt";
        if (!WriteSeedFile(path, declaration, std::strlen(declaration)))
            return 1;
    }
    return 0;
}
