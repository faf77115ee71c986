/*
 * Checks how the voice settings are written by Serialize and how Load fills the one global object
 * from an XML data set. The fixture installs its own CastManager, which Load needs to find the
 * cast, and puts the old value back at the end, since the settings object outlives the test.
 */
#include "audio/voice/VoiceApparatusSettings.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "tests/audio/SoundFixture.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
// The data set file under "[CP]/MetaData/" of the temporary folder, with a cast manager to load it.
class VoiceApparatusSettingsTest : public SoundFixture
{
protected:
    // The old value is copied before a test can change it; the body runs after m_casts is built,
    // so a finished manager is installed.
    VoiceApparatusSettingsTest() : m_saved(VoiceApparatusSettings::Get().namePropability) { CastManager::SetInstance(&m_casts); }
    ~VoiceApparatusSettingsTest() override
    {
        // Unload comes first, while the manager that holds the cast is still installed. It does
        // not reset the value, so that is written back by hand.
        VoiceApparatusSettings::Unload();
        CastManager::SetInstance(nullptr);
        VoiceApparatusSettings::Get().namePropability = m_saved;
    }

    void WriteSettings(const char* percent)
    {
        // percent goes into the XML as it stands: "35" gives val="35" for Name Propability. The
        // cast name has to match the path that FindCast is asked for.
        WriteFile("Data/Common/MetaData/VoiceApparatus.xml",
                  std::string(R"(<Root><Section id="Cast"><Section id="CastManager"><Section id="Cast_0">)"
                              R"(<T id="Name" val="MetaData/VoiceApparatus"/><I id="CastType" val="0"/>)"
                              R"(<Section id="Cast"><Section id="VoiceApparatus"><Section id="Member_0">)"
                              R"(<T id="Name" val="VoiceApparatusSettings"/><T id="Type" val="VoiceApparatusSettings"/>)"
                              R"(<I id="MemberType" val="0"/><Section id="Object"><F id="Name Propability" val=")") +
                      percent + R"("/></Section></Section></Section></Section></Section></Section></Section></Root>)");
    }

    CastManager m_casts;
    float m_saved;
};
} // namespace

// Both hint blocks, range and tooltip, come before the value they belong to.
TEST_F(VoiceApparatusSettingsTest, NamePropabilityIsWrittenWithItsRangeAndTooltip)
{
    VoiceApparatusSettings& settings = VoiceApparatusSettings::Get();
    EXPECT_STREQ(settings.GetClassName(), "VoiceApparatusSettings");
    settings.namePropability = 25.0f;
    RecordingSerializer writer;
    settings.Serialize(writer);
    EXPECT_THAT(writer.calls,
                ElementsAre("Hint 0", "U32 Type=0", "Begin AdditionalData", "F32 Min=0.000000", "F32 Max=100.000000", "End",
                            "Hint 0", "U32 Type=3", "Begin AdditionalData",
                            "String Tooltip=A probability indicating how likely a name will be played before a sentence. "
                            "[Range 0-100 in percent]",
                            "End", "F32 Name Propability=25.000000"));
}

TEST_F(VoiceApparatusSettingsTest, TheGlobalSettingsLoadFromTheirDataSet)
{
    WriteSettings("35");
    ASSERT_TRUE(VoiceApparatusSettings::Load());
    EXPECT_FLOAT_EQ(VoiceApparatusSettings::Get().namePropability, 35.0f);
    EXPECT_FALSE(m_log.Contains("VoiceApparatusSettings::Load"));
    // Loading again reads the file again, with the object a member once.
    WriteSettings("80");
    ASSERT_TRUE(VoiceApparatusSettings::Load());
    EXPECT_FLOAT_EQ(VoiceApparatusSettings::Get().namePropability, 80.0f);
    EXPECT_EQ(m_casts.FindCast("MetaData/VoiceApparatus")->GetMemberCount(), 1);

    VoiceApparatusSettings::Unload();
    EXPECT_EQ(m_casts.FindCast("MetaData/VoiceApparatus"), nullptr);
    // Unload removes the cast, but the object keeps the last value loaded.
    EXPECT_FLOAT_EQ(VoiceApparatusSettings::Get().namePropability, 80.0f);

    std::filesystem::remove(m_folder / "Data/Common/MetaData/VoiceApparatus.xml");
    EXPECT_FALSE(VoiceApparatusSettings::Load());
    EXPECT_TRUE(m_log.Contains("CastTree::Load: Could not load cast from <[CP]/MetaData/VoiceApparatus.xml>"));
}
