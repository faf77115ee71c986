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
        RenderDevice::ForgetDeviceStateCaches();
    }

    RenderDevice& Device() { return *m_device; }
    IDirect3DDevice9& Direct3DDevice() { return *m_device->GetDevice(); }

    static std::vector<std::string> Calls(const char* prefix) { return D3D9StandIn::GetCallLog().GetCalls(prefix); }
    static void ClearCalls() { D3D9StandIn::GetCallLog().Clear(); }

    // The draw calls in the call log, and those of them that the device refused: made while no scene was
    // open.
    struct LoggedDraws
    {
        std::vector<std::string> all;
        std::vector<std::string> outsideAScene;
    };
    static LoggedDraws DrawsInCallLog()
    {
        LoggedDraws draws;
        bool inScene = false;
        for (const std::string& call : Calls("IDirect3DDevice9::"))
        {
            if (call == "IDirect3DDevice9::BeginScene()" || call == "IDirect3DDevice9::EndScene()")
                inScene = call == "IDirect3DDevice9::BeginScene()";
            else if (call.starts_with("IDirect3DDevice9::Draw"))
            {
                draws.all.push_back(call);
                if (!inScene)
                    draws.outsideAScene.push_back(call);
            }
        }
        return draws;
    }

    ManualClock m_clock;
    Window m_window;
    std::unique_ptr<RenderDevice> m_device;
};
