// Writes the seed corpus of the UiBase callback fuzz target into the folder named on the command line:
// lists of the messages movies send (one a line), with hotspots on rows and columns, numbers that name
// no hotspot, commands without their separators and words that are no command.
#include "fuzz/SeedCorpus.h"

#include <string>

namespace
{
struct Seed
{
    const char* name;
    const char* messages;
};
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const Seed seeds[] = {
        {"grid", "RegisterHotspot:100;100\nRegisterHotspot:300;100\nRegisterHotspot:100;300\nRegisterHotspot:300;300\n"},
        {"column", "RegisterHotspot:100;100\nRegisterHotspot:100;300\nRegisterHotspot:105;295\nDisableHotspot:1\n"},
        {"foreign", "RegisterHotspot:10;10\nEnableHotspot:5\nDisableHotspot:-1\nEnableHotspot:99999999999\n"},
        {"separators", "RegisterHotspot:100\nRegisterHotspot:;\nEnableHotspot\nEnableHotspot3\nDisableHotspot:\n"},
        {"sounds", "playOnOverSfx\nplayOnClickSfx\nplayOnClickSfxTwice\nTriggerNextGame\n"},
        {"disabled", "RegisterHotspot:1;1\nRegisterHotspot:2;2\nDisableHotspot:0\nDisableHotspot:1\n"},
    };
    for (const Seed& seed : seeds)
    {
        const std::string bytes(seed.messages);
        if (!WriteSeedFile(std::string(folder) + "/" + seed.name, bytes.data(), bytes.size()))
            return 1;
    }
    return 0;
}
