#pragma once

#include "foundation/math/Recti.h"
#include "render/device/VertexElementList.h"

#include <array>
#include <cstdint>

// A textured, coloured screen rectangle drawn as a strip of two triangles: positions in pixels of the
// current target, texture coordinates 0 ... 1 across the rectangle.
struct ScreenQuadVertex
{
    float x;
    float y;
    float z;
    // ARGB.
    std::uint32_t colour;
    float u;
    float v;
};

using ScreenQuad = std::array<ScreenQuadVertex, 4>;

constexpr std::uint32_t SCREEN_QUAD_WHITE = 0xFFFFFFFFu;

// Top left, top right, bottom left, bottom right.
ScreenQuad MakeScreenQuad(const Recti& rectangle, std::uint32_t colour);
// Position (three floats), colour (four bytes), texture coordinate (two floats).
const VertexElementList& ScreenQuadLayout();
