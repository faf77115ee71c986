// Writes the seed corpus of the minigame cast-file fuzz target into the folder named on the command
// line: a first byte choosing the kind (0 a scene file, 1 a settings file), then the file as the sample
// data writes it: the shared scenes, a minigame's own scene, settings files with and without a platform
// section.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/MiniGameData.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::vector<SampleScene> global = SampleGlobalScenes();
    const std::string seeds[] = {
        std::string(1, '\0') + SceneCastXml("MiniGame/Scenes", global),
        std::string(1, '\0') + SceneCastXml("MiniGame/Scenes", {global[2]}),
        std::string(1, '\1') + SettingsCastXml("MiniGame/Settings", 1.5f, 2.5f, "<Float id=\"Cursor Speed\" val=\"2\"/>\n"),
        std::string(1, '\1') + SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, ""),
    };
    int index = 0;
    for (const std::string& seed : seeds)
        if (!WriteSeedFile(std::string(folder) + "/cast" + std::to_string(index++) + ".bin", seed.data(), seed.size()))
            return 1;
    return 0;
}
