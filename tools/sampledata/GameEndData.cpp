/*
 * Writes a money bag model with its textures and two idle state graphs for the end of the show.
 * The model bytes are made in memory first; then the chained writes run in order, and the first
 * that fails skips the rest and makes the result false.
 */
#include "tools/sampledata/GameEndData.h"

#include "tools/samplecharacter/SampleCharacter.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/sampledata/SampleStateGraphs.h"

#include <string>
#include <vector>

namespace
{
constexpr const char* kMoneyBagModel = "DvdPc/Common/Characters/Props/MoneyBag/MoneyBag.gr2";
constexpr const char* kGenericFolder = "DvdPc/Common/Characters/Animation/Tamo/Generic/";
} // namespace

bool WriteGameEndData(const SampleFolder& folder)
{
    const std::vector<std::uint8_t> bag = WriteSampleCharacterModelFile({"MoneyBag", true, {}});
    return folder.WriteBytes(kMoneyBagModel, bag) &&
           WriteDefaultTextures(folder, "DvdPc/Common/Characters/Props/MoneyBag/Textures/") &&
           WriteIdleStateGraph(folder, kGenericFolder, "CreditsWin", "Character") &&
           WriteIdleStateGraph(folder, kGenericFolder, "CreditsLose", "Character");
}
