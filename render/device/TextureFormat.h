#pragma once

#include "platform/d3d9/D3D9Types.h"

#include <cstdint>

// The name of a format for log messages; every format gives the empty text.
const char* GetFormatName(D3DFORMAT format);

// 1 plus the number of times width and height can both be halved while both are above 1 (256 x 64
// gives 7): the levels of a full mip chain as the texture manager builds it.
std::int32_t MipLevelCount(std::int32_t width, std::int32_t height);
