/*
 * Simulates and draws bursts of flying chips, paid for in saved-up time. Update adds elapsed
 * seconds to m_spawnBudget and moves the chips in flight, Emit turns that budget into new chips,
 * and Render writes their strips. The three share m_particles, where the sign of a chip's age
 * tells whether its slot is in use. Load has to come before Render, because it fetches the drawing
 * resources and sets the corner offsets.
 */
#include "minigames/action/baeumefaellen/WoodChipParticleSystem.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/ToolTipValue.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"

#include <cmath>

namespace
{
constexpr std::uint32_t kWoodChipWhite = 0xFFFFFFFFu;
// A strip of n vertices gives n - 2 triangles, so this must change together with
// VERTICES_PER_CHIP: 6 - 2 = 4.
constexpr std::int32_t kWoodChipStripTriangles = 4;
// One emission spawns at most this many chips (the ring wraps 64 times over): a budget grown over a
// very long pause, or a huge spawn rate, ends in bounded work.
constexpr std::int32_t kWoodChipMaxSpawns = 64 * WoodChipParticleSystem::PARTICLE_COUNT;

// The strip over the tetrahedron's four faces: the corner and texture coordinate of each vertex.
struct WoodChipStripVertex
{
    std::int32_t corner;
    float u;
    float v;
};
// Each run of three entries is one face: corners 0-2-1, 2-1-3, 1-3-0 and 3-0-2. Corners 0 and 2
// come twice, with different texture coordinates.
constexpr WoodChipStripVertex kWoodChipStrip[WoodChipParticleSystem::VERTICES_PER_CHIP] = {
    {0, 1.0f, 0.5f}, {2, 0.0f, 0.0f}, {1, 0.0f, 1.0f}, {3, 1.0f, 0.5f}, {0, 0.0f, 0.0f}, {2, 0.0f, 1.0f},
};
} // namespace

WoodChipParticleSystem::WoodChipParticleSystem() : Object(String("Wood Chip Particle System"))
{
}

WoodChipParticleSystem::~WoodChipParticleSystem()
{
    Release();
}

void WoodChipParticleSystem::Load()
{
    Reset();
    m_resources.Acquire(TEXTURE, MATERIAL_NAME);
    // Three base corners at y -0.5 and the tip at y 0.5 fill a unit box around the origin, so a
    // chip's size is its full extent along each axis.
    m_corners = {Vector3(0.0f, -0.5f, -0.5f), Vector3(-0.5f, -0.5f, 0.5f), Vector3(0.5f, -0.5f, 0.5f),
                 Vector3(0.0f, 0.5f, 0.0f)};
}

void WoodChipParticleSystem::Release()
{
    m_resources.Release();
}

void WoodChipParticleSystem::Reset()
{
    m_nextParticle = 0;
    for (Particle& particle : m_particles)
    {
        particle.position = Vector3();
        particle.velocity = Vector3();
        particle.age = -1.0f;
    }
}

void WoodChipParticleSystem::Emit(std::int32_t /*count*/)
{
    // This runs before the rate check, so chips still in flight vanish even when nothing new can
    // be spawned.
    Reset();
    // A rate of 0 divides the spawn interval by zero, and a negative or not-a-number one gives an
    // interval that never uses up the budget; a damaged particle file must not hang the game, and
    // problems with data reach standard error.
    if (!std::isfinite(spawnRate) || spawnRate <= 0.0f)
    {
        if (!m_rateWarningGiven)
        {
            m_rateWarningGiven = true;
            LogDataProblem("WoodChipParticleSystem: the spawn rate %f is not a positive number; no chips fly\n",
                           static_cast<double>(spawnRate));
        }
        return;
    }
    RandomGenerator& random = *g_randomGenerator;
    // At the default rate of 5 the interval is 0.4; a draw of 0.5 then costs 0.2, and a budget of
    // 1 pays for about five such chips.
    const float interval = 2.0f / spawnRate;
    // The last chip may push the budget below 0, and later Updates must make up that debt first.
    // Beyond 64 spawns the oldest slots are overwritten; budget left at the cap stays for the next
    // Emit.
    for (std::int32_t spawned = 0; m_spawnBudget > 0.0f && spawned < kWoodChipMaxSpawns; ++spawned)
    {
        Particle& particle = m_particles[static_cast<std::size_t>(m_nextParticle)];
        Vector3 direction;
        direction.x = 0.5f - random.GetFloat();
        direction.y = 0.5f - random.GetFloat();
        direction.z = 0.5f - random.GetFloat();
        particle.size.x = random.GetFloat() * size;
        particle.size.y = random.GetFloat() * size;
        particle.size.z = random.GetFloat() * size;
        particle.velocity = direction * SPEED_FACTOR;
        // The same vector gives offset and velocity, so a chip starts on the side it flies
        // towards.
        particle.position = m_emitterPosition + direction;
        particle.age = 0.0f;
        particle.lifetime = maxAge + random.GetFloat();
        // The mask wraps slot 63 to 0 (64 & 63) and works only while PARTICLE_COUNT is a power of
        // two.
        m_nextParticle = (m_nextParticle + 1) & (PARTICLE_COUNT - 1);
        m_spawnBudget -= random.GetFloat() * interval;
    }
}

