/*
 * Turns the simulated scraps and flares into immediate-mode triangle lists. Draw sends the scraps
 * first, in alpha-tested batches, and then the flares in one blended primitive without depth test,
 * so that the flares add their light over the scraps. Both passes reserve a fixed number of
 * vertices and fill each one, with zeroed vertices standing in for inactive scraps. The simulation
 * state is only read here.
 */
#include "gameflow/gameend/ConfettiSystem.h"
#include "gameflow/gameend/ConfettiVertex.h"

#include "foundation/math/Color.h"
#include "foundation/math/Matrix4.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/RenderState.h"
#include "render/device/RenderStatesGroup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/MatrixStack.h"
#include "scene/queue/RenderStatesGroups.h"

namespace
{
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// Half the scrap's width and length.
constexpr float kHalfWidth = 0.2f;
constexpr float kHalfLength = 0.4f;
constexpr float kFlareBrightness = 0.9f;

ConfettiVertex ScrapVertex(const Vector3& p, const Vector3& normal, float u, float v)
{
    return {p.x, p.y, p.z, normal.x, normal.y, normal.z, kOpaqueWhite, u, v};
}

TexturedVertex FlareVertex(const Vector3& p, std::uint32_t colour, float u, float v) { return {p.x, p.y, p.z, colour, u, v}; }

void WriteScrap(const ConfettiParticle& particle, ConfettiVertex* out)
{
    if (!particle.active)
    {
        // Six equal vertices make two triangles without area, so nothing appears while the batch
        // keeps its fixed size.
        for (std::int32_t i = 0; i < ConfettiSystem::VERTICES_PER_QUAD; ++i)
            out[i] = ConfettiVertex{};
        return;
    }
    // Columns 0 and 2 of the orientation give the scrap's edge directions, column 1 its normal.
    // For an identity orientation at the origin the corners run from (-0.2, 0, -0.4) to (0.2, 0,
    // 0.4) and the normal is (0, 1, 0).
    const Matrix3& m = particle.orientation;
    const Vector3 x = kHalfWidth * Vector3(m(0, 0), m(1, 0), m(2, 0));
    const Vector3 z = kHalfLength * Vector3(m(0, 2), m(1, 2), m(2, 2));
    const Vector3 normal(m(0, 1), m(1, 1), m(2, 1));
    const Vector3& p = particle.position;
    out[0] = ScrapVertex(p - x - z, normal, 0.0f, 0.0f);
    out[1] = ScrapVertex(p + x - z, normal, 1.0f, 0.0f);
    out[2] = ScrapVertex(p + x + z, normal, 1.0f, 1.0f);
    out[3] = ScrapVertex(p - x - z, normal, 0.0f, 0.0f);
    out[4] = ScrapVertex(p + x + z, normal, 1.0f, 1.0f);
    out[5] = ScrapVertex(p - x + z, normal, 0.0f, 1.0f);
}
} // namespace

void ConfettiSystem::Draw()
{
    DrawParticles();
    DrawFlares();
}

void ConfettiSystem::DrawParticles()
{
    // The application builds the groups at start-up, long before an end screen draws.
    RenderStatesGroup& alphaTesting = *RenderStatesGroups::Get(RenderStatesGroups::AlphaTesting);
    alphaTesting.Apply();
    {
        // The scraps tumble, so both faces must be drawn. The inner block ends this object's
        // lifetime before the group is restored.
        const RenderState noCulling = RenderState::PushCullMode(D3DCULL_NONE);
        // This makes 6,000 vertices, or 2,000 triangles, per batch. PARTICLE_COUNT has to stay a
        // multiple of BATCH_SIZE, otherwise the last batch would read past the end of m_particles.
        constexpr std::int32_t kBatchVertices = static_cast<std::int32_t>(BATCH_SIZE) * VERTICES_PER_QUAD;
        for (std::uint32_t first = 0; first < PARTICLE_COUNT; first += BATCH_SIZE)
        {
            auto* out = static_cast<ConfettiVertex*>(ImmediatePrimitive::Begin(
                m_particleShader, m_particleMaterial, m_particleDeclaration, D3DPT_TRIANGLELIST, kBatchVertices,
                kBatchVertices / 3));
            // Begin gives no memory when it has none to give (out of memory, no declaration); writing the
            // batch through null would crash.
            if (out == nullptr)
                continue;
            for (std::uint32_t i = 0; i < BATCH_SIZE; ++i)
                WriteScrap(m_particles[first + i], out + i * VERTICES_PER_QUAD);
            ImmediatePrimitive::End();
        }
    }
    alphaTesting.Restore();
}

void ConfettiSystem::DrawFlares()
{
    const Matrix4& view = MatrixStack::GetInstance()->GetView();
    const Vector3 right(-view(0, 0), view(1, 0), view(2, 0));
    const Vector3 up(-view(0, 1), view(1, 1), view(2, 1));

    // The state objects are named locals so that they last until the function returns, including
    // the early return below. A destination factor of one keeps the picture behind and adds the
    // flare to it.
    const RenderState noCulling = RenderState::PushCullMode(D3DCULL_NONE);
    const RenderState noDepthTest = RenderState::PushZEnable(0);
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState sourceAlpha = RenderState::PushSrcBlend(D3DBLEND_SRCALPHA);
    const RenderState additive = RenderState::PushDestBlend(D3DBLEND_ONE);
    const RenderState noAlphaTest = RenderState::PushAlphaTestEnable(0);

    constexpr std::int32_t kFlareVertices = static_cast<std::int32_t>(FLARE_COUNT) * VERTICES_PER_QUAD;
    auto* out = static_cast<TexturedVertex*>(ImmediatePrimitive::Begin(
        m_flareShader, m_flareMaterial, m_flareDeclaration, D3DPT_TRIANGLELIST, kFlareVertices, kFlareVertices / 3));
    // As for the scraps: no memory to write the flares into.
    if (out == nullptr)
        return;
    for (const ConfettiFlare& flare : m_flares)
    {
        const ConfettiParticle& particle = m_particles[static_cast<std::uint32_t>(flare.particleIndex)];
        if (!particle.active)
        {
            // The six vertices must still be written, because Begin was told to expect 180 for the
            // 30 flares.
            for (std::int32_t i = 0; i < VERTICES_PER_QUAD; ++i)
                *out++ = TexturedVertex{};
            continue;
        }
        // The squared parabola fades the flare in and out, from 0 at either end to 1 at half time.
        // With time 0.1, duration 0.4 and size 4, t is 0.25, rise 0.75, envelope 0.5625,
        // brightness about 0.51 and k 2.25.
        const float t = flare.time / flare.duration;
        const float rise = 4.0f * t * (1.0f - t);
        const float envelope = rise * rise;
        const float brightness = kFlareBrightness * envelope;
        const std::uint32_t colour = Color::ToARGB(Vector4(brightness, brightness, brightness, brightness));
        const float k = flare.size * envelope;
        const Vector3& p = particle.position;
        *out++ = FlareVertex(p + (up - right) * k, colour, 0.0f, 0.0f);
        *out++ = FlareVertex(p + (right + up) * k, colour, 1.0f, 0.0f);
        *out++ = FlareVertex(p + (right - up) * k, colour, 1.0f, 1.0f);
        *out++ = FlareVertex(p + (up - right) * k, colour, 0.0f, 0.0f);
        *out++ = FlareVertex(p + (right - up) * k, colour, 1.0f, 1.0f);
        *out++ = FlareVertex(p - (right + up) * k, colour, 0.0f, 1.0f);
    }
    ImmediatePrimitive::End();
}
