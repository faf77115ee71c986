/*
 * Each public operation arranges its corners into a vertex list and passes it to DrawColored or
 * DrawTextured. These take shader, material and declaration from the shared ImmediateDrawState,
 * get vertex memory from ImmediatePrimitive::Begin, fill it and draw with End. Vertices are copied
 * in list order, so that order alone decides which corners form a line or triangle.
 */
#include "render/immediate/ImmediateDraw.h"

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "render/immediate/ImmediateDrawState.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/ShaderMaterial.h"

#include <initializer_list>

namespace
{
ColorVertex MakeVertex(const Vector3& point, std::uint32_t colour) { return {point.x, point.y, point.z, colour}; }

TexturedVertex MakeVertex(const Vector3& point, std::uint32_t colour, const Vector2& coordinate)
{
    return {point.x, point.y, point.z, colour, coordinate.x, coordinate.y};
}

// The primitive count must suit the type and the list: a line list takes 2 vertices per primitive,
// a triangle list 3, and a strip of n triangles n + 2. Nothing here checks it.
void DrawColored(D3DPRIMITIVETYPE primitiveType, std::int32_t primitiveCount, std::initializer_list<ColorVertex> vertices)
{
    ImmediateDrawState* state = ImmediateDrawState::Get();
    void* memory = ImmediatePrimitive::Begin(state->colorShader, state->colorMaterial, state->colorDeclaration,
                                             primitiveType, static_cast<std::int32_t>(vertices.size()), primitiveCount);
    // Begin gives null when it could prepare no memory; there is then nowhere to write the
    // vertices and nothing for End to draw.
    if (memory == nullptr)
        return;
    ColorVertex* out = static_cast<ColorVertex*>(memory);
    for (const ColorVertex& vertex : vertices)
        *out++ = vertex;
    ImmediatePrimitive::End();
}

void DrawTextured(D3DPRIMITIVETYPE primitiveType, std::int32_t primitiveCount, ImmediateDraw::Texture* texture,
                  std::initializer_list<TexturedVertex> vertices)
{
    ImmediateDrawState* state = ImmediateDrawState::Get();
    void* memory = ImmediatePrimitive::Begin(state->texturedShader, state->texturedMaterial,
                                             state->texturedDeclaration, primitiveType,
                                             static_cast<std::int32_t>(vertices.size()), primitiveCount);
    if (memory == nullptr)
        return;
    // The memory is untyped and sized by the declaration's stride, so TexturedVertex must match
    // the layout the texturedDeclaration was made from.
    TexturedVertex* out = static_cast<TexturedVertex*>(memory);
    for (const TexturedVertex& vertex : vertices)
        *out++ = vertex;
    // The texture has to be in the material before End, which does the drawing. It is released
    // from slot 0 right after, because the material is shared by all textured draws and should not
    // hold on to this caller's texture.
    state->texturedMaterial->SetTexture(texture, 0);
    ImmediatePrimitive::End();
    state->texturedMaterial->ReleaseTexture(0);
}
} // namespace

void ImmediateDraw::Line(const Vector3& p0, const Vector3& p1, std::uint32_t c0, std::uint32_t c1)
{
    DrawColored(D3DPT_LINELIST, 1, {MakeVertex(p0, c0), MakeVertex(p1, c1)});
}

void ImmediateDraw::Triangle(const Vector3& p0, const Vector3& p1, const Vector3& p2, std::uint32_t c0,
                             std::uint32_t c1, std::uint32_t c2)
{
    DrawColored(D3DPT_TRIANGLELIST, 1, {MakeVertex(p0, c0), MakeVertex(p1, c1), MakeVertex(p2, c2)});
}

void ImmediateDraw::ColoredQuad(const Vector3 (&p)[4], const std::uint32_t (&c)[4])
{
    // The points go around the quad, but a strip zigzags, so the last two are exchanged: the order
    // 0, 1, 3, 2 gives the triangles 0-1-3 and 1-3-2, which fill the quad. In the order 0, 1, 2, 3
    // the triangles would overlap and leave the side between points 3 and 0 uncovered.
    DrawColored(D3DPT_TRIANGLESTRIP, 2,
                {MakeVertex(p[0], c[0]), MakeVertex(p[1], c[1]), MakeVertex(p[3], c[3]), MakeVertex(p[2], c[2])});
}

void ImmediateDraw::QuadOutline(const Vector3 (&p)[4], const std::uint32_t (&c)[4])
{
    // A line list shares no vertices between lines, so each corner appears twice, once for each
    // edge that meets there; the last pair closes the outline from point 3 to point 0.
    DrawColored(D3DPT_LINELIST, 4,
                {MakeVertex(p[0], c[0]), MakeVertex(p[1], c[1]), MakeVertex(p[1], c[1]), MakeVertex(p[2], c[2]),
                 MakeVertex(p[2], c[2]), MakeVertex(p[3], c[3]), MakeVertex(p[3], c[3]), MakeVertex(p[0], c[0])});
}

void ImmediateDraw::TexturedQuad(const Vector3 (&p)[4], const std::uint32_t (&c)[4], const Vector2 (&t)[4],
                                 Texture* texture)
{
    // Same strip order as ColoredQuad; colour and texture coordinate move with their corner.
    DrawTextured(D3DPT_TRIANGLESTRIP, 2, texture,
                 {MakeVertex(p[0], c[0], t[0]), MakeVertex(p[1], c[1], t[1]), MakeVertex(p[3], c[3], t[3]),
                  MakeVertex(p[2], c[2], t[2])});
}

void ImmediateDraw::TexturedTriangle(const Vector3 (&p)[3], const std::uint32_t (&c)[3], const Vector2 (&t)[3],
                                     Texture* texture)
{
    DrawTextured(D3DPT_TRIANGLELIST, 1, texture,
                 {MakeVertex(p[0], c[0], t[0]), MakeVertex(p[1], c[1], t[1]), MakeVertex(p[2], c[2], t[2])});
}
