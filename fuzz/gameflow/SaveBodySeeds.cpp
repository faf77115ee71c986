// Writes the seed corpus of the save body's fuzz target into the folder named on the command line: the
// documents of save files of the program's own writer, without header and zero padding.
#include "fuzz/SeedCorpus.h"
#include "fuzz/gameflow/SaveSeedImages.h"

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    for (const auto& [name, image] : SaveSeedImages())
    {
        if (image.size() != SaveFile::FILE_SIZE || image[0] == 0)
            continue;
        std::size_t end = image.size();
        while (end > SaveFile::HEADER_SIZE && image[end - 1] == 0)
            --end;
        if (!WriteSeedFile(std::string(folder) + "/" + name + ".body", image.data() + SaveFile::HEADER_SIZE,
                           end - SaveFile::HEADER_SIZE))
            return 1;
    }
    return 0;
}
