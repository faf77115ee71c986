#include "platform/d3d9/D3D9SurfaceMemory.h"

#include "platform/d3d9/D3D9StandIn.h"

#include <cstring>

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
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           static_cast<std::uint32_t>(rect.right) <= m_width && static_cast<std::uint32_t>(rect.bottom) <= m_height;
}

HRESULT D3D9SurfaceMemory::Lock(D3DLOCKED_RECT* locked, const RECT* rect)
{
    if (locked == nullptr)
        return D3DERR_INVALIDCALL;
    locked->pBits = nullptr;
    locked->Pitch = 0;
    const RECT area = rect != nullptr ? *rect : GetBounds();
    const auto block = static_cast<std::int32_t>(m_layout.blockSize);
    const bool cutsBlocks = area.left % block != 0 || area.top % block != 0;
    if (D3D9StandIn::TakeLockFailure() || m_locked || !Contains(area) || cutsBlocks)
        return D3DERR_INVALIDCALL;
    m_locked = true;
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

void D3D9SurfaceMemory::Fill(std::uint32_t value)
{
    if (m_layout.bytesPerBlock != 4 || m_layout.blockSize != 1)
        return;
    for (std::size_t offset = 0; offset + 4 <= m_bytes.size(); offset += 4)
        std::memcpy(m_bytes.data() + offset, &value, 4);
}

void D3D9SurfaceMemory::CopyStretched(const D3D9SurfaceMemory& source, const RECT& sourceRect, const RECT& destRect)
{
    const std::uint32_t texelBytes = m_layout.bytesPerBlock;
    const std::int64_t sourceWidth = sourceRect.right - sourceRect.left;
    const std::int64_t sourceHeight = sourceRect.bottom - sourceRect.top;
    const std::int64_t destWidth = destRect.right - destRect.left;
    const std::int64_t destHeight = destRect.bottom - destRect.top;
    for (std::int64_t y = 0; y < destHeight; ++y)
    {
        const std::int64_t sourceY = sourceRect.top + y * sourceHeight / destHeight;
        std::uint8_t* destRow = m_bytes.data() + static_cast<std::size_t>(destRect.top + y) * m_pitch;
        const std::uint8_t* sourceRow = source.m_bytes.data() + static_cast<std::size_t>(sourceY) * source.m_pitch;
        for (std::int64_t x = 0; x < destWidth; ++x)
        {
            const std::int64_t sourceX = sourceRect.left + x * sourceWidth / destWidth;
            std::memcpy(destRow + static_cast<std::size_t>(destRect.left + x) * texelBytes,
                        sourceRow + static_cast<std::size_t>(sourceX) * texelBytes, texelBytes);
        }
    }
}
