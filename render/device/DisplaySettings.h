#pragma once

#include "platform/d3d9/D3D9Types.h"

#include <cstdint>

class Window;

// How the device is to be opened: filled by the engine from its configuration (see
// DisplayConfiguration.h) and passed to RenderDevice::CreateDevice.
struct DisplaySettings
{
    Window* window = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Used in full-screen mode only.
    std::int32_t refreshRate = 0;
    D3DFORMAT format = D3DFMT_A8R8G8B8;
    D3DMULTISAMPLE_TYPE multisampleType = D3DMULTISAMPLE_NONE;
    std::uint8_t windowed = 1;
    // 1: wait for the vertical retrace when presenting.
    std::uint8_t vSync = 0;
};
