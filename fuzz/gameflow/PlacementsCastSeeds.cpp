// Writes the seed corpus of the placements fuzz target into the folder named on the command line: a
// first byte choosing the file (0 the end screen's, 1 the show intro's), then the file as the sample
// data writes it.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/CastTexts.h"

#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string seeds[] = {
        std::string(1, '\0') + GameEndInfoXml(),
        std::string(1, '\1') + IntroScreenInfoXml(),
    };
    int index = 0;
    for (const std::string& seed : seeds)
        if (!WriteSeedFile(std::string(folder) + "/placements" + std::to_string(index++) + ".bin", seed.data(), seed.size()))
            return 1;
    return 0;
}
