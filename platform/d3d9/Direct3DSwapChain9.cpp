#include "platform/d3d9/Direct3DSwapChain9.h"

#include "platform/d3d9/D3D9StandIn.h"

IDirect3DSwapChain9::IDirect3DSwapChain9(IDirect3DDevice9* device, bool implicit)
    : D3D9Resource("IDirect3DSwapChain9", device, D3DPOOL_DEFAULT, implicit)
{
}

HRESULT IDirect3DSwapChain9::Present(const D3DRECT* sourceRect, const D3DRECT* destRect, Window* destWindowOverride,
                                     const void* dirtyRegion, std::uint32_t flags)
{
    RecordCall("Present", "%s, %s, %s, %s, 0x%08X", sourceRect != nullptr ? "rect" : "null",
               destRect != nullptr ? "rect" : "null", destWindowOverride != nullptr ? "window" : "null",
               dirtyRegion != nullptr ? "region" : "null", flags);
    if (D3D9StandIn::GetDeviceState() != D3D9StandIn::DeviceState::Ok)
        return D3DERR_DEVICELOST;
    ++m_presentCount;
    return D3D_OK;
}
