#include "render/device/TextureCube.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/CubeRenderTarget.h"
#include "render/device/DeviceLock.h"
#include "render/device/ReleaseObject.h"
#include "render/device/SamplerStateCache.h"
#include "render/device/TextureLifetime.h"
#include "render/images/ImagePixelRows.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr std::uint32_t kTextureCubeReadBackFlags = D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE;
} // namespace

TextureCubeImpl::TextureCubeImpl(std::int32_t edge, std::int32_t height, D3DFORMAT format)
    : m_edge(edge), m_height(height), m_format(format)
{
    DeviceLock lock;
    RenderDevice::GetInstance()->GetDevice()->CreateCubeTexture(static_cast<std::uint32_t>(edge), 0, 0, format, D3DPOOL_MANAGED, &m_texture, nullptr);
}

TextureCubeImpl::TextureCubeImpl(CubeRenderTarget& target)
    : m_edge(target.GetDesc().width),
      m_height(target.GetDesc().height),
      m_format(D3DFMT_A8R8G8B8),
      m_kind(RENDER_TARGET),
      m_target(&target),
      m_registration(std::make_unique<DefaultPoolEntry<TextureCubeImpl>>(DeviceResourceKind::BorrowingTextures, *this))
{
    DeviceLock lock;
    CreateDeviceObject();
}

TextureCubeImpl::~TextureCubeImpl()
{
    // Out of the registry first: a device-loss walk must not take the target's texture again for a cube
    // part that is being destroyed.
    m_registration.reset();
    DeviceLock lock;
    if (m_readBackSurface != nullptr)
        m_readBackSurface->Release();
    ReleaseDeviceObject();
}

void TextureCubeImpl::ReleaseDeviceObject()
{
    ForgetStageTexture(m_texture);
    ReleaseObject(m_texture);
}

void TextureCubeImpl::CreateDeviceObject()
{
    if (m_target == nullptr)
        return;
    ReleaseDeviceObject();
    m_texture = m_target->GetCubeTexture();
    if (m_texture != nullptr)
        m_texture->AddRef();
}

bool TextureCubeImpl::ReadBackFace(const RECT* area, std::uint32_t flags, std::int32_t face, D3DLOCKED_RECT& locked)
{
    IDirect3DDevice9* device = RenderDevice::GetInstance()->GetDevice();
    IDirect3DSurface9* faceSurface = nullptr;
    if (m_texture->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(face), 0, &faceSurface) != D3D_OK)
        return false;
    const bool copied =
        device->CreateOffscreenPlainSurface(static_cast<std::uint32_t>(m_edge), static_cast<std::uint32_t>(m_edge),
                                            m_format, D3DPOOL_SYSTEMMEM, &m_readBackSurface, nullptr) == D3D_OK &&
        device->GetRenderTargetData(faceSurface, m_readBackSurface) == D3D_OK &&
        m_readBackSurface->LockRect(&locked, area, flags) == D3D_OK;
    faceSurface->Release();
    if (!copied && m_readBackSurface != nullptr)
    {
        m_readBackSurface->Release();
        m_readBackSurface = nullptr;
    }
    return copied;
}

bool TextureCubeImpl::LockFace(const Recti& rect, std::uint32_t flags, std::int32_t face)
{
    m_bits = nullptr;
    m_pitch = 0;
    // A face outside the six names no surface of the cube: handed on, it would index past the device
    // texture's faces (and the read-back's per-face copies).
    if (m_texture == nullptr || face < 0 || face >= TextureCube::FACE_COUNT)
        return false;
    const bool whole = rect.width == 0 && rect.height == 0;
    const RECT area{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    D3DLOCKED_RECT locked{};
    if (m_kind == RENDER_TARGET ? !ReadBackFace(whole ? nullptr : &area, flags, face, locked)
                                : m_texture->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 0, &locked,
                                                      whole ? nullptr : &area, flags) != D3D_OK)
        return false;
    m_bits = locked.pBits;
    m_pitch = locked.Pitch;
    return true;
}

void TextureCubeImpl::UnlockFace(std::int32_t face)
{
    // Only a face that was locked is unlocked: after a refused lock (a face outside the six, or with no
    // texture, whose creation the device refused) there is nothing to unlock, and the call would go
    // through null or name a face the cube does not have.
    if (m_readBackSurface != nullptr)
    {
        m_readBackSurface->UnlockRect();
        m_readBackSurface->Release();
        m_readBackSurface = nullptr;
    }
    else if (m_texture != nullptr && m_bits != nullptr)
        m_texture->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 0);
    m_bits = nullptr;
    m_pitch = 0;
}

