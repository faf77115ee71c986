/*
 * Answers display-mode queries and creates devices from settings scripted through D3D9StandIn.
 * Direct3DCreate9 yields the interface object, whose mode list a caller walks by count and index
 * before asking for a device. Calls are logged before their arguments are checked, so refused ones
 * appear in the log too.
 */
#include "platform/d3d9/Direct3D9.h"

#include "platform/d3d9/D3D9Format.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3DDevice9.h"

IDirect3D9::IDirect3D9() : D3D9Object("IDirect3D9") {}

std::uint32_t IDirect3D9::GetAdapterModeCount(std::uint32_t adapter, D3DFORMAT format)
{
    RecordCall("GetAdapterModeCount", "%u, %u", adapter, static_cast<unsigned>(format));
    if (adapter != D3DADAPTER_DEFAULT)
        return 0;
    return static_cast<std::uint32_t>(D3D9StandIn::GetDisplayModes(format).size());
}

HRESULT IDirect3D9::EnumAdapterModes(std::uint32_t adapter, D3DFORMAT format, std::uint32_t mode, D3DDISPLAYMODE* displayMode)
{
    RecordCall("EnumAdapterModes", "%u, %u, %u", adapter, static_cast<unsigned>(format), mode);
    const std::vector<D3DDISPLAYMODE> modes = D3D9StandIn::GetDisplayModes(format);
    // The last valid index is one below the count: with three modes, 2 succeeds and 3 fails. An
    // empty list refuses every index.
    if (adapter != D3DADAPTER_DEFAULT || mode >= modes.size() || displayMode == nullptr)
        return D3DERR_INVALIDCALL;
    *displayMode = modes[mode];
    return D3D_OK;
}

HRESULT IDirect3D9::CreateDevice(std::uint32_t adapter, D3DDEVTYPE deviceType, Window* focusWindow, std::uint32_t behaviorFlags,
                                 D3DPRESENT_PARAMETERS* presentationParameters, IDirect3DDevice9** device)
{
    RecordCall("CreateDevice", "%u, %u, %s, 0x%08X", adapter, static_cast<unsigned>(deviceType),
               focusWindow != nullptr ? "window" : "null", behaviorFlags);
    if (device == nullptr)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    // deviceType is only logged; it does not affect the outcome.
    if (adapter != D3DADAPTER_DEFAULT || presentationParameters == nullptr ||
        !FitsD3D9BackBufferLimits(*presentationParameters))
        return D3DERR_INVALIDCALL;
    // Asked after the argument checks, so an invalid call never reaches the scripted refusal.
    if (D3D9StandIn::TakeDeviceRefusal())
        return D3DERR_NOTAVAILABLE;
    *device = new IDirect3DDevice9(focusWindow, behaviorFlags, *presentationParameters);
    return D3D_OK;
}

IDirect3D9* Direct3DCreate9(std::uint32_t sdkVersion)
{
    // Goes straight to the shared log because no object exists yet to record through.
    D3D9StandIn::GetCallLog().Record("Direct3DCreate9", "%u", sdkVersion);
    if (sdkVersion != D3D_SDK_VERSION || !D3D9StandIn::IsRuntimeInstalled())
        return nullptr;
    return new IDirect3D9();
}
