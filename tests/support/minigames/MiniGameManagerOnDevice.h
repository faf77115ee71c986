#pragma once

#include "minigames/framework/MiniGameManager.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/Window.h"
#include "render/device/DisplaySettings.h"
#include "render/device/RenderDevice.h"

// The minigame manager lives from its first use to the end of the process, and the game first uses it
// with its render device open: the manager's screen camera takes the back buffer's size (1280 x 720) and
// its shader materials their ids from the open device's binding registry. This makes it the same way, on
// a stand-in device that is closed again at once.
inline void MakeMiniGameManagerOnStandInDevice()
{
    Window window(1280, 720);
    DisplaySettings settings;
    settings.window = &window;
    settings.width = 1280;
    settings.height = 720;
    {
        RenderDevice device;
        RenderDevice::SetInstance(&device);
        device.CreateDevice(settings, 0);
        MiniGameManager::GetInstance();
        RenderDevice::SetInstance(nullptr);
    }
    RenderDevice::ForgetDeviceStateCaches();
    D3D9StandIn::Restore();
}
