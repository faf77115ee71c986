// Writes the seed corpus of the PNG reader's fuzz target into the folder named on the command line: the
// PNG reader's test files, written through libpng's writer (every colour type and bit depth, transparency
// chunks, interlacing, files ending badly after their pixel data).
#include "tests/render/images/PngSampleFiles.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const PngSample& sample : PngSamples())
    {
        const std::string bytes = EncodePng(sample.picture);
        std::ofstream file(folder + "/" + sample.name + ".png", std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush())
        {
            std::fprintf(stderr, "could not write the seeds into %s\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
