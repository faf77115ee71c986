/*
 * Writes the HUD test controls, a small profile picture and two casts without members. The writes
 * are chained with &&, so the first failure skips the rest and returns false; files already
 * written are not removed here.
 */
#include "tools/sampledata/TestData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"

#include <string>

namespace
{
// A cast file without members: the model test states name their casts' files and read none yet.
std::string EmptyTestCast(const std::string& name)
{
    // The name goes in unescaped, both as the cast's "Name" and as the inner section's id, so it
    // must hold no quote, ampersand or angle bracket.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root><Section id=\"Cast\"><Section id=\"CastManager\">\n"
           "<Section id=\"Cast_0\"><T id=\"Name\" val=\"" +
           name + "\"/><I id=\"CastType\" val=\"1\"/>\n<Section id=\"Cast\"><Section id=\"" + name +
           "\"></Section></Section></Section>\n</Section></Section></Root>\n";
}
} // namespace

bool WriteTestData(const SampleFolder& folder)
{
    const auto profile = [](float u, float v) { return Color32(PictureByte(u), PictureByte(1.0f - v), 200, 255); };
    return folder.WriteText("DvdPc/Common/TestData/HudTestState.xml", TestData::HUD_TEST_CONTROLS) &&
           WriteTgaPicture(folder, "DvdPc/Common/TestData/Textures/Profile01.tga", 32, 32, profile) &&
           folder.WriteText("DvdPc/Common/TestData/AssetTestState", EmptyTestCast("AssetTestState")) &&
           folder.WriteText("DvdPc/Common/TestData/TestState", EmptyTestCast("TestState"));
}
