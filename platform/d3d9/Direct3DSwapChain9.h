#pragma once

#include "platform/d3d9/D3D9Resource.h"

// A swap chain of the stand-in device. Presenting shows nothing; it is recorded and counted.
class IDirect3DSwapChain9 : public D3D9Resource
{
public:
    IDirect3DSwapChain9(IDirect3DDevice9* device, bool implicit);

    // The engine presents the whole back buffer: every pointer null, flags 0. Fails with
    // D3DERR_DEVICELOST while the device is lost.
    HRESULT Present(const D3DRECT* sourceRect, const D3DRECT* destRect, Window* destWindowOverride, const void* dirtyRegion,
                    std::uint32_t flags);

    std::uint32_t GetPresentCount() const { return m_presentCount; }

private:
    std::uint32_t m_presentCount = 0;
};
