// Writes the seed corpus of the game flow's cast-file fuzz target into the folder named on the command
// line: the sample data's price table, HUD test controls and start-up settings, each also cut short.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/ShopData.h"
#include "tools/sampledata/StartupData.h"
#include "tools/sampledata/TestData.h"

#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const struct
    {
        const char* name;
        std::string text;
    } files[] = {{"prices", ShopData::PRICE_TABLE}, {"hudtest", TestData::HUD_TEST_CONTROLS},
                 {"startup", StartupData::SETTINGS}};
    for (const auto& file : files)
    {
        const std::string cut = file.text.substr(0, file.text.size() / 2);
        if (!WriteSeedFile(std::string(folder) + "/" + file.name, file.text.data(), file.text.size()) ||
            !WriteSeedFile(std::string(folder) + "/" + file.name + "_cut", cut.data(), cut.size()))
            return 1;
    }
    return 0;
}
