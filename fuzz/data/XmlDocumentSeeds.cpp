// Writes the seed corpus of the XML document fuzz target into the folder named on the command line:
// the configuration files the sample-data generator writes for the game, and one nested as deeply as
// a document may be.
#include "fuzz/SeedCorpus.h"
#include "data/xml/XmlTextScan.h"
#include "tools/sampledata/ConfigurationData.h"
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
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("velmora_xml_seeds_" + std::to_string(getpid()));
    const bool generated = WriteConfigurationData(SampleFolder(data));
    bool written = generated;
    std::stringstream text;
    text << std::ifstream(data / "DvdPc/Common/Config/Engine.xml", std::ios::binary).rdbuf();
    const std::string engine = text.str();
    written = written && !engine.empty() && WriteSeedFile(std::string(folder) + "/Engine.xml", engine.data(), engine.size());
    std::filesystem::remove_all(data);
    std::string nested;
    for (std::size_t level = 0; level < XML_MAXIMUM_NESTING_DEPTH; ++level)
        nested += "<e a=\"1\"><!-- c --><![CDATA[d]]>";
    for (std::size_t level = 0; level < XML_MAXIMUM_NESTING_DEPTH; ++level)
        nested += "</e>";
    written = written && WriteSeedFile(std::string(folder) + "/nested.xml", nested.data(), nested.size());
    return written ? 0 : 1;
}
