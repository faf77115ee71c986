// Writes the seed corpus of the text-file fuzz target into the folder named on the command line: the
// German text sheet the sample-data generator writes, and tables with quotes, comments and lone line
// feeds.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/TextData.h"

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
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("velmora_text_seeds_" + std::to_string(getpid()));
    bool written = WriteTextData(SampleFolder(data));
    std::stringstream text;
    text << std::ifstream(data / "DvdPc/Common/Text/german.csv", std::ios::binary).rdbuf();
    std::filesystem::remove_all(data);
    const std::string german = text.str();
    const std::string quoted = "id;name;\"a;b\"\r\n7;\"say \"\"hi\"\"\";x # comment\r\n\n8;;\r\n";
    written = written && !german.empty() && WriteSeedFile(std::string(folder) + "/german.csv", german.data(), german.size()) &&
              WriteSeedFile(std::string(folder) + "/quoted.csv", quoted.data(), quoted.size());
    return written ? 0 : 1;
}
