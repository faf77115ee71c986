#pragma once

#include "platform/d3d9/D3D9Types.h"

#include <cstdint>

// How a format lays out its texels in memory: uncompressed formats store one texel per element of
// bytesPerBlock bytes; block-compressed formats store a 4 x 4 texel block per element. A format the
// stand-in does not know has bytesPerBlock 0.
struct D3D9FormatLayout
{
    std::uint32_t bytesPerBlock;
    std::uint32_t blockSize;

    bool IsKnown() const { return bytesPerBlock != 0; }
    // Bytes per row of blocks for a surface of the width.
    std::uint32_t GetPitch(std::uint32_t width) const { return BlocksAcross(width) * bytesPerBlock; }
    // Rows of blocks for a surface of the height.
    std::uint32_t GetRowCount(std::uint32_t height) const { return BlocksAcross(height); }
    std::uint32_t BlocksAcross(std::uint32_t texels) const { return (texels + blockSize - 1) / blockSize; }
};

D3D9FormatLayout GetD3D9FormatLayout(D3DFORMAT format);

// What the device creates at most, as its caps would say: no side longer than D3D9_MAXIMUM_TEXTURE_SIZE
// and no level-0 image (all slices) of more than D3D9_MAXIMUM_LEVEL_BYTES; larger requests are refused.
constexpr std::uint32_t D3D9_MAXIMUM_TEXTURE_SIZE = 8192;
constexpr std::uint64_t D3D9_MAXIMUM_LEVEL_BYTES = std::uint64_t{256} << 20;
// True for a known format and sides from 1 to the limits above.
bool FitsD3D9Limits(D3DFORMAT format, std::uint32_t width, std::uint32_t height, std::uint32_t depth);
// True when the back buffers the parameters ask for are no larger than a texture may be.
bool FitsD3D9BackBufferLimits(const D3DPRESENT_PARAMETERS& parameters);

// The size of a mip level: the level-0 size halved level times, never below 1.
std::uint32_t GetD3D9LevelSize(std::uint32_t size, std::uint32_t level);
// The number of levels of a full chain down to 1 x 1 (x 1).
std::uint32_t GetD3D9FullChainLength(std::uint32_t width, std::uint32_t height, std::uint32_t depth);
