// Writes the seed corpus of the rendering settings' fuzz target into the folder named on the command
// line: the sample data's "Rendering.xml", whole and cut short.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/RenderingData.h"

#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string text = RenderingDataSet();
    const std::string cut = text.substr(0, text.size() / 2);
    return WriteSeedFile(std::string(folder) + "/rendering", text.data(), text.size()) &&
                   WriteSeedFile(std::string(folder) + "/rendering_cut", cut.data(), cut.size())
               ? 0
               : 1;
}
