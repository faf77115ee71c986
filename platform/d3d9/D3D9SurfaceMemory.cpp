/*
 * Holds a surface's texels in CPU memory and delays whole-surface fills until somebody needs the
 * bytes. Fill on an unlocked surface only notes the value; Lock, GetBytes and CopyStretched store
 * it before they touch memory. A full-surface copy from a source with a fill pending can therefore
 * pass the value on without moving any texels. Code that reads or writes m_bytes must apply the
 * pending fill first, or it sees stale texels and loses its own writes to the later fill.
 */
#include "platform/d3d9/D3D9SurfaceMemory.h"

#include "platform/d3d9/D3D9StandIn.h"

#include <cstring>

// The pitch is computed from the layout and the byte count from both, so the members must be
// declared in that order.
D3D9SurfaceMemory::D3D9SurfaceMemory(std::uint32_t width, std::uint32_t height, D3DFORMAT format)
    : m_width(width), m_height(height), m_format(format), m_layout(GetD3D9FormatLayout(format)),
      m_pitch(m_layout.GetPitch(width)),
      m_bytes(static_cast<std::size_t>(m_pitch) * m_layout.GetRowCount(height))
{
}

RECT D3D9SurfaceMemory::GetBounds() const
{
    return RECT{0, 0, static_cast<std::int32_t>(m_width), static_cast<std::int32_t>(m_height)};
}

bool D3D9SurfaceMemory::Contains(const RECT& rect) const
{
    // The sign and order tests come first, so right and bottom are known to be positive when they
    // are cast to unsigned. Empty rectangles are refused.
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           static_cast<std::uint32_t>(rect.right) <= m_width && static_cast<std::uint32_t>(rect.bottom) <= m_height;
}

HRESULT D3D9SurfaceMemory::Lock(D3DLOCKED_RECT* locked, const RECT* rect)
{
    if (locked == nullptr)
        return D3DERR_INVALIDCALL;
    // Cleared before the checks, so a refused lock leaves a null pointer and no pitch.
    locked->pBits = nullptr;
    locked->Pitch = 0;
    const RECT area = rect != nullptr ? *rect : GetBounds();
    const auto block = static_cast<std::int32_t>(m_layout.blockSize);
    // The address handed out must start a block: with 4 x 4 blocks a left edge of 4 is accepted
    // and 2 is refused. Right and bottom do not affect the address and are not tested.
    const bool cutsBlocks = area.left % block != 0 || area.top % block != 0;
    if (D3D9StandIn::TakeLockFailure() || m_locked || !Contains(area) || cutsBlocks)
        return D3DERR_INVALIDCALL;
    // Stored before the pointer goes out; applied later, the fill would overwrite what the holder
    // of the lock wrote.
    ApplyPendingFill();
    m_locked = true;
    // For DXT1 with a pitch of 32, left 4 and top 8 give 2 * 32 + 1 * 8 = 72.
    const std::size_t offset = static_cast<std::size_t>(area.top / block) * m_pitch +
                               static_cast<std::size_t>(area.left / block) * m_layout.bytesPerBlock;
    locked->pBits = m_bytes.data() + offset;
    locked->Pitch = static_cast<std::int32_t>(m_pitch);
    return D3D_OK;
}

HRESULT D3D9SurfaceMemory::Unlock()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

D3D9SurfaceMemory::Bytes& D3D9SurfaceMemory::GetBytes()
{
    ApplyPendingFill();
    return m_bytes;
}

const D3D9SurfaceMemory::Bytes& D3D9SurfaceMemory::GetBytes() const
{
    ApplyPendingFill();
    return m_bytes;
}

void D3D9SurfaceMemory::Fill(std::uint32_t value)
{
    // Surfaces whose texels are not single 4-byte values keep their contents.
    if (m_layout.bytesPerBlock != 4 || m_layout.blockSize != 1)
        return;
    if (m_locked)
    {
        // The holder of the lock sees the bytes at once.
        StoreFill(value);
        return;
    }
    // A second fill before any access just replaces the value, so only the last one costs a write
    // to memory.
    m_fillPending = true;
    m_pendingFillValue = value;
}

// Const because the const GetBytes and a copy's source need it too; the visible contents stay the
// same.
void D3D9SurfaceMemory::ApplyPendingFill() const
{
    if (!m_fillPending)
        return;
    m_fillPending = false;
    StoreFill(m_pendingFillValue);
}

