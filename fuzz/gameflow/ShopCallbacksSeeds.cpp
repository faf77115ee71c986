// Writes the seed corpus of the shop's callback fuzz target into the folder named on the command line:
// per screen the callback names the shop's movies send, with item numbers inside and outside the
// category, numbers without digits and names that only echo. The first byte picks screen and category
// (ShopCallbacksFuzz.cpp).
#include "fuzz/SeedCorpus.h"

#include <string>

namespace
{
struct ShopSeed
{
    int screen;
    int category;
    const char* name;
    const char* callbacks;
};

const ShopSeed kShopSeeds[] = {
    {0, 0, "categories", "triggerCategory1\ntriggerBack\n"},
    {0, 0, "categoryrange", "triggerCategory0\ntriggerCategory7\ntriggerCategory\ntriggerCategory-1\nTRIGGERCATEGORY6\n"},
    {0, 0, "echo", "UpdateMenuElement\nRegisterHotspot:10;10\nplayOnOverSfx\nsomething\n"},
    {1, 0, "buyminigames", "buyItem1\nbuyItem10\nbuyItem11\nbuyItem0\nbuyItem\nbuyItem99999999999\n"},
    {1, 1, "buyoutfits", "buyItem1\nbuyItem1\nbuyItem2\nbuyItem-2\n"},
    {1, 3, "buyfacts", "buyItem11\nbuyItem12\nshowFacts11\nshowFacts12\ntriggerBack\n"},
    {1, 4, "clips", "triggerItem1\ntriggerItem26\ntriggerItem27\ntriggerBack\n"},
    {1, 2, "popup", "openPopup\nclosePopup\ntriggerItem13\ntriggerItem14\n"},
    {2, 0, "viewer", "triggerRight\ntriggerLeft\ntriggerRight\ntriggerBack\n"},
    {2, 1, "photos", "triggerLeft\ntriggerLeft\nClearTexture\ntriggerBack\n"},
    {3, 3, "facts", "closePopup\nshowFacts2\ntriggerBack\n"},
};
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    for (const ShopSeed& seed : kShopSeeds)
    {
        const std::string bytes = std::string(1, static_cast<char>(seed.screen * 6 + seed.category)) + seed.callbacks;
        if (!WriteSeedFile(std::string(folder) + "/" + seed.name, bytes.data(), bytes.size()))
            return 1;
    }
    return 0;
}
