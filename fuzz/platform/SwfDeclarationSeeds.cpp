// Writes the seed corpus of the declaration reader's fuzz target into the folder named on the command
// line: the declarations the movie seeds carry, as plain text files.
#include "fuzz/platform/SwfSeedDeclarations.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    int index = 0;
    for (const char* declaration : SWF_SEED_DECLARATIONS)
    {
        const std::string path = std::string(argv[1]) + "/declaration" + std::to_string(index++) + ".txt";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const std::size_t length = std::strlen(declaration);
        const bool written = file != nullptr && std::fwrite(declaration, 1, length, file) == length;
        if (file == nullptr || std::fclose(file) != 0 || !written)
        {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
