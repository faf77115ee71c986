// Writes the seed corpus of the game flow's cast-file fuzz target into the folder named on the command
// line: the sample data's price table, and one cut short.
#include "fuzz/SeedCorpus.h"
#include "tools/sampledata/ShopData.h"

#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    const std::string table = ShopData::PRICE_TABLE;
    const std::string cut = table.substr(0, table.size() / 2);
    return WriteSeedFile(std::string(folder) + "/prices", table.data(), table.size()) &&
                   WriteSeedFile(std::string(folder) + "/cut", cut.data(), cut.size())
               ? 0
               : 1;
}
