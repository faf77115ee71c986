/*
 * Fills a particle pool once, then times either the particle system's own step or draw, or
 * hand-written loops over arrays copied from an equally filled system. The update benchmarks keep
 * stepping the same pool through all iterations, while the draw benchmarks draw an unchanging pool
 * on a headless device, between BeginScene and EndScene. Each takes the particle count as its
 * argument and reports the time per particle.
 */
#include "bench/HeadlessDevice.h"
#include "foundation/math/Matrix4.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateRenderer.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/particles/BoxEmitter.h"
#include "scene/particles/FastParticleSystem.h"
#include "scene/particles/FloatEmitterFactory.h"
#include "scene/particles/VectorEmitterFactory.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

// Update and Draw of the particle system per live particle, each against a plain structure-of-arrays
// loop doing the same motion or writing the same vertices through the same immediate draw.
namespace
{
constexpr float kDt = 1.0f / 60.0f;
// Floats near 1e9 lie 64 apart, so taking 1/60 off a life this long leaves it unchanged. However
// many iterations run, no particle expires and the work per iteration stays the same.
constexpr float kLongLife = 1e9f;
constexpr float kPi = std::numbers::pi_v<float>;
const Vector3 kGravity(0.0f, -9.81f, 0.0f);

// A full pool of moving, spinning, growing particles that never die, emission off.
void Fill(FastParticleSystem& system, std::uint32_t count)
{
    system.GetLifeTimeEmitter().SetEmitter(CreateConstantEmitter(kLongLife));
    system.GetSizeEmitter().SetEmitter(CreateLinearEmitter(1.0f, 0.5f));
    system.GetDeltaAngleEmitter().SetEmitter(CreateLinearEmitter(0.0f, 2.0f));
    system.GetPositionEmitter().ResetBase(CreateBoxEmitter(Vector3::Zero, Vector3(5.0f, 5.0f, 5.0f)));
    system.GetVelocityEmitter().ResetBase(CreateBoxEmitter(Vector3::Zero, Vector3(1.0f, 1.0f, 1.0f)));
    system.SetFlags(FastParticleSystem::FLAG_Z_TEST);
    system.Spawn(count);
}

// The same particles as plain arrays.
struct Arrays
{
    std::vector<float> life, x, y, z, vx, vy, vz, inverseLife, angle, spin, size, grow;

    // Copies the particles as they are now, so the system must be filled first; later changes to
    // either side don't reach the other.
    explicit Arrays(FastParticleSystem& system)
    {
        for (std::uint32_t i = 0; i < system.GetParticleCount(); ++i)
        {
            const FastParticleSystem::Particle& p = system.GetParticle(i);
            life.push_back(p.life);
            x.push_back(p.position.x);
            y.push_back(p.position.y);
            z.push_back(p.position.z);
            vx.push_back(p.velocity.x);
            vy.push_back(p.velocity.y);
            vz.push_back(p.velocity.z);
            inverseLife.push_back(p.inverseInitialLife);
            angle.push_back(p.angle);
            spin.push_back(p.angularSpeed);
            size.push_back(p.size);
            grow.push_back(p.sizeChange);
        }
    }

    void Update(float dt)
    {
        for (std::size_t i = 0; i < life.size(); ++i)
        {
            life[i] -= dt;
            if (life[i] <= 0.0f)
                continue;
            // Position moves by the velocity from before this step's gravity, so the order of
            // these two groups affects the path.
            x[i] += dt * vx[i];
            y[i] += dt * vy[i];
            z[i] += dt * vz[i];
            vx[i] += dt * kGravity.x;
            vy[i] += dt * kGravity.y;
            vz[i] += dt * kGravity.z;
            angle[i] += dt * spin[i];
            // One turn back is enough as long as a step adds less than a full turn. An angle of
            // 3.14 with a spin of 2 becomes 3.173 after 1/60 s and wraps to about -3.110.
            if (angle[i] > kPi)
                angle[i] -= 2.0f * kPi;
            else if (angle[i] < -kPi)
                angle[i] += 2.0f * kPi;
            size[i] += dt * grow[i];
        }
    }

