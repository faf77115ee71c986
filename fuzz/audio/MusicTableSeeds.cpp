// Writes the seed corpus of the music table's fuzz target into the folder named on the command line:
// a valid table naming the fuzz folder's two music files, and tables with short rows, empty group
// names, missing files, quoted cells and a third column.
#include <cstdio>
#include <fstream>
#include <string>

namespace
{
struct Seed
{
    const char* name;
    const char* text;
};

constexpr Seed kSeeds[] = {
    {"valid.csv", "Group;File\r\nmenu;[FZ]/music_menu.wav\r\naction;[FZ]/music_action.wav\r\n"
                  "action;[FZ]/music_menu.wav\r\n"},
    {"rows.csv", "Group;File\r\nmenu;[FZ]/music_menu.wav\r\nsolo\r\n;[FZ]/music_action.wav\r\n"
                 "lost;[FZ]/missing.wav\r\n\r\nmenu;[FZ]/music_menu.wav\r\n"},
    {"quoted.csv", "\"Group\";\"File\"\r\n\"a;b\";\"[FZ]/music_action.wav\"\r\n\"x\"\"y\";[FZ]/music_menu.wav\r\n"},
    {"columns.csv", "Group;File;Extra\r\nmenu;[FZ]/music_menu.wav;1\r\n"},
    {"header.csv", "Group;File\r\n"},
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    for (const Seed& seed : kSeeds)
    {
        std::ofstream file(std::string(argv[1]) + "/" + seed.name, std::ios::binary);
        file << seed.text;
        if (!file)
        {
            std::fprintf(stderr, "could not write the seeds into %s\n", argv[1]);
            return 1;
        }
    }
    return 0;
}
