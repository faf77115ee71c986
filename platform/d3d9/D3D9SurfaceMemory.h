#pragma once

#include "platform/common/ZeroedAllocator.h"
#include "platform/d3d9/D3D9Format.h"
#include "platform/d3d9/D3D9TextureTypes.h"

#include <cstdint>
#include <vector>

// The texels of one surface (a texture level, a cube face level, a render target or depth surface) in
// CPU memory, rows of blocks one pitch apart, zero-filled at creation. The pitch follows the format:
// bytes per texel times the width, or bytes per 4 x 4 block times the blocks across.
class D3D9SurfaceMemory
{
public:
    D3D9SurfaceMemory(std::uint32_t width, std::uint32_t height, D3DFORMAT format);

    // Hands out the rectangle (the whole surface for null). D3DERR_INVALIDCALL while locked, for a
    // rectangle that is empty, reaches outside the surface or, for a block format, cuts through blocks,
    // or when D3D9StandIn::FailNextLocks says so.
    HRESULT Lock(D3DLOCKED_RECT* locked, const RECT* rect);
    HRESULT Unlock();

    // Sets every texel of a 4-byte format to the value (what Clear does to a render target); other
    // formats are left as they are.
    void Fill(std::uint32_t value);
    // Copies the source rectangle into the destination rectangle of this surface, stretching with the
    // nearest texel. Both surfaces have the same uncompressed format; the rectangles lie inside them.
    void CopyStretched(const D3D9SurfaceMemory& source, const RECT& sourceRect, const RECT& destRect);

    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }
    D3DFORMAT GetFormat() const { return m_format; }
    std::uint32_t GetPitch() const { return m_pitch; }
    bool IsLocked() const { return m_locked; }
    // Whole-surface rectangle.
    RECT GetBounds() const;
    // True when the rectangle is non-empty and inside the surface.
    bool Contains(const RECT& rect) const;
    // The texels; a surface's bytes are only read, written in place or assigned whole.
    using Bytes = std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>>;
    Bytes& GetBytes() { return m_bytes; }
    const Bytes& GetBytes() const { return m_bytes; }

private:
    std::uint32_t m_width;
    std::uint32_t m_height;
    D3DFORMAT m_format;
    D3D9FormatLayout m_layout;
    std::uint32_t m_pitch;
    Bytes m_bytes;
    bool m_locked = false;
};
