#pragma once

#include "foundation/core/NonCopyable.h"
#include "render/device/DefaultPoolEntry.h"

#include <memory>

class IDirect3DSurface9;
class IDirect3DSwapChain9;
class Window;

// A second swap chain of the device that presents into another window (a tool window beside the game's,
// say). It lives in the default pool: it joins the swap-chain registry, is released when the device
// is lost and created again after the reset.
//
//   WindowSwapChain chain(toolWindow);
//   { RenderBuffer binding(chain); ...draw... } chain.Present();
class WindowSwapChain : public NonCopyable
{
public:
    // Registers and creates the swap chain.
    explicit WindowSwapChain(Window* window);
    ~WindowSwapChain() override;

    // Under the device lock: a swap chain of the window's client size in the device's display format,
    // one discarded back buffer, windowed, with a D24S8 depth surface, presenting on the vertical retrace
    // when the display settings ask for it; then its back buffer 0.
    void Create();
    // Releases the back buffer, then the swap chain.
    void Release();

    // Makes the back buffer render target 0.
    void Bind();
    // Presents the whole back buffer.
    void Present();

    Window* GetWindow() const { return m_window; }
    IDirect3DSwapChain9* GetSwapChain() const { return m_swapChain; }
    IDirect3DSurface9* GetBackBuffer() const { return m_backBuffer; }

    // Device loss: called by the registry walk under the device lock.
    void ReleaseDeviceObject() { Release(); }
    void CreateDeviceObject() { Create(); }

private:
    Window* m_window;
    IDirect3DSwapChain9* m_swapChain = nullptr;
    IDirect3DSurface9* m_backBuffer = nullptr;
    std::unique_ptr<DefaultPoolEntry<WindowSwapChain>> m_registration;
};
