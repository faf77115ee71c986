// Writes the seed corpus of the stage settings fuzz target: the sample stages' data files as the
// sample-data generator writes them.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/StageData.h"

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
    // The process id keeps two generators running at once from writing into, or removing, each
    // other's folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("velmora_stage_seeds_" + std::to_string(getpid()));
    bool written = WriteStageData(SampleFolder(data.string()));
    int index = 0;
    // The directory iterator promises no order, so a stage's number can differ between runs. It
    // throws when the folder does not exist.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "DvdPc/Common/Environments"))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml")
            continue;
        std::stringstream text;
        text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        const std::string bytes = text.str();
        // Once the generator or one write has failed, the short circuit skips the later writes and
        // leaves index where it stands.
        written = written && WriteSeedFile(std::string(folder) + "/stage-" + std::to_string(index++) + ".xml", bytes.data(), bytes.size());
    }
    std::filesystem::remove_all(data);
    return written ? 0 : 1;
}
