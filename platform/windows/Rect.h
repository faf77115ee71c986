#pragma once

#include <cstdint>

// The Windows rectangle that GDI and Direct3D share: from (left, top) up to, not including, (right, bottom).
struct RECT
{
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// A point in client or screen coordinates.
struct POINT
{
    std::int32_t x;
    std::int32_t y;
};
