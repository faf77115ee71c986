#pragma once

#include "foundation/core/ReferenceCounted.h"
#include "foundation/math/Vector3i.h"
#include "platform/d3d9/D3D9TextureTypes.h"
#include "render/device/TexelRows.h"
#include "render/device/TextureSampler.h"

#include <cstdint>

class IDirect3DVolumeTexture9;
class Image;

// The device part of a volume texture: a volume texture with a full mip chain in the managed pool,
// which survives a device loss on its own, and the bits and pitches of the last lock.
class Texture3DImpl : public ReferenceCounted
{
public:
    // Under the device lock.
    Texture3DImpl(std::int32_t width, std::int32_t height, std::int32_t depth, D3DFORMAT format);

    // Locks level 0 from the first corner up to, not including, the second; equal corners lock the whole
    // volume. False, with null bits, when there is no texture or the device refuses.
    bool Lock(const Vector3i& first, const Vector3i& second, std::uint32_t flags);
    void Unlock();
    void* GetBits() const { return m_locked.pBits; }
    std::int32_t GetRowPitch() const { return m_locked.RowPitch; }
    std::int32_t GetSlicePitch() const { return m_locked.SlicePitch; }

    IDirect3DVolumeTexture9* GetTexture() const { return m_texture; }
    D3DFORMAT GetFormat() const { return m_format; }
    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    std::int32_t GetDepth() const { return m_depth; }

private:
    ~Texture3DImpl() override;

    IDirect3DVolumeTexture9* m_texture = nullptr;
    D3DFORMAT m_format;
    std::int32_t m_width;
    std::int32_t m_height;
    std::int32_t m_depth;
    D3DLOCKED_BOX m_locked{};
};

// A volume texture: its sampler state and a shared device part (null in a stub). Images hold the slices
// stacked from top to bottom, height rows each.
class Texture3D : public TextureSampler
{
public:
    // A stub without device part.
    Texture3D() = default;
    // Fewer than 2 levels sample without mips (the device texture has a full chain either way). The flags
    // are not kept.
    Texture3D(std::int32_t width, std::int32_t height, std::int32_t depth, D3DFORMAT format, std::int32_t levels,
              std::uint32_t flags);
    // Tells the installed texture observer (the texture manager), then releases the device part.
    ~Texture3D() override;

    void Bind(std::uint32_t stage) override;
    void Unbind(std::uint32_t stage) override;

    bool Lock(const Vector3i& first, const Vector3i& second, std::uint32_t flags);
    void Unlock();

    void SetImpl(Texture3DImpl* impl);
    void SwapImpl(Texture3D& other);
    void ReleaseImpl();
    Texture3DImpl* GetImpl() const { return m_impl; }

    // Converts image rows s x height onward into slice s (24- and 32-bit pixels into A8R8G8B8 texels);
    // only what both the image and the slice cover is written. False when the texture's texels are not
    // four bytes of A8R8G8B8 or X8R8G8B8, or when the volume cannot be locked.
    bool FromPixels(const PixelRows& image);
    // The reverse, into an image of width x (height x depth) pixels. False when the volume cannot be
    // locked, and for another format than A8R8G8B8 unless the image has no pixels (then the slices are
    // only locked and unlocked).
    bool ToPixels(const PixelRows& image);
    // FromPixels with the image's rows.
    bool FromImage(Image& image);
    // A new image of width x (height x depth) pixels read back slice by slice: 32 bits per pixel for
    // A8R8G8B8, else (and for a stub without a device part) an image without pixels.
    Image* ToImage();

    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    std::int32_t GetDepth() const { return m_depth; }
    std::uint32_t GetLockFlags() const { return m_lockFlags; }

private:
    bool TransferSlices(const PixelRows& image, bool upload);

    Texture3DImpl* m_impl = nullptr;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_depth = 0;
    std::uint32_t m_lockFlags = 0;
};
