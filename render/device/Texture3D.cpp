#include "render/device/Texture3D.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/DeviceLock.h"
#include "render/device/SamplerStateCache.h"
#include "render/device/TextureLifetime.h"
#include "render/images/Image.h"
#include "render/images/ImagePixelRows.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr std::uint32_t kReadBackFlags = D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE;
} // namespace

Texture3DImpl::Texture3DImpl(std::int32_t width, std::int32_t height, std::int32_t depth, D3DFORMAT format)
    : m_format(format), m_width(width), m_height(height), m_depth(depth)
{
    DeviceLock lock;
    RenderDevice::GetInstance()->GetDevice()->CreateVolumeTexture(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                                    static_cast<std::uint32_t>(depth), 0, 0, format, D3DPOOL_MANAGED, &m_texture, nullptr);
}

Texture3DImpl::~Texture3DImpl()
{
    DeviceLock lock;
    ForgetStageTexture(m_texture);
    if (m_texture != nullptr)
        m_texture->Release();
}

bool Texture3DImpl::Lock(const Vector3i& first, const Vector3i& second, std::uint32_t flags)
{
    m_locked = D3DLOCKED_BOX{};
    if (m_texture == nullptr)
        return false;
    const bool whole = first.x == second.x && first.y == second.y && first.z == second.z;
    const D3DBOX box{static_cast<std::uint32_t>(first.x),  static_cast<std::uint32_t>(first.y),
                     static_cast<std::uint32_t>(second.x), static_cast<std::uint32_t>(second.y),
                     static_cast<std::uint32_t>(first.z),  static_cast<std::uint32_t>(second.z)};
    return m_texture->LockBox(0, &m_locked, whole ? nullptr : &box, flags) == D3D_OK;
}

void Texture3DImpl::Unlock()
{
    // Only a box that was locked is unlocked: after a refused lock (or with no texture, whose creation the
    // device refused) there is nothing to unlock, and the call would go through null.
    if (m_texture != nullptr && m_locked.pBits != nullptr)
        m_texture->UnlockBox(0);
    m_locked = D3DLOCKED_BOX{};
}

Texture3D::Texture3D(std::int32_t width, std::int32_t height, std::int32_t depth, D3DFORMAT format, std::int32_t levels,
                     std::uint32_t)
    : m_impl(new Texture3DImpl(width, height, depth, format)), m_width(width), m_height(height), m_depth(depth)
{
    if (levels < 2)
        DisableMipFilter();
}

Texture3D::~Texture3D()
{
    if (TextureLifetimeObserver* observer = TextureLifetimeObserver::GetInstalled())
        observer->OnTexture3DDestroyed(this);
    ReleaseImpl();
}

void Texture3D::Bind(std::uint32_t stage)
{
    SetStageSampler(stage, *this);
    SetStageTexture(stage, m_impl != nullptr ? m_impl->GetTexture() : nullptr);
}

void Texture3D::Unbind(std::uint32_t stage)
{
    ClearStageTexture(stage);
}

bool Texture3D::Lock(const Vector3i& first, const Vector3i& second, std::uint32_t flags)
{
    m_lockFlags = flags;
    return m_impl != nullptr && m_impl->Lock(first, second, flags);
}

void Texture3D::Unlock()
{
    if (m_impl != nullptr)
        m_impl->Unlock();
}

void Texture3D::SetImpl(Texture3DImpl* impl)
{
    if (impl != nullptr)
        impl->AddReference();
    ReleaseImpl();
    m_impl = impl;
}

void Texture3D::SwapImpl(Texture3D& other)
{
    std::swap(m_impl, other.m_impl);
}

void Texture3D::ReleaseImpl()
{
    if (m_impl != nullptr)
    {
        m_impl->Release();
        m_impl = nullptr;
    }
}

bool Texture3D::FromPixels(const PixelRows& image)
{
    // The conversion writes four bytes per texel: into texels of another format it would write past the
    // locked slices.
    const bool fourByteTexels =
        m_impl != nullptr && (m_impl->GetFormat() == D3DFMT_A8R8G8B8 || m_impl->GetFormat() == D3DFMT_X8R8G8B8);
    return fourByteTexels && TransferSlices(image, true);
}

bool Texture3D::ToPixels(const PixelRows& image)
{
    // Reading four bytes per texel from texels of another format would run past the locked slices: an
    // image with pixels to fill takes none from them. An image without pixels reads nothing, and the
    // slices are locked and unlocked all the same.
    const bool unreadable = image.pixels != nullptr && (m_impl == nullptr || m_impl->GetFormat() != D3DFMT_A8R8G8B8);
    return m_impl != nullptr && !unreadable && TransferSlices(image, false);
}

bool Texture3D::FromImage(Image& image)
{
    return FromPixels(ImagePixelRows(image));
}

Image* Texture3D::ToImage()
{
    auto* image = new Image();
    // The format is the device part's: a stub has none, so its image has no pixels and nothing is read back.
    const std::int32_t bits = m_impl != nullptr && m_impl->GetFormat() == D3DFMT_A8R8G8B8 ? 32 : 0;
    image->Create(m_width, m_height * m_depth, bits);
    if (m_impl != nullptr)
        ToPixels(ImagePixelRows(*image));
    return image;
}

bool Texture3D::TransferSlices(const PixelRows& image, bool upload)
{
    // The texture's own size decides the image layout; the device part's bounds what is copied, and the
    // image's rows bound what is read from it or written into it: past either the copy would run outside
    // the locked volume or the image. A slice that does not lock has no bits to copy: the transfer stops.
    const std::int32_t width = std::clamp(image.width, 0, std::min(m_width, m_impl->GetWidth()));
    const std::int32_t rowsPerSlice = std::min(m_height, m_impl->GetHeight());
    for (std::int32_t slice = 0; slice < std::min(m_depth, m_impl->GetDepth()); ++slice)
    {
        const std::int32_t firstRow = slice * m_height;
        const std::int32_t rows = std::clamp(image.height - firstRow, 0, rowsPerSlice);
        if (!Lock(Vector3i(), Vector3i(), upload ? 0 : kReadBackFlags))
            return false;
        if (rows > 0)
        {
            std::uint8_t* pixels = image.pixels + static_cast<std::intptr_t>(firstRow) * image.pitch;
            auto* texels = static_cast<std::uint8_t*>(m_impl->GetBits()) +
                           static_cast<std::intptr_t>(slice) * m_impl->GetSlicePitch();
            if (upload)
                CopyPixelsToTexels(pixels, image.pitch, image.bitsPerPixel, texels, m_impl->GetRowPitch(), width, rows);
            else
                CopyTexelsToPixels(texels, m_impl->GetRowPitch(), pixels, image.pitch, image.bitsPerPixel, width, rows);
        }
        Unlock();
    }
    return true;
}
