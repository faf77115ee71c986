#include "render/device/CubeRenderTarget.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/DeviceLock.h"
#include "render/device/ReleaseObject.h"

CubeRenderTarget::CubeRenderTarget(const Desc& desc, D3DFORMAT format)
    : m_desc(desc),
      m_format(format),
      m_viewPort(0, 0, static_cast<std::uint32_t>(desc.width), static_cast<std::uint32_t>(desc.height), 0.0f, 1.0f),
      m_registration(std::make_unique<DefaultPoolEntry<CubeRenderTarget>>(DeviceResourceKind::CubeRenderTargets, *this))
{
    Create();
}

CubeRenderTarget::~CubeRenderTarget()
{
    // Out of the registry before the surfaces go: a device-loss walk must not create them again for a
    // target that is being destroyed, where nothing would ever release them.
    m_registration.reset();
    DeviceLock lock;
    Release();
}

void CubeRenderTarget::Create()
{
    DeviceLock lock;
    // Create runs again after every device reset; objects still held would be overwritten and never
    // released, and a default-pool object left alive makes the next reset fail.
    Release();
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    // Without a device (not yet created, or lost for good) there is nothing to create on, and going on
    // would crash through the null device; the objects are made after the next reset instead.
    if (device == nullptr)
        return;
    device->CreateCubeTexture(static_cast<std::uint32_t>(m_desc.width), 1, D3DUSAGE_RENDERTARGET, m_format,
                              D3DPOOL_DEFAULT, &m_cubeTexture, nullptr);
    TakeFace(NEGATIVE_Z_FACE);
    if (m_desc.hasDepth)
        device->CreateDepthStencilSurface(static_cast<std::uint32_t>(m_desc.width),
                                          static_cast<std::uint32_t>(m_desc.height), D3DFMT_D24S8, D3DMULTISAMPLE_NONE,
                                          0, 1, &m_depthSurface, nullptr);
}

void CubeRenderTarget::Release()
{
    ReleaseObject(m_depthSurface);
    ReleaseObject(m_faceSurface);
    ReleaseObject(m_cubeTexture);
}

void CubeRenderTarget::Bind(std::int32_t renderTargetIndex, std::int32_t face)
{
    TakeFace(face);
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    device->SetRenderTarget(static_cast<std::uint32_t>(renderTargetIndex), m_faceSurface);
    device->SetDepthStencilSurface(m_depthSurface);
}

void CubeRenderTarget::TakeFace(std::int32_t face)
{
    ReleaseObject(m_faceSurface);
    if (m_cubeTexture != nullptr)
        m_cubeTexture->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(face), 0, &m_faceSurface);
}
