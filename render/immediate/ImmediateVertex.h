#pragma once

#include "foundation/math/Color32.h"
#include "render/device/VertexElementList.h"

#include <bit>
#include <cstdint>

// The vertices the immediate drawing writes. Colours are ARGB device colours.
struct ColorVertex
{
    float x;
    float y;
    float z;
    std::uint32_t colour;
};
static_assert(sizeof(ColorVertex) == 16);

struct TexturedVertex
{
    float x;
    float y;
    float z;
    std::uint32_t colour;
    float u;
    float v;
};
static_assert(sizeof(TexturedVertex) == 24);

// The vertex of PositionUvLayout.
struct PositionUvVertex
{
    float x;
    float y;
    float z;
    float u;
    float v;
};
static_assert(sizeof(PositionUvVertex) == 20);

// Position (three floats) and colour (four bytes).
const VertexElementList& ColorVertexLayout();
// Position (three floats), colour (four bytes) and texture coordinate (two floats).
const VertexElementList& TexturedVertexLayout();
// Position (three floats) and texture coordinate (two floats): screen quads and floor decals.
const VertexElementList& PositionUvLayout();
// Position (three floats), normal (three floats), colour (four bytes) and texture coordinate (two
// floats): lit effect geometry such as light shafts and confetti.
const VertexElementList& NormalTexturedVertexLayout();

// The device colour (0xAARRGGBB) of an engine colour (0xRRGGBBAA).
constexpr std::uint32_t RgbaToArgb(Color32 colour) { return std::rotr(colour.GetPacked(), 8); }