void WoodChipParticleSystem::Update(float dt)
{
    // The budget grows even when no chip is alive, so a longer wait between Emits gives a larger
    // burst.
    m_spawnBudget += dt;
    for (Particle& particle : m_particles)
    {
        if (particle.age < 0.0f)
            continue;
        particle.age += dt;
        if (particle.age > particle.lifetime)
        {
            particle.age = -1.0f;
            continue;
        }
        particle.position += particle.velocity * dt;
        // Only y is changed, after the move, so the new speed first counts in the next step. With
        // the default 0.5 the pull is 0.5 * 30 = 15 per second: a dt of 0.1 takes 1.5 off
        // velocity.y.
        particle.velocity.y -= dt * speedDampening * SPEED_FACTOR;
    }
}

void WoodChipParticleSystem::Render()
{
    for (const Particle& particle : m_particles)
    {
        auto* vertices = static_cast<TexturedVertex*>(ImmediatePrimitive::Begin(
            m_resources.shader, m_resources.material, m_resources.declaration, D3DPT_TRIANGLESTRIP, VERTICES_PER_CHIP,
            kWoodChipStripTriangles));
        // Without vertex memory the remaining chips are skipped for this call, and End is not
        // called for a Begin that gave nothing.
        if (vertices == nullptr)
            return;
        const bool living = particle.age >= 0.0f;
        for (std::int32_t index = 0; index < VERTICES_PER_CHIP; ++index)
        {
            const WoodChipStripVertex& strip = kWoodChipStrip[index];
            const Vector3& corner = m_corners[static_cast<std::size_t>(strip.corner)];
            // A dead chip puts all six vertices on one point, so its triangles have no area and
            // nothing shows.
            const Vector3 at = living ? particle.position + corner * particle.size : particle.position;
            vertices[index] = TexturedVertex{at.x, at.y, at.z, kWoodChipWhite, living ? strip.u : 0.0f,
                                             living ? strip.v : 0.0f};
        }
        ImmediatePrimitive::End();
    }
}

void WoodChipParticleSystem::Serialize(Serializer& serializer)
{
    // Values are not range-checked here; Emit tests spawnRate before dividing by it.
    SerializeWithToolTip(serializer, "Spawn rate", spawnRate, "The spawn rate of the particles");
    SerializeWithToolTip(serializer, "Speed dampening", speedDampening,
                         "The speed dampening of currently flying particles - moves particle to floor");
    SerializeWithToolTip(serializer, "Max age", maxAge, "Maximum time in seconds that a particle is rendered");
    SerializeWithToolTip(serializer, "Size", size, "Average particle size");
    SerializeWithToolTip(serializer, "Speed Scaling", speedScaling,
                         "Scaling factor that influences speed and dampening calculations");
}

std::int32_t WoodChipParticleSystem::CountLiving() const
{
    std::int32_t living = 0;
    // Age 0 counts as living, so chips are included as soon as Emit has spawned them.
    for (const Particle& particle : m_particles)
        living += particle.age >= 0.0f ? 1 : 0;
    return living;
}
