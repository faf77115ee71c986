#include "render/device/RenderContext.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DSwapChain9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/ColorBuffer.h"
#include "render/device/DepthBuffer.h"
#include "render/device/DeviceLock.h"
#include "render/device/ReleaseObject.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderTarget.h"
#include "render/device/TextureBase.h"

RenderContext::RenderContext(const DisplaySettings& settings)
    : m_settings(settings),
      m_viewPort(0, 0, static_cast<std::uint32_t>(settings.width), static_cast<std::uint32_t>(settings.height))
{
    m_registration = std::make_unique<DefaultPoolEntry<RenderContext>>(DeviceResourceKind::RenderContexts, *this);
    Create();
    m_texture = new TextureBase<TextureImpl>(*this);
}

RenderContext::~RenderContext()
{
    // Out of the registry before anything goes: a device-loss walk must not create the surfaces and the
    // swap chain again for a context that is being destroyed, where nothing would ever release them.
    m_registration.reset();
    ReleaseObject(m_texture);
    Release();
    ReleaseObject(m_colorBuffer);
    ReleaseObject(m_depthBuffer);
}

void RenderContext::Create()
{
    DeviceLock lock;
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    device->CreateTexture(static_cast<std::uint32_t>(m_settings.width), static_cast<std::uint32_t>(m_settings.height), 1,
                          D3DUSAGE_RENDERTARGET, m_settings.format, D3DPOOL_DEFAULT, &m_copyTexture, nullptr);
    if (m_copyTexture != nullptr)
        m_copyTexture->GetSurfaceLevel(0, &m_copySurface);
    device->GetRenderTarget(0, &m_backBufferSurface);
    device->GetDepthStencilSurface(&m_depthStencilSurface);

    if (m_colorBuffer != nullptr)
        m_colorBuffer->GetSurface().SetSurfaces(m_copyTexture, m_backBufferSurface);
    else
        m_colorBuffer = new ColorBuffer(*this);
    if (m_depthBuffer != nullptr)
        m_depthBuffer->GetSurface().SetSurfaces(nullptr, m_depthStencilSurface);
    else
        m_depthBuffer = new DepthBuffer(*this);

    m_renderTarget = new RenderTarget(m_colorBuffer, m_depthBuffer, m_texture);
    device->GetSwapChain(0, &m_swapChain);
}

void RenderContext::Release()
{
    ReleaseObject(m_copyTexture);
    ReleaseObject(m_copySurface);
    if (m_colorBuffer != nullptr)
        m_colorBuffer->GetSurface().SetSurfaces(nullptr, nullptr);
    if (m_depthBuffer != nullptr)
        m_depthBuffer->GetSurface().SetSurfaces(nullptr, nullptr);
    delete m_renderTarget;
    m_renderTarget = nullptr;
    ReleaseObject(m_swapChain);
    ReleaseObject(m_backBufferSurface);
    ReleaseObject(m_depthStencilSurface);
}

void RenderContext::Bind()
{
    m_colorBuffer->Bind(0);
    m_depthBuffer->Bind(0);
}

void RenderContext::Unbind()
{
    m_colorBuffer->Unbind();
    m_depthBuffer->Unbind();
    m_backBufferChanged = true;
}

void RenderContext::Present()
{
    // A context whose swap chain the device would not hand out, or whose device objects a device loss
    // released and no reset has made again, has nothing to present; calling through the null chain
    // would bring the frame loop down.
    if (m_swapChain != nullptr)
        m_swapChain->Present(nullptr, nullptr, nullptr, nullptr, 0);
}

TextureBase<TextureImpl>* RenderContext::GrabBackBuffer()
{
    if (!m_backBufferChanged)
        return m_texture;
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    IDirect3DSurface9* backBuffer = nullptr;
    // A back buffer the device refuses cannot be copied (the copy would read through a null surface):
    // the copy keeps its old picture and stays marked out of date, so that the next grab tries again.
    if (device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer) != D3D_OK)
        return m_texture;
    const RECT whole{0, 0, m_settings.width, m_settings.height};
    device->StretchRect(backBuffer, &whole, m_copySurface, &whole, D3DTEXF_POINT);
    backBuffer->Release();
    m_backBufferChanged = false;
    return m_texture;
}
