#pragma once

#include "foundation/core/ReferenceCounted.h"
#include "foundation/math/Recti.h"
#include "platform/d3d9/D3D9TextureTypes.h"
#include "render/device/DefaultPoolEntry.h"
#include "render/device/TexelRows.h"
#include "render/device/TextureSampler.h"

#include <cstdint>
#include <memory>

class CubeRenderTarget;
class IDirect3DCubeTexture9;
class IDirect3DSurface9;
class Image;

// The device part of a cube texture, and the bits and pitch of the face last locked. Kind 0 owns a cube
// texture with a full mip chain in the managed pool, which survives a device loss on its own. Kind 1
// holds a reference on the cube texture of a CubeRenderTarget: it joins the registry of borrowing
// textures, gives the texture up when the device is lost and takes the target's new one after the reset.
// That texture lives in the default pool, and Direct3D refuses to reset a device while anything still
// holds a default-pool object: a cube that kept its reference until it was destroyed would keep the
// device lost for good.
class TextureCubeImpl : public ReferenceCounted
{
public:
    enum Kind
    {
        OWNED = 0,
        RENDER_TARGET = 1,
    };

    // Kind 0, under the device lock; the requested level count does not reach the device.
    TextureCubeImpl(std::int32_t edge, std::int32_t height, D3DFORMAT format);
    // Kind 1 over the target's cube texture (A8R8G8B8, the target's width as edge and height).
    explicit TextureCubeImpl(CubeRenderTarget& target);

    // Locks level 0 of a face (0 to 5 in Direct3D's order +X, -X, +Y, -Y, +Z, -Z); width and height 0
    // lock the whole face. Kind 1 reads the face back through a system-memory surface, so writes do not
    // reach the texture. False, with null bits, when there is no texture or the device refuses.
    bool LockFace(const Recti& rect, std::uint32_t flags, std::int32_t face);
    void UnlockFace(std::int32_t face);
    void* GetBits() const { return m_bits; }
    std::int32_t GetPitch() const { return m_pitch; }

    IDirect3DCubeTexture9* GetTexture() const { return m_texture; }
    std::int32_t GetEdge() const { return m_edge; }
    std::int32_t GetHeight() const { return m_height; }
    D3DFORMAT GetFormat() const { return m_format; }
    Kind GetKind() const { return m_kind; }

    // Device loss, for kind 1: give the texture up / take the target's current one.
    void ReleaseDeviceObject();
    void CreateDeviceObject();

private:
    ~TextureCubeImpl() override;
    bool ReadBackFace(const RECT* area, std::uint32_t flags, std::int32_t face, D3DLOCKED_RECT& locked);

    IDirect3DCubeTexture9* m_texture = nullptr;
    IDirect3DSurface9* m_readBackSurface = nullptr;
    std::int32_t m_edge;
    std::int32_t m_height;
    D3DFORMAT m_format;
    Kind m_kind = OWNED;
    CubeRenderTarget* m_target = nullptr;
    void* m_bits = nullptr;
    std::int32_t m_pitch = 0;
    std::unique_ptr<DefaultPoolEntry<TextureCubeImpl>> m_registration;
};

// A cube texture: its sampler state and a shared device part (null in a stub). Images hold the six faces
// stacked from top to bottom, height rows each, in the face order above.
class TextureCube : public TextureSampler
{
public:
    static constexpr std::int32_t FACE_COUNT = 6;

    // A stub without device part.
    TextureCube() = default;
    // The edge is the width; fewer than 2 levels sample without mips (the device texture has a full
    // chain either way). The flags are not kept.
    TextureCube(std::int32_t width, std::int32_t height, D3DFORMAT format, std::int32_t levels, std::uint32_t flags);
    // Samples what was drawn into the cube target (kind 1, without mips). The flag is not used.
    TextureCube(CubeRenderTarget& target, bool flag);
    // Tells the installed texture observer (the texture manager), then releases the device part.
    ~TextureCube() override;

    void Bind(std::uint32_t stage) override;
    void Unbind(std::uint32_t stage) override;

    bool LockFace(const Recti& rect, std::uint32_t flags, std::int32_t face);
    void UnlockFace(std::int32_t face);
    void* GetBits() const;
    std::int32_t GetPitch() const;

    // Takes a reference on the new part and gives up the old one.
    void SetImpl(TextureCubeImpl* impl);
    // Exchanges device parts with the other cube.
    void SwapImpl(TextureCube& other);
    // Gives up the device part (the cube becomes a stub).
    void ReleaseImpl();
    TextureCubeImpl* GetImpl() const { return m_impl; }

    // Converts image rows f x height onward into face f (24- and 32-bit pixels into A8R8G8B8 texels),
    // face by face; only what both the image and the face cover is written. False when the texture's
    // texels are not four bytes of A8R8G8B8 or X8R8G8B8, or when a face cannot be locked.
    bool FromPixels(const PixelRows& image);
    // The reverse, into an image of width x 6 height pixels. False for another format than A8R8G8B8 or
    // when a face cannot be locked.
    bool ToPixels(const PixelRows& image);
    // The same for an image (the caller's image holds width x 6 height pixels for ToImage).
    bool FromImage(Image& image);
    bool ToImage(Image& image);

    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    std::uint32_t GetLockFlags() const { return m_lockFlags; }

private:
    bool HasFourByteTexels() const;
    bool TransferFaces(const PixelRows& image, bool upload);

    TextureCubeImpl* m_impl = nullptr;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::uint32_t m_lockFlags = 0;
};
