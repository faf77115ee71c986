#pragma once

#include "foundation/core/NonCopyable.h"
#include "render/device/DefaultPoolEntry.h"
#include "render/device/DisplaySettings.h"
#include "render/device/ViewPort.h"

#include <cstdint>
#include <memory>

class ColorBuffer;
class DepthBuffer;
class IDirect3DSurface9;
class IDirect3DSwapChain9;
class IDirect3DTexture9;
class RenderTarget;
class TextureImpl;
template <typename Impl>
class TextureBase;

// The device's back buffer seen as a render target: its colour and depth buffers over the back-buffer
// and depth-stencil surfaces, the swap chain that presents it, and a copy texture (default pool,
// render-target usage) into which GrabBackBuffer copies the back buffer for shaders to sample through
// the context texture. Its device objects are released when the device is lost and taken again after
// the reset; in between it must not be bound.
class RenderContext : public NonCopyable
{
public:
    // Registers, runs Create and makes the context texture.
    explicit RenderContext(const DisplaySettings& settings);
    ~RenderContext() override;

    // Under the device lock: creates the copy texture, takes the device's back buffer, depth-stencil
    // surface and swap chain, hands them to the colour and depth buffers (made the first time) and makes
    // the context's render target.
    void Create();
    // Gives up every device object and deletes the context's render target.
    void Release();
    // Device loss: called by the registry walk under the device lock.
    void ReleaseDeviceObject() { Release(); }
    void CreateDeviceObject() { Create(); }

    // Binds the colour and depth buffers to slot 0.
    void Bind();
    // Unbinds both and marks the back buffer as changed.
    void Unbind();
    // Presents the whole back buffer through the swap chain.
    void Present();
    // The context texture. When the back buffer changed since the last copy, copies it whole into the
    // copy texture first.
    TextureBase<TextureImpl>* GrabBackBuffer();

    void SetBackBufferChanged() { m_backBufferChanged = true; }
    bool IsBackBufferChanged() const { return m_backBufferChanged; }

    std::int32_t GetWidth() const { return m_settings.width; }
    std::int32_t GetHeight() const { return m_settings.height; }
    const DisplaySettings& GetSettings() const { return m_settings; }
    IDirect3DTexture9* GetCopyTexture() const { return m_copyTexture; }
    IDirect3DSurface9* GetCopySurface() const { return m_copySurface; }
    IDirect3DSurface9* GetBackBufferSurface() const { return m_backBufferSurface; }
    IDirect3DSurface9* GetDepthStencilSurface() const { return m_depthStencilSurface; }
    IDirect3DSwapChain9* GetSwapChain() const { return m_swapChain; }
    ColorBuffer* GetColorBuffer() const { return m_colorBuffer; }
    DepthBuffer* GetDepthBuffer() const { return m_depthBuffer; }
    TextureBase<TextureImpl>* GetTexture() const { return m_texture; }
    RenderTarget* GetRenderTarget() const { return m_renderTarget; }
    const ViewPort& GetViewPort() const { return m_viewPort; }

private:
    DisplaySettings m_settings;
    IDirect3DTexture9* m_copyTexture = nullptr;
    IDirect3DSurface9* m_copySurface = nullptr;
    IDirect3DSurface9* m_backBufferSurface = nullptr;
    IDirect3DSurface9* m_depthStencilSurface = nullptr;
    ColorBuffer* m_colorBuffer = nullptr;
    DepthBuffer* m_depthBuffer = nullptr;
    IDirect3DSwapChain9* m_swapChain = nullptr;
    TextureBase<TextureImpl>* m_texture = nullptr;
    bool m_backBufferChanged = false;
    ViewPort m_viewPort;
    RenderTarget* m_renderTarget = nullptr;
    std::unique_ptr<DefaultPoolEntry<RenderContext>> m_registration;
};