    // Writes six vertices per particle, so out needs room for six times the particle count. Dead
    // particles are not skipped, and colours must hold at least one entry.
    void Write(TexturedVertex* out, const Vector3& r0, const Vector3& r1, const std::vector<std::uint32_t>& colours) const
    {
        const float last = static_cast<float>(colours.size() - 1);
        for (std::size_t i = 0; i < life.size(); ++i)
        {
            const Vector3 p(x[i], y[i], z[i]);
            const float c = std::cos(angle[i]);
            const float s = std::sin(angle[i]);
            // a and b are r0 and r1 turned by the particle's angle and scaled by its size. They
            // reach from the centre to the corners, so size is half the quad's diagonal, not its
            // edge.
            const Vector3 a = size[i] * (c * r0 + s * r1);
            const Vector3 b = size[i] * (c * r1 - s * r0);
            // The share of life left picks the colour: with five entries last is 4, so a particle
            // at half its life takes entry 2 and one near its end entry 0.
            const std::uint32_t colour = colours[static_cast<std::size_t>(inverseLife[i] * (life[i] * last))];
            // Two triangles that share the diagonal from p + a to p - a.
            const Vector3 corners[6] = {p + a, p + b, p - a, p + a, p - a, p - b};
            const float uvs[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 6; ++k)
                *out++ = {corners[k].x, corners[k].y, corners[k].z, colour, uvs[k][0], uvs[k][1]};
        }
    }
};

void SetCounters(benchmark::State& state)
{
    // The inverted rate is seconds per particle: 1000 iterations over 1000 particles in 0.01 s
    // give 1e-8, which the console shows as 10n.
    state.counters["ns_per_particle"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SystemUpdate(benchmark::State& state)
{
    FastParticleSystem system;
    system.SetParticleCount(static_cast<std::uint32_t>(state.range(0)));
    system.AllocateParticles();
    Fill(system, static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state)
        system.Update(kDt);
    SetCounters(state);
}

void BM_ArraysUpdate(benchmark::State& state)
{
    FastParticleSystem system;
    system.SetParticleCount(static_cast<std::uint32_t>(state.range(0)));
    system.AllocateParticles();
    Fill(system, static_cast<std::uint32_t>(state.range(0)));
    Arrays arrays(system);
    for (auto _ : state)
    {
        arrays.Update(kDt);
        // Makes the compiler treat the arrays as read here, so it can't drop or merge the stores
        // of successive steps.
        benchmark::ClobberMemory();
    }
    SetCounters(state);
}

// A set-up system with a full pool, as drawn.
void SetUpDrawn(FastParticleSystem& system, std::uint32_t count)
{
    system.SetParticleCount(count);
    const Color colours[4] = {{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}};
    system.GetLifeTimeEmitter().SetEmitter(CreateConstantEmitter(kLongLife));
    system.Setup("", colours, 0.1f, 0.1f);
    Fill(system, count);
}

void BM_SystemDraw(benchmark::State& state)
{
    // Declared first and so destroyed last, after the system and the renderer that draw on it.
    HeadlessDevice headless;
    headless.Device().BeginScene();
    FastParticleSystem system;
    SetUpDrawn(system, static_cast<std::uint32_t>(state.range(0)));
    const Matrix4 view = Matrix4::RotationAxis(Vector3::UnitY, 0.3f);
    ImmediateRenderer renderer;
    for (auto _ : state)
    {
        system.Draw(renderer, view);
        // Emptied on every pass so that the recorded calls don't pile up over the run; the arrays'
        // benchmark does the same, which keeps the two timings alike.
        D3D9StandIn::GetCallLog().Clear();
    }
    SetCounters(state);
    system.ReleaseResources();
    ImmediatePrimitive::Shutdown();
    headless.Device().EndScene();
}

void BM_ArraysDraw(benchmark::State& state)
{
    HeadlessDevice headless;
    headless.Device().BeginScene();
    FastParticleSystem system;
    SetUpDrawn(system, static_cast<std::uint32_t>(state.range(0)));
    Arrays arrays(system);
    // The system's own colour table, so both draws look up the same colours.
    std::vector<std::uint32_t> table(system.GetColorCount());
    for (std::uint32_t i = 0; i < table.size(); ++i)
        table[i] = system.GetColor(i);
    Shader* shader = ShaderManager::GetInstance()->GetShader("TextureColorShader");
    ShaderMaterial* material = new ShaderMaterial("TextureColorShaderMaterial");
    VertexDeclaration* declaration = GetVertexDeclaration(TexturedVertexLayout());
    // The inverse of the view turns the camera's axes into world space; its first two columns span
    // the plane the quads lie in, so they face the viewer.
    const Matrix4 camera = Matrix4::RotationAxis(Vector3::UnitY, 0.3f).Inverse();
    const std::int32_t count = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state)
    {
        // Six vertices and two triangles per particle: 1000 particles ask for 6000 vertices and
        // 2000 triangles. The memory is filled before End.
        void* memory = ImmediatePrimitive::Begin(shader, material, declaration, D3DPT_TRIANGLELIST, count * 6, count * 2);
        arrays.Write(static_cast<TexturedVertex*>(memory), camera.GetColumn(0), camera.GetColumn(1), table);
        ImmediatePrimitive::End();
        D3D9StandIn::GetCallLog().Clear();
    }
    SetCounters(state);
    ReleaseVertexDeclaration(&declaration);
    material->Release();
    shader->Release();
    system.ReleaseResources();
    ImmediatePrimitive::Shutdown();
    headless.Device().EndScene();
}
} // namespace

// Two pool sizes show whether the time per particle holds as the data grows.
BENCHMARK(BM_SystemUpdate)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ArraysUpdate)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SystemDraw)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ArraysDraw)->Arg(1000)->Arg(10000);
