// Writes the seed corpus of the audience definition fuzz target: the sample crowd's definition as the
// sample-data generator writes it, and a few thin and damaged ones.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/StageData.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Generates the whole stage data in a temporary folder, keeps only the audience definition in
// memory, and writes it with the handwritten ones. Returns 2 without a target folder, 1 when a
// write failed, 0 otherwise.
int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    // The process id keeps parallel runs apart; with a shared name, one run's remove_all could
    // delete another's data.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("velmora_audience_seeds_" + std::to_string(getpid()));
    // A failure is only remembered here, so that the temporary folder is still removed before the
    // exit.
    bool written = WriteStageData(SampleFolder(data.string()));
    std::stringstream sample;
    // Must run before remove_all deletes the file; binary mode keeps its bytes unchanged.
    sample << std::ifstream(data / "DvdPc/Common/Characters/Audience/Audience.xml", std::ios::binary).rdbuf();
    std::filesystem::remove_all(data);
    // The last definition leaves its Audience element unclosed.
    const std::string definitions[] = {
        sample.str(),
        "<Audience><AudienceLocator>[CHAR_BASE]/Audience/AudienceLocators.gr2</AudienceLocator></Audience>",
        "<Audience><AudienceMember type=\"dynamic\" mesh=\"[CHAR_BASE]/Audience/SpectatorA.gr2\" "
        "skeleton=\"[CHAR_BASE]/Audience/Skeleton.gr2\" variations=\"40\"><AudienceTexture>x.tga</AudienceTexture>"
        "</AudienceMember><AudienceLocator>[CHAR_BASE]/Audience/AudienceLocators.gr2</AudienceLocator></Audience>",
        "<Audience><Audio label=\"clap_med\" loop=\"true\">[PP]/Common/Audio/Crowd/clap_med.wav</Audio><Unknown/></Audience>",
        "<Audience><AudienceMember type=\"static\" mesh=\"[CHAR_BASE]/Audience/Banner.gr2\"/>",
    };
    int index = 0;
    // After a failure the && skips the remaining writes; a full run yields definition-0.xml to
    // definition-4.xml.
    for (const std::string& definition : definitions)
        written = written && WriteSeedFile(std::string(folder) + "/definition-" + std::to_string(index++) + ".xml",
                                           definition.data(), definition.size());
    return written ? 0 : 1;
}
