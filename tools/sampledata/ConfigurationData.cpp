#include "tools/sampledata/ConfigurationData.h"

#include "tools/sampledata/SampleFolder.h"

namespace
{
constexpr const char* kEngineConfiguration =
    "<Config><Vantorel><Windows><BackBuffer width=\"1280\" height=\"720\" refreshRate=\"60\" fullScreen=\"true\" "
    "vSync=\"true\" format=\"R8G8B8A8\" antiAliasing=\"none\"/></Windows></Vantorel><Common><GameState "
    "name=\"StartupState\"/></Common></Config>";

constexpr const char* kGameSettings = R"(<?xml version="1.0" encoding="utf-8"?>
<Settings>
  <Q7Input>
    <Windows tabletInput="false"/>
  </Q7Input>
  <Common>
    <SkipIntro value="false"/>
  </Common>
  <Cheats>
    <Cheat name="UnlockAll" enabled="false"/>
    <Cheat name="ShowFrameRate" enabled="true"/>
  </Cheats>
</Settings>
)";
} // namespace

bool WriteConfigurationData(const SampleFolder& folder)
{
    return folder.WriteText("DvdPc/Common/Config/Engine.xml", kEngineConfiguration) &&
           folder.WriteText("DvdPc/Common/Config/Settings.xml", kGameSettings);
}
