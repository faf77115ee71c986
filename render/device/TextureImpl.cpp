#include "render/device/TextureImpl.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/ColorBuffer.h"
#include "render/device/DeviceLock.h"
#include "render/device/DeviceResource.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderTarget.h"
#include "render/device/SamplerStateCache.h"

#include <algorithm>
#include <utility>

// The registry entry of a borrowing texture: the device-loss walks give the texture up and take it again.
class TextureImpl::BorrowingEntry final : public DeviceResource
{
public:
    explicit BorrowingEntry(TextureImpl& impl) : DeviceResource(DeviceResourceKind::BorrowingTextures), m_impl(impl) {}

    void ReleaseDeviceObjects() override { m_impl.ReleaseBorrowed(); }
    void RestoreDeviceObjects() override { m_impl.ReacquireBorrowed(); }

private:
    TextureImpl& m_impl;
};

TextureImpl::AcquireReleaseHelper::~AcquireReleaseHelper()
{
    Release();
}

void TextureImpl::AcquireReleaseHelper::Release()
{
    if (m_texture != nullptr)
    {
        m_texture->Release();
        m_texture = nullptr;
    }
}

void TextureImpl::AcquireReleaseHelper::Borrow(IDirect3DTexture9* texture)
{
    Release();
    m_texture = texture;
    if (m_texture != nullptr)
        m_texture->AddRef();
}

void TextureImpl::AcquireReleaseHelperCB::Acquire()
{
    Borrow(m_source.GetSurface().GetTexture());
}

void TextureImpl::AcquireReleaseHelperBB::Acquire()
{
    Borrow(m_source.GetCopyTexture());
}

void TextureImpl::AcquireReleaseHelperRT::Acquire()
{
    ColorBuffer* buffer = m_depth ? nullptr : m_source.GetColorBuffer(0);
    Borrow(buffer != nullptr ? buffer->GetSurface().GetTexture() : nullptr);
}

void TextureImpl::AcquireReleaseHelperDB::Acquire()
{
    Borrow(nullptr);
}

void TextureImpl::AcquireReleaseHelperRTCube::Acquire()
{
    Borrow(nullptr);
}

TextureImpl::TextureImpl(std::int32_t width, std::int32_t height, D3DFORMAT format, std::int32_t levels)
    : m_kind(OWNED), m_format(format), m_width(width), m_height(height), m_levels(levels)
{
    DeviceLock lock;
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    // Loader threads and the texture manager may make textures before the device is open or after it has
    // closed: creating through a null device would crash, so the texture stays null as a failed creation.
    if (device != nullptr)
        device->CreateTexture(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                              static_cast<std::uint32_t>(levels), 0, format, D3DPOOL_MANAGED, &m_texture, nullptr);
}

TextureImpl::TextureImpl(Kind kind, std::int32_t width, std::int32_t height, D3DFORMAT format,
                         std::unique_ptr<AcquireReleaseHelper> helper)
    : m_kind(kind), m_format(format), m_width(width), m_height(height), m_levels(1), m_helper(std::move(helper))
{
    m_registration = std::make_unique<BorrowingEntry>(*this);
    ReacquireBorrowed();
}

TextureImpl::~TextureImpl()
{
    // Out of the borrowing registry before anything goes: a device-loss walk on the main thread would
    // otherwise reach this impl while its texture and helper are being released, and take a texture
    // again for an impl that no longer exists.
    m_registration.reset();
    DeviceLock lock;
    ForgetStageTexture(m_texture);
    if (m_readBackSurface != nullptr)
        m_readBackSurface->Release();
    if (m_helper != nullptr)
        m_helper.reset();
    else if (m_texture != nullptr)
        m_texture->Release();
}

bool TextureImpl::Lock(const Recti& rect, std::uint32_t flags, std::int32_t level)
{
    m_bits = nullptr;
    m_pitch = 0;
    // The texture is null when the device could not create it, or, borrowed, while its owner has released
    // it with the device's objects: locking would call through null. A second read-back lock would
    // overwrite, and so leak, the surface of the first. The result tells the caller that there are no
    // bits to write, as when the device refuses.
    if (m_texture == nullptr || m_readBackSurface != nullptr)
        return false;
    const bool whole = rect.width == 0 && rect.height == 0;
    const RECT area{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    D3DLOCKED_RECT locked{};
    if (m_kind == OWNED)
    {
        if (m_texture->LockRect(static_cast<std::uint32_t>(level), &locked, whole ? nullptr : &area, flags) != D3D_OK)
            return false;
    }
    else
    {
        IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
        IDirect3DSurface9* levelSurface = nullptr;
        if (m_texture->GetSurfaceLevel(0, &levelSurface) != D3D_OK)
            return false;
        const bool copied =
            device->CreateOffscreenPlainSurface(static_cast<std::uint32_t>(m_width), static_cast<std::uint32_t>(m_height),
                                                m_format, D3DPOOL_SYSTEMMEM, &m_readBackSurface, nullptr) == D3D_OK &&
            device->GetRenderTargetData(levelSurface, m_readBackSurface) == D3D_OK &&
            m_readBackSurface->LockRect(&locked, whole ? nullptr : &area, flags) == D3D_OK;
        levelSurface->Release();
        if (!copied)
        {
            if (m_readBackSurface != nullptr)
                m_readBackSurface->Release();
            m_readBackSurface = nullptr;
            return false;
        }
    }
    m_bits = locked.pBits;
    m_pitch = locked.Pitch;
    return true;
}

void TextureImpl::Unlock(std::int32_t level)
{
    if (m_readBackSurface != nullptr)
    {
        m_readBackSurface->UnlockRect();
        m_readBackSurface->Release();
        m_readBackSurface = nullptr;
    }
    // A failed creation or a released borrowed texture leaves no texture to unlock.
    else if (m_texture != nullptr)
    {
        m_texture->UnlockRect(static_cast<std::uint32_t>(level));
    }
    m_bits = nullptr;
    m_pitch = 0;
}

std::int32_t TextureImpl::GetLevelWidth(std::int32_t level) const
{
    if (m_kind != OWNED)
        return m_width;
    return level >= 0 && level < 31 ? std::max(1, m_width >> level) : 0;
}

std::int32_t TextureImpl::GetLevelHeight(std::int32_t level) const
{
    if (m_kind != OWNED)
        return m_height;
    return level >= 0 && level < 31 ? std::max(1, m_height >> level) : 0;
}

void TextureImpl::ReleaseBorrowed()
{
    if (m_helper == nullptr)
        return;
    ForgetStageTexture(m_texture);
    m_helper->Release();
    m_texture = nullptr;
}

void TextureImpl::ReacquireBorrowed()
{
    if (m_helper == nullptr)
        return;
    m_helper->Acquire();
    m_texture = m_helper->GetTexture();
}