void D3D9SurfaceMemory::StoreFill(std::uint32_t value) const
{
    // A chunk of the repeated value stored with fixed-size copies, which the compiler turns into wide
    // stores; the rest (the size is a multiple of 4) texel by texel.
    constexpr std::size_t kChunkBytes = 256;
    std::uint8_t chunk[kChunkBytes];
    for (std::size_t offset = 0; offset < kChunkBytes; offset += 4)
        std::memcpy(chunk + offset, &value, 4);
    std::uint8_t* bytes = m_bytes.data();
    const std::size_t size = m_bytes.size();
    std::size_t offset = 0;
    // A surface of 600 bytes takes two chunks, and the loop below stores the remaining 88 bytes as
    // 22 values.
    for (; offset + kChunkBytes <= size; offset += kChunkBytes)
        std::memcpy(bytes + offset, chunk, kChunkBytes);
    for (; offset + 4 <= size; offset += 4)
        std::memcpy(bytes + offset, &value, 4);
}

namespace
{
// Nearest-texel stretch of one row: destination texel x takes source texel x * sourceWidth / destWidth,
// stepped with a whole and a remainder part so that no texel needs a division. The texel size is a
// constant for the common 4-byte formats, so that each copy is a single move.
template <std::size_t FixedTexelBytes>
void StretchRow(std::uint8_t* dest, const std::uint8_t* source, std::int64_t sourceWidth, std::int64_t destWidth,
                std::size_t texelBytes)
{
    const std::size_t size = FixedTexelBytes != 0 ? FixedTexelBytes : texelBytes;
    // Stretching 5 texels to 3 gives a whole step of 1 and a remainder of 2, so the source texels
    // are 0, 1 and 3. The destination width must not be 0.
    const std::int64_t wholeStep = sourceWidth / destWidth;
    const std::int64_t remainderStep = sourceWidth % destWidth;
    std::int64_t sourceX = 0;
    std::int64_t remainder = 0;
    for (std::int64_t x = 0; x < destWidth; ++x)
    {
        std::memcpy(dest + static_cast<std::size_t>(x) * size, source + static_cast<std::size_t>(sourceX) * size, size);
        sourceX += wholeStep;
        remainder += remainderStep;
        // The remainder stays below destWidth between steps, so one extra texel per step is
        // enough.
        if (remainder >= destWidth)
        {
            remainder -= destWidth;
            ++sourceX;
        }
    }
}
} // namespace

// The rectangles are used unchecked, so callers must pass ones inside their surfaces. Both
// surfaces must have the same texel size, since this one's is used for both.
void D3D9SurfaceMemory::CopyStretched(const D3D9SurfaceMemory& source, const RECT& sourceRect, const RECT& destRect)
{
    const RECT bounds = GetBounds();
    const bool coversThis = destRect.left == bounds.left && destRect.top == bounds.top &&
                            destRect.right == bounds.right && destRect.bottom == bounds.bottom;
    // A copy to part of this surface cannot take the shortcut, as Fill would also change the
    // texels outside destRect.
    if (source.m_fillPending && coversThis && &source != this)
    {
        // Every texel copied is the filled value: this surface becomes filled with it as well.
        Fill(source.m_pendingFillValue);
        return;
    }
    source.ApplyPendingFill();
    // This surface's own fill must land before the copy, or applying it later would wipe the
    // copied texels.
    ApplyPendingFill();
    const std::size_t texelBytes = m_layout.bytesPerBlock;
    const std::int64_t sourceWidth = sourceRect.right - sourceRect.left;
    const std::int64_t sourceHeight = sourceRect.bottom - sourceRect.top;
    const std::int64_t destWidth = destRect.right - destRect.left;
    const std::int64_t destHeight = destRect.bottom - destRect.top;
    const std::size_t rowBytes = static_cast<std::size_t>(destWidth) * texelBytes;
    for (std::int64_t y = 0; y < destHeight; ++y)
    {
        // Multiplied before dividing to keep the fraction: stretching 4 rows to 8, row 3 reads
        // source row 3 * 4 / 8 = 1.
        const std::int64_t sourceY = sourceRect.top + y * sourceHeight / destHeight;
        std::uint8_t* destRow = m_bytes.data() + static_cast<std::size_t>(destRect.top + y) * m_pitch +
                                static_cast<std::size_t>(destRect.left) * texelBytes;
        const std::uint8_t* sourceRow = source.m_bytes.data() + static_cast<std::size_t>(sourceY) * source.m_pitch +
                                        static_cast<std::size_t>(sourceRect.left) * texelBytes;
        if (sourceWidth == destWidth)
            std::memmove(destRow, sourceRow, rowBytes); // a copy within one surface may overlap
        else if (texelBytes == 4)
            StretchRow<4>(destRow, sourceRow, sourceWidth, destWidth, texelBytes);
        else
            StretchRow<0>(destRow, sourceRow, sourceWidth, destWidth, texelBytes);
    }
}
