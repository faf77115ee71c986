// Writes the seed corpus of the character data fuzz target into the folder named on the command line:
// the characters' settings files the sample-data generator writes, and one member of a class nobody
// registered.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/CharacterSettingsData.h"
#include "tools/sampledata/SampleFolder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("velmora_character_seeds_" + std::to_string(getpid()));
    bool written = WriteCharacterSettingsData(SampleFolder(data));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
    {
        if (!entry.is_regular_file())
            continue;
        std::stringstream text;
        text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        const std::string bytes = text.str();
        written = written && WriteSeedFile(std::string(folder) + "/" + entry.path().filename().string(), bytes.data(), bytes.size());
    }
    std::filesystem::remove_all(data);
    const std::string unknown =
        "<Root><Section id=\"Cast\"><Section id=\"CastManager\"><Section id=\"Cast_0\"><T id=\"Name\" "
        "val=\"Characters/FuzzDefault\"/><Section id=\"Cast\"><Section id=\"FuzzDefault\"><Section id=\"Member_0\">"
        "<T id=\"Name\" val=\"Extra\"/><T id=\"Type\" val=\"NoSuchClass\"/><I id=\"MemberType\" val=\"1\"/>"
        "</Section></Section></Section></Section></Section></Section></Root>";
    written = written && WriteSeedFile(std::string(folder) + "/unknown-member.xml", unknown.data(), unknown.size());
    return written ? 0 : 1;
}
