#pragma once

#include "render/device/DeviceResource.h"

class IDirect3DDevice9;
class IDirect3DSwapChain9;

// The device's back buffer as a place to draw into. For now it holds the swap chain through which the
// frame is presented; the back-buffer surfaces and the copy texture come with render targets. Its
// device objects are released when the device is lost and taken again after the reset.
class RenderContext : public DeviceResource
{
public:
    explicit RenderContext(IDirect3DDevice9* device);
    ~RenderContext() override;

    // Presents the whole back buffer (the frame drawn so far) through the swap chain.
    void Present();

    IDirect3DSwapChain9* GetSwapChain() const { return m_swapChain; }

    void ReleaseDeviceObjects() override;
    void RestoreDeviceObjects() override;

private:
    IDirect3DDevice9* m_device;
    IDirect3DSwapChain9* m_swapChain = nullptr;
};
