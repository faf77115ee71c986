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
    return {0, 1};
}

std::uint32_t GetD3D9LevelSize(std::uint32_t size, std::uint32_t level)
{
    return level >= 32 ? 1u : std::max(1u, size >> level);
}

std::uint32_t GetD3D9FullChainLength(std::uint32_t width, std::uint32_t height, std::uint32_t depth)
{
    std::uint32_t largest = std::max({width, height, depth});
    std::uint32_t levels = 1;
    while (largest > 1)
    {
        largest >>= 1;
        ++levels;
    }
    return levels;
}
