#pragma once

#include "foundation/math/Color32.h"
#include "render/device/TextureBase.h"

#include <cstdint>

class Vector3;

// Screen rectangles for callers that pushed a camera whose x and y are pixels.

// The rectangle's quad corners, moved by half a pixel to the top left so that the quad covers whole
// pixels: top left, top right, bottom right, bottom left. z is left as it is.
void RectToQuad(float x, float y, float width, float height, Vector3 (&points)[4]);
// The rectangle in one colour (0xRRGGBBAA).
void ImmediateDrawColoredRect(float x, float y, float width, float height, Color32 colour);
// The texture stretched over the rectangle (texture coordinates 0 to 1) times the ARGB colour.
void ImmediateDrawTexturedRect(float x, float y, float width, float height, std::uint32_t argb,
                               TextureBase<TextureImpl>* texture);
