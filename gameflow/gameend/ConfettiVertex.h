#pragma once

#include <cstdint>

// The vertex of a confetti scrap (NormalTexturedVertexLayout): position, normal, packed ARGB colour and
// texture coordinate.
struct ConfettiVertex
{
    float x, y, z;
    float nx, ny, nz;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(ConfettiVertex) == 36);
