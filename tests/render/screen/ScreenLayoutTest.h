/*
 * Gives a test a window and a render device built on it, and clears the static state they leave
 * behind. OpenDevice starts by closing what is open, so one test can run through several sizes.
 */
#pragma once

#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/Window.h"
#include "render/device/DisplaySettings.h"
#include "render/device/RenderDevice.h"
#include "render/screen/ScreenLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// Opens a render device on a window of a given client size, whose client area the layout reads.
class ScreenLayoutTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CloseDevice();
        // The flag is static and outlives the device, so the next test would inherit it.
        ScreenLayout::SetLetterbox(true);
    }

    void OpenDevice(std::int32_t clientWidth, std::int32_t clientHeight, std::int32_t backBufferWidth,
                    std::int32_t backBufferHeight)
    {
        CloseDevice();
        D3D9StandIn::Restore();
        m_window = std::make_unique<Window>(clientWidth, clientHeight);
        m_device = std::make_unique<RenderDevice>();
        RenderDevice::SetInstance(m_device.get());
        DisplaySettings settings;
        settings.window = m_window.get();
        settings.width = backBufferWidth;
        settings.height = backBufferHeight;
        m_device->CreateDevice(settings, 0);
        ScreenLayout::Initialize();
    }

    void CloseDevice()
    {
        // The static pointer is cleared before the device dies, and the window goes after the
        // device that was created on it.
        RenderDevice::SetInstance(nullptr);
        m_device.reset();
        RenderDevice::ForgetDeviceStateCaches();
        m_window.reset();
        D3D9StandIn::Restore();
    }

private:
    std::unique_ptr<Window> m_window;
    std::unique_ptr<RenderDevice> m_device;
};
