/*
 * Writes one fixed XML text, holding the display mode and the name of a game state, to a single
 * path and returns that write's result as its own.
 */
#include "tools/sampledata/ConfigurationData.h"

#include "tools/sampledata/SampleFolder.h"

namespace
{
constexpr const char* kEngineConfiguration =
    "<Config><Vantorel><Windows><BackBuffer width=\"1280\" height=\"720\" refreshRate=\"60\" fullScreen=\"true\" "
    "vSync=\"true\" format=\"R8G8B8A8\" antiAliasing=\"none\"/></Windows></Vantorel><Common><GameState "
    "name=\"StartupState\"/></Common></Config>";
} // namespace

bool WriteConfigurationData(const SampleFolder& folder)
{
    return folder.WriteText("DvdPc/Common/Config/Engine.xml", kEngineConfiguration);
}
