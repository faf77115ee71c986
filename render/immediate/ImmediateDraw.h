#pragma once

#include "render/device/TextureBase.h"

#include <cstdint>

class Vector2;
class Vector3;

// Lines, triangles and quads drawn at once in the current camera's coordinates. Colours are ARGB
// device colours. Quad points go around the quad: top left, top right, bottom right, bottom left.
// Drawn between the immediate-draw state's start-up and shutdown (the engine's start-up makes it).
namespace ImmediateDraw
{
using Texture = TextureBase<TextureImpl>;

void Line(const Vector3& p0, const Vector3& p1, std::uint32_t c0, std::uint32_t c1);
void Triangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, std::uint32_t c0, std::uint32_t c1,
              std::uint32_t c2);
void ColoredQuad(const Vector3 (&points)[4], const std::uint32_t (&colours)[4]);
void QuadOutline(const Vector3 (&points)[4], const std::uint32_t (&colours)[4]);
void TexturedQuad(const Vector3 (&points)[4], const std::uint32_t (&colours)[4], const Vector2 (&coordinates)[4],
                  Texture* texture);
void TexturedTriangle(const Vector3 (&points)[3], const std::uint32_t (&colours)[3], const Vector2 (&coordinates)[3],
                      Texture* texture);
} // namespace ImmediateDraw
