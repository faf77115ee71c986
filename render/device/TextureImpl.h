#pragma once

#include "foundation/core/ReferenceCounted.h"
#include "foundation/math/Recti.h"
#include "platform/d3d9/D3D9Types.h"

#include <cstdint>
#include <memory>

class ColorBuffer;
class CubeRenderTarget;
class DepthBuffer;
class IDirect3DSurface9;
class IDirect3DTexture9;
class RenderContext;
class RenderTarget;

// The device part of a 2D texture. Kind 0 owns a texture in the managed pool, which survives a device
// loss on its own. Kinds 1 (a colour buffer's or render target's texture) and 2 (the back-buffer copy
// of a render context) borrow a default-pool texture through a helper: they join the registry of
// borrowing textures, give the texture up when the device is lost and take the re-created one after the
// reset. Depth buffers and cube render targets have no 2D texture to lend: a texture over one has
// none, and binding it leaves its stage empty.
class TextureImpl : public ReferenceCounted
{
public:
    enum Kind
    {
        OWNED = 0,
        BORROWED = 1,
        BACK_BUFFER = 2,
    };

    // Takes the source's current texture with a reference (Acquire) and gives it back (Release).
    class AcquireReleaseHelper
    {
    public:
        virtual ~AcquireReleaseHelper();
        virtual void Acquire() = 0;
        virtual void Release();
        IDirect3DTexture9* GetTexture() const { return m_texture; }

    protected:
        // Takes a reference on the texture (which may be null) as the borrowed one.
        void Borrow(IDirect3DTexture9* texture);

    private:
        IDirect3DTexture9* m_texture = nullptr;
    };

    // Borrows the texture of a colour buffer's surface part.
    class AcquireReleaseHelperCB final : public AcquireReleaseHelper
    {
    public:
        explicit AcquireReleaseHelperCB(ColorBuffer& source) : m_source(source) {}
        void Acquire() override;

    private:
        ColorBuffer& m_source;
    };

    // Borrows the back-buffer copy texture of a render context.
    class AcquireReleaseHelperBB final : public AcquireReleaseHelper
    {
    public:
        explicit AcquireReleaseHelperBB(RenderContext& source) : m_source(source) {}
        void Acquire() override;

    private:
        RenderContext& m_source;
    };

    // Borrows the texture of colour buffer 0 of a render target; over its depth buffer (depth set)
    // there is none.
    class AcquireReleaseHelperRT final : public AcquireReleaseHelper
    {
    public:
        AcquireReleaseHelperRT(RenderTarget& source, bool depth) : m_source(source), m_depth(depth) {}
        void Acquire() override;

    private:
        RenderTarget& m_source;
        bool m_depth;
    };

    // A depth buffer is a plain depth-stencil surface: nothing to borrow.
    class AcquireReleaseHelperDB final : public AcquireReleaseHelper
    {
    public:
        explicit AcquireReleaseHelperDB(DepthBuffer& source) : m_source(source) {}
        void Acquire() override;
        DepthBuffer& GetSource() const { return m_source; }

    private:
        DepthBuffer& m_source;
    };

    // A cube render target holds a cube texture, not a 2D one (TextureCube samples it): nothing to borrow.
    class AcquireReleaseHelperRTCube final : public AcquireReleaseHelper
    {
    public:
        explicit AcquireReleaseHelperRTCube(CubeRenderTarget& source) : m_source(source) {}
        void Acquire() override;
        CubeRenderTarget& GetSource() const { return m_source; }

    private:
        CubeRenderTarget& m_source;
    };

    // Kind 0: creates the texture (usage 0, managed pool) under the device lock; levels 0 make a full
    // chain.
    TextureImpl(std::int32_t width, std::int32_t height, D3DFORMAT format, std::int32_t levels);
    // Kinds 1 and 2: registers and lets the helper acquire at once.
    TextureImpl(Kind kind, std::int32_t width, std::int32_t height, D3DFORMAT format,
                std::unique_ptr<AcquireReleaseHelper> helper);

    // Locks a rectangle (x, y, width, height; width and height 0 for the whole level) and stores the
    // bits and pitch; false, with null bits, when there is no texture or the device refuses. Kind 0 locks
    // the level itself; kinds 1 and 2 read level 0 back through a system-memory surface (the level is
    // ignored), so their lock sees the texture's contents but writes do not reach it.
    bool Lock(const Recti& rect, std::uint32_t flags, std::int32_t level);
    void Unlock(std::int32_t level);
    void* GetBits() const { return m_bits; }
    std::int32_t GetPitch() const { return m_pitch; }

    // The size of a level as the device made it (halved per level, never below 1; 0 for a negative
    // level); kinds 1 and 2 always read level 0 and give its size.
    std::int32_t GetLevelWidth(std::int32_t level) const;
    std::int32_t GetLevelHeight(std::int32_t level) const;

    // Device loss, for borrowing kinds: give the texture up / take the source's current one.
    void ReleaseBorrowed();
    void ReacquireBorrowed();

    IDirect3DTexture9* GetTexture() const { return m_texture; }
    Kind GetKind() const { return m_kind; }
    D3DFORMAT GetFormat() const { return m_format; }
    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    std::int32_t GetLevels() const { return m_levels; }

private:
    class BorrowingEntry;

    ~TextureImpl() override;

    IDirect3DTexture9* m_texture = nullptr;
    IDirect3DSurface9* m_readBackSurface = nullptr;
    Kind m_kind;
    D3DFORMAT m_format;
    std::int32_t m_width;
    std::int32_t m_height;
    std::int32_t m_levels;
    void* m_bits = nullptr;
    std::int32_t m_pitch = 0;
    std::unique_ptr<AcquireReleaseHelper> m_helper;
    std::unique_ptr<BorrowingEntry> m_registration;
};
