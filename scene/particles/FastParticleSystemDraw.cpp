#include "scene/particles/FastParticleSystem.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/OrthonormalBasis.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/RenderStateStack.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/ShaderMaterial.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below this squared length a velocity has no direction to turn a quad along.
constexpr float kMinimumVelocitySquared = 1e-12f;
constexpr std::uint32_t kChannelMask = 0xFFu;

void SetBasis(Vector3 (&rows)[3], const Vector3& r0, const Vector3& r1, const Vector3& r2)
{
    rows[0] = r0;
    rows[1] = r1;
    rows[2] = r2;
}

// The rows (u, -v, up) of the orthonormal basis around a unit up vector.
void BasisAround(Vector3 (&rows)[3], Vector3 up)
{
    Vector3 u;
    Vector3 v;
    MakeOrthonormalBasis(u, v, up, true);
    SetBasis(rows, u, -v, up);
}

// A fade factor above 1 (or below 0) is held to the byte's range: the scaled channel would otherwise
// spill into its neighbour, and a negative one has no unsigned value at all.
std::uint32_t ScaleChannel(std::uint32_t colour, int shift, float factor)
{
    const float scaled = static_cast<float>((colour >> shift) & kChannelMask) * factor + 0.5f;
    const std::uint32_t channel = static_cast<std::uint32_t>(std::clamp(scaled, 0.0f, 255.0f));
    return (colour & ~(kChannelMask << shift)) | channel << shift;
}

TexturedVertex Vertex(const Vector3& p, std::uint32_t colour, float u, float v) { return {p.x, p.y, p.z, colour, u, v}; }
} // namespace

FastParticleSystem::Basis FastParticleSystem::OrientationBasis(std::int32_t orientation, const Matrix4& view) const
{
    Basis basis;
    switch (orientation)
    {
    case ORIENT_X_AXIS:
        SetBasis(basis.rows, Vector3::UnitY, Vector3::UnitZ, Vector3::UnitX);
        break;
    case ORIENT_Y_AXIS:
        SetBasis(basis.rows, Vector3::UnitZ, Vector3::UnitX, Vector3::UnitY);
        break;
    case ORIENT_Z_AXIS:
        SetBasis(basis.rows, Vector3::UnitY, Vector3::UnitX, Vector3::UnitZ);
        break;
    case ORIENT_PARENT:
        if (m_parent != nullptr)
            BasisAround(basis.rows, m_parent->GetTransform().GetRotation().Rotate(Vector3::UnitZ));
        else
            SetBasis(basis.rows, Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ);
        break;
    default:
    {
        // The camera's right, up and forward axes; the three orientation bits of a damaged file can hold
        // 6 or 7, which have no basis of their own and face the camera too.
        const Matrix4 camera = view.Inverse();
        SetBasis(basis.rows, camera.GetColumn(0), camera.GetColumn(1), camera.GetColumn(2));
        break;
    }
    }
    return basis;
}

FastParticleSystem::Basis FastParticleSystem::VelocityBasis(const Basis& fallback, const Particle& particle)
{
    if (particle.velocity.LengthSquared() < kMinimumVelocitySquared)
        return fallback;
    Basis basis;
    Vector3 up = particle.velocity;
    up.Normalize();
    BasisAround(basis.rows, up);
    return basis;
}

std::uint32_t FastParticleSystem::ParticleColor(const Particle& particle) const
{
    const std::uint32_t last = GetColorCount() - 1;
    const float position = particle.inverseInitialLife * (particle.life * static_cast<float>(last));
    // Kept within the table: a life outside (0, initial life] (a negative or huge frame time) would
    // otherwise index before or past it.
    const std::uint32_t index = std::min(static_cast<std::uint32_t>(std::max(position, 0.0f)), last);
    std::uint32_t colour = m_colors[index];
    if ((m_flags & FLAG_FADE_FACTOR) == 0)
        return colour;
    if (m_blendSource == D3DBLEND_ONE)
    {
        for (const int shift : {16, 8, 0})
            colour = ScaleChannel(colour, shift, m_fadeFactor);
        return colour;
    }
    return ScaleChannel(colour, 24, m_fadeFactor);
}

