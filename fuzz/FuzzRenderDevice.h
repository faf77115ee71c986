#pragma once

#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/ManualClock.h"
#include "platform/windows/Window.h"
#include "render/device/DisplaySettings.h"
#include "render/device/RenderDevice.h"

#include <cstdint>

// The render device of the fuzz targets that make device objects: an open stand-in device on a small
// window, published as the instance for the target's lifetime (one per target: objects made on it must
// go before it does). The stand-in's call log is off: no
// target reads it, and recording every call would only slow each input.
//
//   static FuzzRenderDevice device(64);
class FuzzRenderDevice
{
public:
    explicit FuzzRenderDevice(std::int32_t windowSize) : m_window(windowSize, windowSize)
    {
        RenderDevice::SetInstance(&m_device);
        DisplaySettings settings;
        settings.window = &m_window;
        settings.width = windowSize;
        settings.height = windowSize;
        m_device.CreateDevice(settings, 0);
        D3D9StandIn::GetCallLog().SetEnabled(false);
    }
    // Withdrawn before it goes, as the engine deletes its device: what the device releases on its way
    // out (its context's textures) then finds no device to lock.
    ~FuzzRenderDevice()
    {
        if (RenderDevice::GetInstance() == &m_device)
            RenderDevice::SetInstance(nullptr);
        RenderDevice::ForgetDeviceStateCaches();
    }
    FuzzRenderDevice(const FuzzRenderDevice&) = delete;
    FuzzRenderDevice& operator=(const FuzzRenderDevice&) = delete;

private:
    ManualClock m_clock;
    Window m_window;
    RenderDevice m_device;
};
