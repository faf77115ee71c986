// Writes the seed corpus of the shader-source scan fuzz target into the folder named on the command
// line: the sample data's shader sources, and one that includes the file beside it.
#include "fuzz/SeedCorpus.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    int written = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VELMORA_SHADER_SOURCES))
    {
        if (!entry.is_regular_file())
            continue;
        std::stringstream text;
        text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        const std::string bytes = text.str();
        if (!WriteSeedFile(std::string(folder) + "/" + entry.path().filename().string(), bytes.data(), bytes.size()))
            return 1;
        ++written;
    }
    const std::string including = "#include \"common.h\" // lights\n/* #if HIDDEN */\n#if SKINNING && BONES == 4\n#endif\n";
    if (!WriteSeedFile(std::string(folder) + "/including.fx", including.data(), including.size()))
        return 1;
    return written > 0 ? 0 : 1;
}
