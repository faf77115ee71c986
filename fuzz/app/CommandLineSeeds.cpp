// Writes the seed corpus of the command line's fuzz target into the folder named on the command line:
// the command lines the project's scripts and tests start the program with, one whose value does not
// parse and one with an unknown option, arguments separated by
// zero bytes after the program's name.
#include "fuzz/SeedCorpus.h"

#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string base = folder;
    using namespace std::string_literals;
    const std::string lines[] = {
        "velmora"s,
        "velmora\0--frames=5"s,
        "velmora\0--log\0--autotest"s,
        "velmora\0--display-mode=1920x1080x60\0--frames=300"s,
        "velmora\0--display-mode=1920x1080x0"s,
        "velmora\0--frames=abc"s,
        "velmora\0--fps=60\0--frames=5"s,
    };
    int index = 0;
    for (const std::string& line : lines)
        if (!WriteSeedFile(base + "/line" + std::to_string(index++), line.data(), line.size()))
            return 1;
    return 0;
}