void FastParticleSystem::WriteQuads(void* memory, const Matrix4& view) const
{
    // Velocity orientation follows each particle's velocity; a particle at rest faces the camera. The
    // path with local transform or fade factor stands velocity-oriented quads upright instead.
    const bool adjusted = (m_flags & (FLAG_LOCAL_TRANSFORM | FLAG_FADE_FACTOR)) != 0;
    std::int32_t orientation = GetOrientation();
    const bool followVelocity = orientation == ORIENT_VELOCITY && !adjusted;
    if (orientation == ORIENT_VELOCITY)
        orientation = adjusted ? ORIENT_Y_AXIS : ORIENT_CAMERA;
    const Basis shared = OrientationBasis(orientation, view);

    TexturedVertex* out = static_cast<TexturedVertex*>(memory);
    for (std::uint32_t slot = 0; slot < GetParticleCount(); ++slot)
    {
        if (m_links[slot] != LIVE)
            continue;
        const Particle& particle = m_particles[slot];
        const Basis basis = followVelocity ? VelocityBasis(shared, particle) : shared;
        const Vector3 p = (m_flags & FLAG_LOCAL_TRANSFORM) != 0
                              ? m_localPosition + m_localRotation.Rotate(particle.position)
                              : particle.position;
        const float c = std::cos(particle.angle);
        const float s = std::sin(particle.angle);
        const Vector3 a = particle.size * (c * basis.rows[0] + s * basis.rows[1]);
        const Vector3 b = particle.size * (c * basis.rows[1] - s * basis.rows[0]);
        const std::uint32_t colour = ParticleColor(particle);
        *out++ = Vertex(p + a, colour, 0.0f, 0.0f);
        *out++ = Vertex(p + b, colour, 1.0f, 0.0f);
        *out++ = Vertex(p - a, colour, 1.0f, 1.0f);
        *out++ = Vertex(p + a, colour, 0.0f, 0.0f);
        *out++ = Vertex(p - a, colour, 1.0f, 1.0f);
        *out++ = Vertex(p - b, colour, 0.0f, 1.0f);
    }
}

void FastParticleSystem::Draw(RendererInterface&, const Matrix4& view)
{
    std::uint32_t live = 0;
    for (std::uint32_t slot = 0; m_particles != nullptr && slot < GetParticleCount(); ++slot)
        live += m_links[slot] == LIVE ? 1 : 0;
    // Without a colour table (a pool filled without Setup) a particle would read its colour from no
    // table at all.
    if (live == 0 || GetColorCount() == 0)
        return;

    const std::pair<std::int32_t, std::pair<D3DRENDERSTATETYPE, std::uint32_t>> states[] = {
        {RENDER_STATE_SLOT_ZWRITEENABLE, {D3DRS_ZWRITEENABLE, (m_flags & FLAG_Z_WRITE) != 0 ? 1u : 0u}},
        {RENDER_STATE_SLOT_ZENABLE, {D3DRS_ZENABLE, (m_flags & FLAG_Z_TEST) != 0 ? 1u : 0u}},
        {RENDER_STATE_SLOT_CULLMODE, {D3DRS_CULLMODE, D3DCULL_NONE}},
        {RENDER_STATE_SLOT_ALPHABLENDENABLE, {D3DRS_ALPHABLENDENABLE, 1u}},
        {RENDER_STATE_SLOT_SRCBLEND, {D3DRS_SRCBLEND, static_cast<std::uint32_t>(m_blendSource)}},
        {RENDER_STATE_SLOT_DESTBLEND, {D3DRS_DESTBLEND, static_cast<std::uint32_t>(m_blendDestination)}},
        {RENDER_STATE_SLOT_FOGENABLE, {D3DRS_FOGENABLE, 0u}},
    };
    RenderStateList pushed;
    for (const auto& [slot, setting] : states)
    {
        RenderStateStack::Push(slot, setting.first, setting.second);
        ++pushed.count;
    }
    // A pool filled and coloured without Setup has no material to carry the texture.
    if (m_material != nullptr)
        m_material->SetTexture(m_texture, 0);

    const std::int32_t vertexCount = static_cast<std::int32_t>(live) * VERTICES_PER_PARTICLE;
    void* memory = ImmediatePrimitive::Begin(m_shader, m_material, m_declaration, D3DPT_TRIANGLELIST, vertexCount,
                                             static_cast<std::int32_t>(live) * 2);
    // The batch gets no memory when its scratch cannot be allocated: the quads would be written through null.
    if (memory != nullptr)
    {
        WriteQuads(memory, view);
        ImmediatePrimitive::End();
    }
    pushed.Restore();
}
