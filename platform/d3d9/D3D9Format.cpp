/*
 * Maps each format to its block layout and derives the size checks from it. The mip helpers work
 * on plain side lengths and need no format.
 */
#include "platform/d3d9/D3D9Format.h"

#include <algorithm>

D3D9FormatLayout GetD3D9FormatLayout(D3DFORMAT format)
{
    switch (format)
    {
    case D3DFMT_A8:
    case D3DFMT_L8:
        return {1, 1};
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8L8:
    case D3DFMT_D16:
    case D3DFMT_R16F:
        return {2, 1};
    case D3DFMT_R8G8B8:
        return {3, 1};
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_D24S8:
    case D3DFMT_R32F:
        return {4, 1};
    case D3DFMT_A16B16G16R16F:
        return {8, 1};
    case D3DFMT_A32B32G32R32F:
        return {16, 1};
    // A row 10 texels wide spans 3 blocks, so its DXT1 pitch is 24 bytes.
    case D3DFMT_DXT1:
        return {8, 4};
    case D3DFMT_DXT3:
    case D3DFMT_DXT5:
        return {16, 4};
    case D3DFMT_UNKNOWN:
    case D3DFMT_INDEX16:
    case D3DFMT_INDEX32:
        break;
    }
    // Zero bytes mark the format as unknown, while a block size of 1 keeps BlocksAcross from
    // dividing by zero.
    return {0, 1};
}

bool FitsD3D9Limits(D3DFORMAT format, std::uint32_t width, std::uint32_t height, std::uint32_t depth)
{
    const D3D9FormatLayout layout = GetD3D9FormatLayout(format);
    const auto fits = [](std::uint32_t side) { return side != 0 && side <= D3D9_MAXIMUM_TEXTURE_SIZE; };
    if (!layout.IsKnown() || !fits(width) || !fits(height) || !fits(depth))
        return false;
    // The sides are limited by now, so the pitch fits 32 bits and the product fits 64. An A8R8G8B8
    // image of 8192 x 8192 comes to exactly 256 MiB and still passes.
    const std::uint64_t bytes = std::uint64_t{layout.GetPitch(width)} * layout.GetRowCount(height) * depth;
    return bytes <= D3D9_MAXIMUM_LEVEL_BYTES;
}

bool FitsD3D9BackBufferLimits(const D3DPRESENT_PARAMETERS& parameters)
{
    // A side of 0 passes here, unlike in FitsD3D9Limits.
    return parameters.BackBufferWidth <= D3D9_MAXIMUM_TEXTURE_SIZE && parameters.BackBufferHeight <= D3D9_MAXIMUM_TEXTURE_SIZE;
}

std::uint32_t GetD3D9LevelSize(std::uint32_t size, std::uint32_t level)
{
    // Shifting a 32-bit value by 32 or more is undefined, so such levels answer 1 directly.
    return level >= 32 ? 1u : std::max(1u, size >> level);
}

std::uint32_t GetD3D9FullChainLength(std::uint32_t width, std::uint32_t height, std::uint32_t depth)
{
    std::uint32_t largest = std::max({width, height, depth});
    std::uint32_t levels = 1;
    // The longest side decides: 5 halves to 2 and then 1, giving 3 levels.
    while (largest > 1)
    {
        largest >>= 1;
        ++levels;
    }
    return levels;
}
