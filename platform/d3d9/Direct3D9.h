#pragma once

#include "platform/d3d9/D3D9Object.h"
#include "platform/d3d9/D3D9Types.h"

class IDirect3DDevice9;

// The Direct3D 9 interface: the adapter's display modes (D3D9StandIn::SetDisplayModes) and device
// creation (which D3D9StandIn::RefuseDeviceCreation can make fail).
class IDirect3D9 : public D3D9Object
{
public:
    IDirect3D9();

    // Adapter 0 only; another adapter has no modes.
    std::uint32_t GetAdapterModeCount(std::uint32_t adapter, D3DFORMAT format);
    // D3DERR_INVALIDCALL for an index past the last mode or another adapter.
    HRESULT EnumAdapterModes(std::uint32_t adapter, D3DFORMAT format, std::uint32_t mode, D3DDISPLAYMODE* displayMode);

    // On success *device holds the new device (one reference for the caller); on failure it is null.
    HRESULT CreateDevice(std::uint32_t adapter, D3DDEVTYPE deviceType, Window* focusWindow, std::uint32_t behaviorFlags,
                         D3DPRESENT_PARAMETERS* presentationParameters, IDirect3DDevice9** device);
};

// Null when the runtime is missing (D3D9StandIn::SetRuntimeInstalled) or the SDK version is not
// D3D_SDK_VERSION.
IDirect3D9* Direct3DCreate9(std::uint32_t sdkVersion);
