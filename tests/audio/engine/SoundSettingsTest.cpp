#include "audio/engine/SoundSettings.h"
#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "tests/audio/SoundFixture.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;

namespace
{
class SoundSettingsTest : public SoundFixture
{
protected:
    static void ExpectReverb(float decay, float delay, float damping, float dry, float wet)
    {
        const SndlibStandIn::DriverState driver = SndlibStandIn::GetDriver();
        EXPECT_FLOAT_EQ(driver.reverbDecayTime, decay);
        EXPECT_FLOAT_EQ(driver.reverbPreDelay, delay);
        EXPECT_FLOAT_EQ(driver.reverbDamping, damping);
        EXPECT_FLOAT_EQ(driver.dryLevel, dry);
        EXPECT_FLOAT_EQ(driver.wetLevel, wet);
    }
};

// The line RecordingSerializer logs for a string field called Tooltip.
std::string Tooltip(const char* text)
{
    return std::string("String Tooltip=") + text;
}
} // namespace

TEST_F(SoundSettingsTest, WritesItsFiveFieldsEachAfterItsTooltip)
{
    // Values unlike those of a fresh SoundSettings. If writing applied the object's own zeros, the
    // check at the end would see them in the driver.
    Engine().SetMasterReverb(1.0f, 0.01f, 0.5f);
    SoundSettings settings;
    EXPECT_STREQ(settings.GetClassName(), "SoundSettings");
    RecordingSerializer writer;
    settings.Serialize(writer);

    std::vector<std::string> fields;
    std::vector<std::string> tooltips;
    for (std::size_t i = 0; i < writer.calls.size(); ++i)
    {
        // rfind with position 0 tests for a prefix: only the float fields are picked out of the
        // log.
        if (writer.calls[i].rfind("F32 ", 0) == 0)
        {
            fields.push_back(writer.calls[i]);
            // Relies on at least two recorded calls before a field. Another call between tooltip
            // and field would shift this index.
            tooltips.push_back(writer.calls[i - 2]); // the tooltip, then the end of the hint's section
        }
    }
    // The defaults of a new object, not the engine's current 1.0, 0.01 and 0.5: dry at full level
    // and no reverb.
    EXPECT_THAT(fields, ElementsAre("F32 Reverb Decay Time=0.000000", "F32 Reverb Pre Delay=0.000000",
                                    "F32 Reverb Damping=0.000000", "F32 Dry Level=1.000000", "F32 Wet Level=0.000000"));
    EXPECT_THAT(tooltips,
                ElementsAre(Tooltip("[0..3] Specifies the reverb decay time."),
                            Tooltip("[0..0.1] Specifies the delay before the reverb will be heard."),
                            Tooltip("[0..2] Specifies the high frequency damping that should be performed - this is "
                                    "a low-pass filter performed on the samples that are fed to the reverb engine. "
                                    "The range of this parameter is 0.0 to 2.0, relative to the playback frequency "
                                    "of the sample."),
                            Tooltip("[0..1] Volume factor of the sound without reverb."),
                            Tooltip("[0..1] Factor of the reverb sound.")));
    EXPECT_EQ(writer.calls.front(), "Hint 0");
    // Writing applies nothing.
    ExpectReverb(1.0f, 0.01f, 0.5f, 1.0f, 0.0f);
}

TEST_F(SoundSettingsTest, AppliesWhenReadAndResetsWhenDestroyed)
{
    std::string text = R"(<Root><F id="Reverb Decay Time" val="2.5"/><F id="Reverb Pre Delay" val="0.05"/>
        <F id="Reverb Damping" val="1.25"/><F id="Dry Level" val="0.75"/><F id="Wet Level" val="0.5"/></Root>)";
    File file;
    // The file is opened over the string's own memory, so text has to outlive both file and
    // reader.
    file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
    XmlSerializerToObject reader(file, 0);

    // On the heap, so that the test can destroy it midway and look at the driver afterwards.
    auto settings = std::make_unique<SoundSettings>();
    settings->Serialize(reader);
    ExpectReverb(2.5f, 0.05f, 1.25f, 0.75f, 0.5f);
    float dry = 0.0f;
    float wet = 0.0f;
    Engine().GetReverbLevels(dry, wet);
    EXPECT_FLOAT_EQ(wet, 0.5f);

    // The destructor writes the defaults to the engine, whatever was set before the object was
    // read.
    settings.reset();
    ExpectReverb(0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
}
