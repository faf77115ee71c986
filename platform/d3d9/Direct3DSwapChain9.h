#pragma once

#include "platform/d3d9/D3D9Resource.h"
#include "platform/d3d9/D3D9TextureTypes.h"

class IDirect3DSurface9;

// A swap chain of the stand-in device. Presenting shows nothing; it is recorded and counted.
class IDirect3DSwapChain9 : public D3D9Resource
{
public:
    // The device's own swap chain (implicit); its back buffer is the device's.
    IDirect3DSwapChain9(IDirect3DDevice9* device, bool implicit);
    // An additional swap chain with a back buffer of its own, into the parameters' window.
    IDirect3DSwapChain9(IDirect3DDevice9* device, const D3DPRESENT_PARAMETERS& parameters);

    // Back buffer 0 (mono); one reference for the caller.
    HRESULT GetBackBuffer(std::uint32_t index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface);
    // The window it presents into; null for the device's own.
    Window* GetWindow() const { return m_window; }

    // The engine presents the whole back buffer: every pointer null, flags 0. Fails with
    // D3DERR_DEVICELOST while the device is lost.
    HRESULT Present(const D3DRECT* sourceRect, const D3DRECT* destRect, Window* destWindowOverride, const void* dirtyRegion,
                    std::uint32_t flags);

    std::uint32_t GetPresentCount() const { return m_presentCount; }

private:
    ~IDirect3DSwapChain9() override;

    std::uint32_t m_presentCount = 0;
    Window* m_window = nullptr;
    IDirect3DSurface9* m_backBuffer = nullptr;
};
