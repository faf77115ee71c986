#include "render/device/TextureBase.h"

#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/ColorBuffer.h"
#include "render/device/DepthBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderTarget.h"
#include "render/device/SamplerStateCache.h"
#include "render/device/TextureLifetime.h"
#include "render/images/Image.h"
#include "render/images/ImagePixelRows.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr std::uint32_t kTextureBaseReadBackFlags = D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE;
// Shifting a 32-bit size by this many or more places is undefined; every size is 0 long before.
constexpr std::int32_t kLevelShiftLimit = 32;

std::int32_t LevelSize(std::int32_t size, std::int32_t level)
{
    return level < kLevelShiftLimit ? size >> level : 0;
}

bool IsPowerOfTwo(std::int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// The formats a colour buffer's texture is sampled in as they are; any other is taken as A8R8G8B8.
D3DFORMAT SampledFormat(D3DFORMAT format)
{
    switch (format)
    {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_R5G6B5:
    case D3DFMT_L8:
    case D3DFMT_A8L8:
    case D3DFMT_R16F:
    case D3DFMT_A16B16G16R16F:
    case D3DFMT_R32F:
        return format;
    default:
        return D3DFMT_A8R8G8B8;
    }
}
} // namespace

template <typename Impl>
TextureBase<Impl>::TextureBase() = default;

template <typename Impl>
TextureBase<Impl>::TextureBase(std::int32_t width, std::int32_t height, D3DFORMAT format, std::int32_t levels,
                               std::uint32_t flags)
    : m_impl(new Impl(width, height, format, levels))
{
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))
        ClampAddressing();
    if (levels < 2)
        DisableMipFilter();
    SetFlags(flags);
}

template <typename Impl>
TextureBase<Impl>::TextureBase(RenderContext& context)
    : m_impl(new Impl(Impl::BACK_BUFFER, context.GetWidth(), context.GetHeight(), D3DFMT_A8R8G8B8,
                      std::make_unique<typename Impl::AcquireReleaseHelperBB>(context)))
{
    ClampAddressing();
    DisableMipFilter();
}

template <typename Impl>
TextureBase<Impl>::TextureBase(ColorBuffer& buffer)
    : m_impl(new Impl(Impl::BORROWED, buffer.GetWidth(), buffer.GetHeight(), SampledFormat(buffer.GetFormat()),
                      std::make_unique<typename Impl::AcquireReleaseHelperCB>(buffer)))
{
    ClampAddressing();
    DisableMipFilter();
}

// Borrows through the target, not through its colour buffer 0 or depth buffer: the target may replace
// colour buffer 0 and give up the old one, and the texture taken again after a device reset must then be
// the new buffer's, never one that a helper bound to the old buffer would reach after it is gone.
template <typename Impl>
TextureBase<Impl>::TextureBase(RenderTarget& target, bool depth)
    : m_impl(new Impl(Impl::BORROWED, target.GetWidth(), target.GetHeight(),
                      depth ? D3DFMT_R32F : SampledFormat(target.GetColorBuffer(0)->GetFormat()),
                      std::make_unique<typename Impl::AcquireReleaseHelperRT>(target, depth)))
{
    ClampAddressing();
    DisableMipFilter();
}

template <typename Impl>
TextureBase<Impl>::TextureBase(DepthBuffer& buffer)
    : m_impl(new Impl(Impl::BORROWED, buffer.GetWidth(), buffer.GetHeight(), D3DFMT_A8R8G8B8,
                      std::make_unique<typename Impl::AcquireReleaseHelperDB>(buffer)))
{
    ClampAddressing();
    DisableMipFilter();
}

template <typename Impl>
TextureBase<Impl>::~TextureBase()
{
    if (TextureLifetimeObserver* observer = TextureLifetimeObserver::GetInstalled())
        observer->OnTextureDestroyed(this);
    if (m_impl != nullptr)
        m_impl->Release();
}

template <typename Impl>
void TextureBase<Impl>::Bind(std::uint32_t stage)
{
    // A stub whose image the texture manager has not filled in yet (it is read on the loader thread)
    // binds an empty stage rather than reading through its missing image: the draw shows no texture for
    // the frames until the image arrives.
    SetStageTexture(stage, m_impl != nullptr ? m_impl->GetTexture() : nullptr);
    SetStageSampler(stage, *this);
}

template <typename Impl>
void TextureBase<Impl>::Unbind(std::uint32_t stage)
{
    ClearStageTexture(stage);
}

template <typename Impl>
void TextureBase<Impl>::SetImpl(Impl* impl)
{
    if (impl != nullptr)
        impl->AddReference();
    if (m_impl != nullptr)
        m_impl->Release();
    m_impl = impl;
}

template <typename Impl>
bool TextureBase<Impl>::FromPixels(const PixelRows& image, std::int32_t level)
{
    m_lockFlags = 0;
    // The conversion writes four bytes per texel, row after row: into texels of another format, or with
    // more rows and texels than the level has, it would write past the locked rows.
    const bool fourByteTexels =
        m_impl != nullptr && (m_impl->GetFormat() == D3DFMT_A8R8G8B8 || m_impl->GetFormat() == D3DFMT_X8R8G8B8);
    if (!fourByteTexels || !m_impl->Lock(Recti(), m_lockFlags, level))
        return false;
    const std::int32_t width = std::min(image.width, m_impl->GetLevelWidth(level));
    const std::int32_t rows = std::min(image.height, m_impl->GetLevelHeight(level));
    CopyPixelsToTexels(image.pixels, image.pitch, image.bitsPerPixel, static_cast<std::uint8_t*>(m_impl->GetBits()),
                       m_impl->GetPitch(), width, rows);
    m_impl->Unlock(level);
    return true;
}

template <typename Impl>
bool TextureBase<Impl>::ToPixels(std::int32_t level, const PixelRows& image)
{
    m_lockFlags = kTextureBaseReadBackFlags;
    // The conversion reads four bytes per texel: from texels of another format it would read past the
    // locked rows, so an image with pixels to fill takes none from them. An image without pixels reads
    // nothing, and the level is locked and unlocked all the same.
    const bool unreadable = image.pixels != nullptr && (m_impl == nullptr || m_impl->GetFormat() != D3DFMT_A8R8G8B8);
    if (m_impl == nullptr || unreadable || !m_impl->Lock(Recti(), m_lockFlags, level))
        return false;
    const std::int32_t width = std::min(image.width, m_impl->GetLevelWidth(level));
    const std::int32_t rows = std::min(image.height, m_impl->GetLevelHeight(level));
    CopyTexelsToPixels(static_cast<const std::uint8_t*>(m_impl->GetBits()), m_impl->GetPitch(), image.pixels, image.pitch,
                       image.bitsPerPixel, width, rows);
    m_impl->Unlock(level);
    return true;
}

template <typename Impl>
bool TextureBase<Impl>::FromImage(Image& image, std::int32_t level)
{
    return FromPixels(ImagePixelRows(image), level);
}

template <typename Impl>
Image* TextureBase<Impl>::ToImage(std::int32_t level)
{
    // A stub has nothing to read back, and no level lies below 0 (nor is a shift by a negative count
    // defined).
    if (m_impl == nullptr || level < 0)
        return nullptr;
    auto* image = new Image();
    const std::int32_t bits = m_impl->GetFormat() == D3DFMT_A8R8G8B8 ? 32 : 0;
    image->Create(LevelSize(m_impl->GetWidth(), level), LevelSize(m_impl->GetHeight(), level), bits);
    ToPixels(level, ImagePixelRows(*image));
    return image;
}

template class TextureBase<TextureImpl>;
