#pragma once

#include "platform/d3d9/D3D9TextureTypes.h"
#include "render/device/TexelRows.h"
#include "render/device/TextureImpl.h"
#include "render/device/TextureSampler.h"

#include <cstdint>

class ColorBuffer;
class DepthBuffer;
class Image;
class RenderContext;
class RenderTarget;

// A 2D texture: its sampler state and a shared device part (Impl, null in a stub that the texture
// manager fills later). Made by the texture manager, by render targets and by the back-buffer context.
template <typename Impl>
class TextureBase : public TextureSampler
{
public:
    // A stub without device part.
    TextureBase();
    // Owns a new texture. A size that is 0 or not a power of two clamps U and V; fewer than 2 levels
    // sample without mips.
    TextureBase(std::int32_t width, std::int32_t height, D3DFORMAT format, std::int32_t levels, std::uint32_t flags);
    // Samples the back-buffer copy of the context (A8R8G8B8, the context's size).
    explicit TextureBase(RenderContext& context);
    // Samples the colour buffer's texture: in its format when that is one of A8R8G8B8, R5G6B5, L8, A8L8,
    // R16F, A16B16G16R16F and R32F, else as A8R8G8B8.
    explicit TextureBase(ColorBuffer& buffer);
    // Samples colour buffer 0 of the target (format and size as above) or, with depth, its depth buffer
    // as R32F, which has no texture to sample (see TextureImpl).
    TextureBase(RenderTarget& target, bool depth);
    // Over a depth buffer (A8R8G8B8): no texture to sample.
    explicit TextureBase(DepthBuffer& buffer);
    // Tells the installed texture observer (the texture manager), then releases the device part.
    ~TextureBase() override;

    void Bind(std::uint32_t stage) override;
    void Unbind(std::uint32_t stage) override;

    // Takes a reference on the new part and gives up the old one.
    void SetImpl(Impl* impl);
    Impl* GetImpl() const { return m_impl; }
    std::uint32_t GetLockFlags() const { return m_lockFlags; }

    // Converts the image rows into the level (24- and 32-bit pixels). Only the part that both the image
    // and the level cover is written. False, with nothing written, for a texture whose texels are not
    // four bytes of A8R8G8B8 or X8R8G8B8, or when the level cannot be locked.
    bool FromPixels(const PixelRows& image, std::int32_t level);
    // Reads the level back into the image rows (24 bits drop the alpha). Only the part both cover is
    // read. False, with nothing read, when the level cannot be locked, and for a texture of another
    // format than A8R8G8B8 unless the image has no pixels (then only the lock is taken and given up).
    bool ToPixels(std::int32_t level, const PixelRows& image);
    // FromPixels with the image's rows.
    bool FromImage(Image& image, std::int32_t level);
    // A new image of the level's size (the texture's size shifted right by the level) read back from the
    // level: 32 bits per pixel for A8R8G8B8, else an image without pixels. Null without a device part or
    // for a level below 0.
    Image* ToImage(std::int32_t level);

private:
    std::uint32_t m_lockFlags = 0;
    Impl* m_impl = nullptr;
};

extern template class TextureBase<TextureImpl>;
