// The light shaft's geometry, written straight into the immediate vertex stream when the queue draws it.
#include "scene/effects/LightShaft.h"

#include "platform/d3d9/D3D9Types.h"
#include "render/device/VertexElementList.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/MatrixStack.h"

#include <cmath>
#include <numbers>

static_assert(sizeof(LightShaft::Vertex) == 36);

namespace
{
// The half cone: nine steps of c from 1 down to 0, each an inner and an outer vertex.
constexpr std::int32_t kConeSteps = 9;
constexpr float kConeStep = 0.125f;
constexpr float kConeInnerRadius = 0.5f;
// Every piece reaches from z = 0 to z = 2; the flare lies at z = 1.
constexpr float kBeamLength = 2.0f;
constexpr float kFlareDepth = 1.0f;
constexpr float kFlareHalfSizes[] = {1.0f, 0.5f};

// Begins an immediate draw of the vertices; null when there is no room.
LightShaft::Vertex* Begin(Shader* shader, ShaderMaterial* material, VertexDeclaration* declaration,
                          D3DPRIMITIVETYPE type, std::int32_t vertices, std::int32_t primitives)
{
    return static_cast<LightShaft::Vertex*>(
        ImmediatePrimitive::Begin(shader, material, declaration, type, vertices, primitives));
}

void WriteQuad(LightShaft::Vertex* out, std::uint32_t colour)
{
    out[0] = {-1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, colour, 0.0f, 0.0f};
    out[1] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, colour, 1.0f, 0.0f};
    out[2] = {-1.0f, 0.0f, kBeamLength, 0.0f, 1.0f, 0.0f, colour, 0.0f, 1.0f};
    out[3] = {1.0f, 0.0f, kBeamLength, 0.0f, 1.0f, 0.0f, colour, 1.0f, 1.0f};
}

void WriteCone(LightShaft::Vertex* out, std::uint32_t colour)
{
    for (std::int32_t step = 0; step < kConeSteps; ++step)
    {
        const float c = 1.0f - kConeStep * static_cast<float>(step);
        const float angle = c * std::numbers::pi_v<float>;
        const float e = -std::cos(angle);
        const float f = std::sin(angle);
        *out++ = {kConeInnerRadius * e, kConeInnerRadius * f, 0.0f, e, f, 0.0f, colour, c, 0.0f};
        *out++ = {e, f, kBeamLength, e, f, 0.0f, colour, c, 1.0f};
    }
}

void WriteFlare(LightShaft::Vertex* out, std::uint32_t colour)
{
    for (const float h : kFlareHalfSizes)
    {
        auto vertex = [colour](float x, float y, float u, float v) {
            return LightShaft::Vertex{x, y, kFlareDepth, 0.0f, 0.0f, 1.0f, colour, u, v};
        };
        *out++ = vertex(h, -h, 0.0f, 0.0f);
        *out++ = vertex(-h, -h, 1.0f, 0.0f);
        *out++ = vertex(h, h, 0.0f, 1.0f);
        *out++ = vertex(-h, -h, 1.0f, 0.0f);
        *out++ = vertex(-h, h, 1.0f, 1.0f);
        *out++ = vertex(h, h, 0.0f, 1.0f);
    }
}
} // namespace

const VertexElementList& LightShaft::VertexLayout() { return NormalTexturedVertexLayout(); }

void LightShaft::Draw(Shader* /*shader*/, ShaderMaterial* /*material*/)
{
    if (!m_visible)
        return;
    MatrixStack& matrices = *MatrixStack::GetInstance();
    matrices.PushWorld(m_shaftMatrix);
    DrawBeam();
    matrices.PushWorld(m_flareMatrix);
    DrawFlare();
    matrices.PopWorld();
    matrices.PopWorld();
}

void LightShaft::DrawBeam()
{
    const bool cone = m_type == LIGHT_CONE;
    const std::int32_t vertices = cone ? CONE_VERTICES : QUAD_VERTICES;
    Vertex* out = Begin(m_shader, m_shaftMaterial, m_declaration, D3DPT_TRIANGLESTRIP, vertices, vertices - 2);
    // No vertex memory when the batch's scratch cannot be allocated: writing would go through null.
    if (out != nullptr)
        cone ? WriteCone(out, GetPackedShaftColor()) : WriteQuad(out, GetPackedShaftColor());
    ImmediatePrimitive::End();
}

void LightShaft::DrawFlare()
{
    Vertex* out =
        Begin(m_shader, m_flareMaterial, m_declaration, D3DPT_TRIANGLELIST, FLARE_VERTICES, FLARE_VERTICES / 3);
    if (out != nullptr)
        WriteFlare(out, GetPackedFlareColor());
    ImmediatePrimitive::End();
}
