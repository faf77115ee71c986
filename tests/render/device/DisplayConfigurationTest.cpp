/*
 * Checks the path from XML text to an opened Direct3D 9 device. A test loads a document into the
 * shared Settings instance, reads a DisplayConfiguration from it and turns that into
 * DisplaySettings; the first test goes on to open the device and compares its present parameters.
 * The settings outlive a single test, so the fixture clears them before and after.
 */
#include "data/files/File.h"
#include "data/xml/Settings.h"
#include "render/device/DisplayConfiguration.h"
#include "tests/render/device/DeviceFixture.h"

#include <cstring>

namespace
{
class DisplayConfigurationTest : public DeviceFixture
{
protected:
    DisplayConfigurationTest() { m_settings.Clear(); }
    ~DisplayConfigurationTest() override { m_settings.Clear(); }

    void LoadText(const char* text)
    {
        File file;
        // The size leaves out the terminating null. A failed ASSERT returns from this helper
        // alone, so the test body would still run, with nothing loaded.
        ASSERT_TRUE(file.OpenMemory(const_cast<char*>(text), static_cast<std::uint32_t>(std::strlen(text)), false));
        m_settings.Load(file);
    }

    Settings& m_settings = *Settings::Instance();
};
} // namespace

TEST_F(DisplayConfigurationTest, DeviceOpensFromTheEngineConfiguration)
{
    LoadText(R"(<Config><Vantorel><Windows>
  <BackBuffer width="1024" height="768" refreshRate="85" format="R8G8B8A8" antiAliasing="8x" vSync="true" fullScreen="true"/>
  <Driver type="Hal"/>
</Windows></Vantorel></Config>)");
    const DisplayConfiguration configuration = ReadDisplayConfiguration(m_settings);
    EXPECT_TRUE(configuration.hasDriverType);
    DisplaySettings settings = MakeDisplaySettings(configuration, &m_window);
    // The refresh rate is read on its own and must be stored before CreateDevice; the 85 from the
    // XML comes back in FullScreen_RefreshRateInHz.
    settings.refreshRate = ReadRefreshRate(m_settings);
    Device().CreateDevice(settings, GetDriverKind(configuration));

    const D3DPRESENT_PARAMETERS parameters = Direct3DDevice().GetPresentParameters();
    EXPECT_EQ(parameters.BackBufferWidth, 1024u);
    EXPECT_EQ(parameters.BackBufferHeight, 768u);
    EXPECT_EQ(parameters.BackBufferFormat, D3DFMT_A8R8G8B8);
    EXPECT_EQ(parameters.MultiSampleType, D3DMULTISAMPLE_8_SAMPLES);
    EXPECT_EQ(parameters.Windowed, 0);
    EXPECT_EQ(parameters.FullScreen_RefreshRateInHz, 85u);
    EXPECT_EQ(parameters.PresentationInterval, D3DPRESENT_INTERVAL_ONE);
}

TEST_F(DisplayConfigurationTest, MissingKeysGiveAWindowWithoutVSyncAndDriverKindZero)
{
    LoadText("<Config><Vantorel><Windows><BackBuffer width=\"320\" height=\"240\"/></Windows></Vantorel></Config>");
    const DisplayConfiguration configuration = ReadDisplayConfiguration(m_settings);
    EXPECT_FALSE(configuration.hasDriverType);
    // Without a Driver element hasDriverType stays false, which gives kind 0.
    EXPECT_EQ(GetDriverKind(configuration), 0);
    const DisplaySettings settings = MakeDisplaySettings(configuration, &m_window);
    EXPECT_EQ(settings.width, 320);
    EXPECT_EQ(settings.windowed, 1);
    EXPECT_EQ(settings.vSync, 0);
    // No format was given, so this is the default.
    EXPECT_EQ(settings.format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(settings.multisampleType, D3DMULTISAMPLE_NONE);
}
