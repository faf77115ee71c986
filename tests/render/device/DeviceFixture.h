#pragma once

#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/windows/ManualClock.h"
#include "platform/windows/Window.h"
#include "render/device/DisplaySettings.h"
#include "render/device/RenderDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A render device on a 640 x 480 window over a fresh stand-in machine and a manual clock. The device
// is published as the instance; Open creates the Direct3D device.
class DeviceFixture : public ::testing::Test
{
protected:
    DeviceFixture() : m_window(640, 480)
    {
        D3D9StandIn::Restore();
        m_device = std::make_unique<RenderDevice>();
        RenderDevice::SetInstance(m_device.get());
    }

    ~DeviceFixture() override
    {
        CloseDevice();
        D3D9StandIn::Restore();
    }

    DisplaySettings WindowedSettings()
    {
        DisplaySettings settings;
        settings.window = &m_window;
        settings.width = 640;
        settings.height = 480;
        settings.refreshRate = 60;
        return settings;
    }

    void Open() { m_device->CreateDevice(WindowedSettings(), 0); }

    void CloseDevice()
    {
        RenderDevice::SetInstance(nullptr);
        m_device.reset();
    }

    RenderDevice& Device() { return *m_device; }
    IDirect3DDevice9& Direct3DDevice() { return *m_device->GetDevice(); }

    static std::vector<std::string> Calls(const char* prefix) { return D3D9StandIn::GetCallLog().GetCalls(prefix); }
    static void ClearCalls() { D3D9StandIn::GetCallLog().Clear(); }

    ManualClock m_clock;
    Window m_window;
    std::unique_ptr<RenderDevice> m_device;
};