TextureCube::TextureCube(std::int32_t width, std::int32_t height, D3DFORMAT format, std::int32_t levels, std::uint32_t)
    : m_impl(new TextureCubeImpl(width, height, format)), m_width(width), m_height(height)
{
    if (levels < 2)
        DisableMipFilter();
}

TextureCube::TextureCube(CubeRenderTarget& target, bool)
    : m_impl(new TextureCubeImpl(target)), m_width(target.GetDesc().width), m_height(target.GetDesc().height)
{
    DisableMipFilter();
}

TextureCube::~TextureCube()
{
    if (TextureLifetimeObserver* observer = TextureLifetimeObserver::GetInstalled())
        observer->OnTextureCubeDestroyed(this);
    ReleaseImpl();
}

void TextureCube::Bind(std::uint32_t stage)
{
    SetStageSampler(stage, *this);
    SetStageTexture(stage, m_impl != nullptr ? m_impl->GetTexture() : nullptr);
}

void TextureCube::Unbind(std::uint32_t stage)
{
    ClearStageTexture(stage);
}

bool TextureCube::LockFace(const Recti& rect, std::uint32_t flags, std::int32_t face)
{
    m_lockFlags = flags;
    return m_impl != nullptr && m_impl->LockFace(rect, flags, face);
}

void TextureCube::UnlockFace(std::int32_t face)
{
    // A stub has no device part, and so nothing locked to unlock.
    if (m_impl != nullptr)
        m_impl->UnlockFace(face);
}

void* TextureCube::GetBits() const
{
    return m_impl != nullptr ? m_impl->GetBits() : nullptr;
}

std::int32_t TextureCube::GetPitch() const
{
    return m_impl != nullptr ? m_impl->GetPitch() : 0;
}

void TextureCube::SetImpl(TextureCubeImpl* impl)
{
    if (impl != nullptr)
        impl->AddReference();
    ReleaseImpl();
    m_impl = impl;
}

void TextureCube::SwapImpl(TextureCube& other)
{
    std::swap(m_impl, other.m_impl);
}

void TextureCube::ReleaseImpl()
{
    if (m_impl != nullptr)
    {
        m_impl->Release();
        m_impl = nullptr;
    }
}

// The conversions write and read four bytes per texel: with texels of another format they would run past
// the locked face.
bool TextureCube::HasFourByteTexels() const
{
    return m_impl != nullptr && (m_impl->GetFormat() == D3DFMT_A8R8G8B8 || m_impl->GetFormat() == D3DFMT_X8R8G8B8);
}

bool TextureCube::FromPixels(const PixelRows& image)
{
    return HasFourByteTexels() && TransferFaces(image, true);
}

bool TextureCube::ToPixels(const PixelRows& image)
{
    return HasFourByteTexels() && TransferFaces(image, false);
}

bool TextureCube::FromImage(Image& image)
{
    return FromPixels(ImagePixelRows(image));
}

bool TextureCube::ToImage(Image& image)
{
    return ToPixels(ImagePixelRows(image));
}

bool TextureCube::TransferFaces(const PixelRows& image, bool upload)
{
    // The image's rows and the face's edge bound each band: past either the copy would run outside the
    // image or the locked face. A face that does not lock has no bits to copy: the transfer stops.
    const std::int32_t edge = m_impl->GetEdge();
    const std::int32_t width = std::min(image.width, edge);
    for (std::int32_t face = 0; face < FACE_COUNT; ++face)
    {
        const std::int32_t firstRow = face * m_height;
        const std::int32_t rows = std::clamp(std::min(image.height - firstRow, m_height), 0, edge);
        if (!LockFace(Recti(), upload ? 0 : kTextureCubeReadBackFlags, face))
            return false;
        if (rows > 0)
        {
            std::uint8_t* pixels = image.pixels + static_cast<std::intptr_t>(firstRow) * image.pitch;
            auto* texels = static_cast<std::uint8_t*>(GetBits());
            if (upload)
                CopyPixelsToTexels(pixels, image.pitch, image.bitsPerPixel, texels, GetPitch(), width, rows);
            else
                CopyTexelsToPixels(texels, GetPitch(), pixels, image.pitch, image.bitsPerPixel, width, rows);
        }
        UnlockFace(face);
    }
    return true;
}
