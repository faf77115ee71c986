#pragma once

#include "foundation/text/String.h"
#include "render/device/DisplaySettings.h"

#include <cstdint>

class Settings;

// The display keys of the engine configuration that the window is made from, as read from the settings:
// "Vantorel/Windows/BackBuffer/width", "height" (numbers), "format", "antiAliasing" (texts), "vSync",
// "fullScreen" (booleans) and "Vantorel/Windows/Driver/type" (text, when present).
struct DisplayConfiguration
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    String format;
    String antiAliasing;
    bool vSync = false;
    bool fullScreen = false;
    bool hasDriverType = false;
    String driverType;
};

// Reads the keys; a missing key reads as 0, an empty text or false.
DisplayConfiguration ReadDisplayConfiguration(const Settings& settings);
// "Vantorel/Windows/BackBuffer/refreshRate", read once the window is made; 0 when missing.
std::int32_t ReadRefreshRate(const Settings& settings);

// The settings for the window: format and multisample type from their texts, windowed = not fullScreen;
// the refresh rate is left 0.
DisplaySettings MakeDisplaySettings(const DisplayConfiguration& configuration, Window* window);
// RenderDevice::ParseDriverType of the driver type when the key is present, else 0.
std::int32_t GetDriverKind(const DisplayConfiguration& configuration);

// The back buffer is always D3DFMT_A8R8G8B8: "R8G8B8A8" is the one text known, and any other text
// gives the same format.
D3DFORMAT BackBufferFormatFromText(const String& text);
// "none" 0, "2x" 2, "4x" 4, "8x" 8, "16x" 16, compared exactly; any other text gives 0.
D3DMULTISAMPLE_TYPE MultisampleTypeFromText(const String& text);
