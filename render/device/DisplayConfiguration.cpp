/*
 * Turns the display keys of the settings into the values a device is opened with, in two steps:
 * the keys are first copied as plain numbers, texts and flags, and only then are the texts mapped
 * to Direct3D values. Width and height pass through both steps unchecked. The refresh rate and the
 * driver kind are not part of the result, so a caller obtains each through its own function.
 */
#include "render/device/DisplayConfiguration.h"

#include "data/xml/Settings.h"
#include "render/device/RenderDevice.h"

namespace
{
struct MultisampleName
{
    const char* text;
    D3DMULTISAMPLE_TYPE type;
};

// A further level needs only a row here, since the lookup walks the whole table.
constexpr MultisampleName kMultisampleNames[] = {
    {"none", D3DMULTISAMPLE_NONE},          {"2x", D3DMULTISAMPLE_2_SAMPLES}, {"4x", D3DMULTISAMPLE_4_SAMPLES},
    {"8x", D3DMULTISAMPLE_8_SAMPLES},       {"16x", D3DMULTISAMPLE_16_SAMPLES},
};
} // namespace

DisplayConfiguration ReadDisplayConfiguration(const Settings& settings)
{
    DisplayConfiguration configuration;
    configuration.width = settings.GetInt("Vantorel/Windows/BackBuffer/width");
    configuration.height = settings.GetInt("Vantorel/Windows/BackBuffer/height");
    configuration.format = settings.GetString("Vantorel/Windows/BackBuffer/format");
    configuration.antiAliasing = settings.GetString("Vantorel/Windows/BackBuffer/antiAliasing");
    configuration.vSync = settings.GetBool("Vantorel/Windows/BackBuffer/vSync");
    configuration.fullScreen = settings.GetBool("Vantorel/Windows/BackBuffer/fullScreen");
    // Presence is kept apart from the text, so that a missing key differs from one that is present
    // but empty.
    configuration.hasDriverType = settings.HasVariable("Vantorel/Windows/Driver/type");
    if (configuration.hasDriverType)
        configuration.driverType = settings.GetString("Vantorel/Windows/Driver/type");
    return configuration;
}

std::int32_t ReadRefreshRate(const Settings& settings)
{
    return settings.GetInt("Vantorel/Windows/BackBuffer/refreshRate");
}

DisplaySettings MakeDisplaySettings(const DisplayConfiguration& configuration, Window* window)
{
    DisplaySettings settings;
    settings.window = window;
    settings.width = configuration.width;
    settings.height = configuration.height;
    settings.format = BackBufferFormatFromText(configuration.format);
    settings.multisampleType = MultisampleTypeFromText(configuration.antiAliasing);
    settings.windowed = configuration.fullScreen ? 0 : 1;
    settings.vSync = configuration.vSync ? 1 : 0;
    return settings;
}

std::int32_t GetDriverKind(const DisplayConfiguration& configuration)
{
    // Without the key the parser is not called at all, as driverType was never filled.
    return configuration.hasDriverType ? RenderDevice::ParseDriverType(configuration.driverType) : 0;
}

D3DFORMAT BackBufferFormatFromText(const String&)
{
    return D3DFMT_A8R8G8B8;
}

D3DMULTISAMPLE_TYPE MultisampleTypeFromText(const String& text)
{
    // "4x" passes over two rows and returns at the third; "3x" matches none and falls through to
    // no multisampling.
    for (const MultisampleName& name : kMultisampleNames)
        if (text.Compare(name.text) == 0)
            return name.type;
    return D3DMULTISAMPLE_NONE;
}
