/*
 * Offers back buffers and counts presents for two kinds of swap chain, told apart by whether
 * m_backBuffer is set. A chain with its own buffer answers from it, and the device's chain passes
 * the request back to the device.
 */
#include "platform/d3d9/Direct3DSwapChain9.h"

#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/windows/Clock.h"

#include <memory>

// Leaves m_backBuffer null, which is what sends GetBackBuffer to the device.
IDirect3DSwapChain9::IDirect3DSwapChain9(IDirect3DDevice9* device, bool implicit)
    : D3D9Resource("IDirect3DSwapChain9", device, D3DPOOL_DEFAULT, implicit)
{
}

IDirect3DSwapChain9::IDirect3DSwapChain9(IDirect3DDevice9* device, const D3DPRESENT_PARAMETERS& parameters)
    : D3D9Resource("IDirect3DSwapChain9", device, D3DPOOL_DEFAULT, false), m_window(parameters.hDeviceWindow)
{
    // The new surface's first reference belongs to this chain until the destructor gives it back.
    m_backBuffer = new IDirect3DSurface9(device,
                                         std::make_shared<D3D9SurfaceMemory>(parameters.BackBufferWidth,
                                                                             parameters.BackBufferHeight,
                                                                             parameters.BackBufferFormat),
                                         D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, parameters.MultiSampleType);
    // The swap chain's own reference: it does not hold up a Reset by itself.
    m_backBuffer->MakeCreatorReferenceInternal();
}

IDirect3DSwapChain9::~IDirect3DSwapChain9()
{
    // Null for the device's own chain, which has no buffer to release.
    if (m_backBuffer != nullptr)
        m_backBuffer->ReleaseInternalReference();
}

HRESULT IDirect3DSwapChain9::GetBackBuffer(std::uint32_t index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface)
{
    RecordCall("GetBackBuffer", "%u, %u", index, static_cast<unsigned>(type));
    if (surface == nullptr)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (m_backBuffer == nullptr)
    {
        // Asks for swap chain 0 of the device; without a device there is nothing to hand out.
        IDirect3DDevice9* device = GetDevice();
        return device != nullptr ? device->GetBackBuffer(0, index, type, surface) : D3DERR_INVALIDCALL;
    }
    // An additional chain has exactly one buffer, so index 0 is the only valid one.
    if (index != 0 || type != D3DBACKBUFFER_TYPE_MONO)
        return D3DERR_INVALIDCALL;
    // The caller's reference is separate from the chain's internal one and must be released by the
    // caller.
    m_backBuffer->AddRef();
    *surface = m_backBuffer;
    return D3D_OK;
}

HRESULT IDirect3DSwapChain9::Present(const D3DRECT* sourceRect, const D3DRECT* destRect, Window* destWindowOverride,
                                     const void* dirtyRegion, std::uint32_t flags)
{
    RecordCall("Present", "%s, %s, %s, %s, 0x%08X", sourceRect != nullptr ? "rect" : "null",
               destRect != nullptr ? "rect" : "null", destWindowOverride != nullptr ? "window" : "null",
               dirtyRegion != nullptr ? "region" : "null", flags);
    // A lost device returns before the count and the notification, so failed presents leave both
    // untouched.
    if (D3D9StandIn::GetDeviceState() != D3D9StandIn::DeviceState::Ok)
        return D3DERR_DEVICELOST;
    ++m_presentCount;
    NotifyFramePresented();
    return D3D_OK;
}
