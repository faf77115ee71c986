// Writes the seed corpus of the credits-table fuzz target into the folder named on the command line:
// the sample table, one with a single row, one with quoted cells and an empty one.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/CastTexts.h"

#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string seeds[] = {
        CreditsTable(),
        "Regie;Ton\r\n",
        "\"Licht; Ton\";\"Ma\"\"ske\"\r\n\"a\r\nb\";c\r\n",
        "",
    };
    int index = 0;
    for (const std::string& seed : seeds)
        if (!WriteSeedFile(std::string(folder) + "/credits" + std::to_string(index++) + ".csv", seed.data(), seed.size()))
            return 1;
    return 0;
}
