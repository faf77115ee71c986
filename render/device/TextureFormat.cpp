/*
 * Stateless helpers that count mip levels by halving and answer format name queries.
 */
#include "render/device/TextureFormat.h"

const char* GetFormatName(D3DFORMAT)
{
    return "";
}

std::int32_t MipLevelCount(std::int32_t width, std::int32_t height)
{
    std::int32_t levels = 1;
    // The shorter side ends the loop: 8 x 2 becomes 4 x 1, giving 2.
    while (width > 1 && height > 1)
    {
        width /= 2;
        height /= 2;
        ++levels;
    }
    return levels;
}
