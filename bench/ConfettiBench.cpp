// The end screen's confetti with every one of its 10,000 scraps falling and its 30 flares lit, on the
// Direct3D stand-in: Update and Draw (ten batches of scraps, then the flares) each timed in alternating
// turns against a plain structure-of-arrays loop doing the same motion, or writing the same vertices
// through the same immediate draw. The heap in use is read before and after ten untimed frames: a frame
// allocates nothing.
#include "bench/AlternatingTurns.h"
#include "bench/HeadlessDevice.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Color.h"
#include "foundation/math/Matrix3.h"
#include "foundation/memory/Memory.h"
#include "gameflow/gameend/ConfettiSystem.h"
#include "gameflow/gameend/ConfettiVertex.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/RenderState.h"
#include "render/device/RenderStatesGroup.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/queue/RenderStatesGroups.h"

#include <benchmark/benchmark.h>

#include <numbers>
#include <vector>

namespace
{
constexpr float kConfettiDt = 1.0f / 60.0f;
constexpr float kWrap = 3.0f * std::numbers::pi_v<float>;
constexpr std::uint32_t kCount = ConfettiSystem::PARTICLE_COUNT;
// Frames of the engine's side whose heap use is compared, outside the timed turns (whose counters
// allocate).
constexpr int kHeapFrames = 10;

// Bytes in use on the default heap at this moment. The benchmarks take the difference of two
// readings, so what was allocated before the first one does not matter.
std::size_t ConfettiHeapInUse()
{
    HeapStatistics statistics{};
    Memory::GetHeapStatistics(Memory::DefaultHeapId, &statistics);
    return statistics.used;
}

// Every scrap high above the floor with a spin, no emission, every flare on a live scrap.
void FillConfetti(ConfettiSystem& confetti)
{
    // The clock is set on the class, not on this confetti object, so the value outlives it. Both
    // benchmarks therefore put INITIAL_EMISSION_CLOCK back when they finish.
    ConfettiSystem::SetEmissionClock(-1.0e9f);
    for (std::uint32_t i = 0; i < kCount; ++i)
    {
        ConfettiParticle& particle = confetti.GetParticle(i);
        particle.active = true;
        // Spreads the scraps over a grid of 100 columns: scrap 1234 gets x = 34 and z = 12.
        particle.position = Vector3(static_cast<float>(i % 100), 1.0e6f, static_cast<float>(i / 100));
        particle.velocity = Vector3(0.1f, -1.0f, 0.2f);
        // A unit vector, since 0.36 + 0.64 = 1.
        particle.axis = Vector3(0.0f, 0.6f, 0.8f);
        // Speeds from 8 to 15 and a different start angle for each scrap, so that neighbours do
        // not share an orientation.
        particle.angularSpeed = 8.0f + static_cast<float>(i % 8);
        particle.angle = 0.001f * static_cast<float>(i);
    }
    for (std::uint32_t f = 0; f < ConfettiSystem::FLARE_COUNT; ++f)
    {
        ConfettiFlare& flare = confetti.GetFlare(f);
        // Flare 29, the last, sits on scrap 8700, which is inside the array.
        flare.particleIndex = static_cast<std::int32_t>(f * 300);
        // So long that no flare reaches its end while the turns run.
        flare.duration = 1.0e9f;
        flare.time = 0.3f;
        flare.size = 3.0f;
    }
}

// The same scraps as plain arrays.
struct ConfettiArrays
{
    // The first eight arrays, up to orientation, are indexed by scrap and the flare arrays by
    // flare; flareParticle leads from a flare back to the index of its scrap.
    std::vector<Vector3> position, velocity, acceleration, axis;
    std::vector<float> damping, angle, speed;
    std::vector<Matrix3> orientation;
    std::vector<float> flareTime, flareDuration, flareSize;
    std::vector<std::int32_t> flareParticle;

    // Takes a snapshot, so it has to run after FillConfetti. Damping and acceleration are copied
    // too, which FillConfetti leaves as it finds them.
    explicit ConfettiArrays(const ConfettiSystem& confetti)
    {
        for (std::uint32_t i = 0; i < kCount; ++i)
        {
            const ConfettiParticle& p = confetti.GetParticle(i);
            position.push_back(p.position);
            velocity.push_back(p.velocity);
            acceleration.push_back(p.acceleration);
            axis.push_back(p.axis);
            damping.push_back(p.damping);
            angle.push_back(p.angle);
            speed.push_back(p.angularSpeed);
            orientation.push_back(p.orientation);
        }
        for (std::uint32_t f = 0; f < ConfettiSystem::FLARE_COUNT; ++f)
        {
            const ConfettiFlare& flare = confetti.GetFlare(f);
            flareTime.push_back(flare.time);
            flareDuration.push_back(flare.duration);
            flareSize.push_back(flare.size);
            flareParticle.push_back(flare.particleIndex);
        }
    }

    void Update(float dt)
    {
        for (std::uint32_t i = 0; i < kCount; ++i)
        {
            // A scrap below the floor is left as it is: it neither moves nor turns any more.
            if (position[i].y < 0.0f)
                continue;
            // The velocity is brought up to date first and the position then uses the new value.
            // Damping is a factor per step and is not scaled by dt, so the motion depends on the
            // length of the step.
            velocity[i] = (velocity[i] + acceleration[i] * dt) * damping[i];
            position[i] += velocity[i] * dt;
            angle[i] += speed[i] * dt;
            // One subtraction per step is enough: the highest speed, 15, adds only 0.25 in a
            // frame.
            if (angle[i] > kWrap)
                angle[i] -= kWrap;
            // Built anew from the whole angle rather than turned a little further each frame, so
            // rounding errors do not pile up in the matrix.
            orientation[i] = Matrix3::RotationAxis(axis[i], angle[i]);
        }
        for (std::size_t f = 0; f < flareTime.size(); ++f)
            flareTime[f] += dt;
    }

    // Writes one batch, six vertices per scrap. The caller must supply room for BATCH_SIZE * 6
    // vertices and a first index that leaves a whole batch before kCount; neither is checked.
    void WriteScraps(ConfettiVertex* out, std::uint32_t first) const
    {
        // Two triangles that share the diagonal from (0, 0) to (1, 1). The entries stand in the
        // same order as the corners below, and changing one order without the other would twist
        // the texture.
        const float uv[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
        for (std::uint32_t i = first; i < first + ConfettiSystem::BATCH_SIZE; ++i)
        {
            const Matrix3& m = orientation[i];
            // The columns of the matrix are the scrap's own axes. The first and third span its
            // plane with half extents 0.2 and 0.4, giving a scrap of 0.4 by 0.8, and the second is
            // its normal.
            const Vector3 x = 0.2f * Vector3(m(0, 0), m(1, 0), m(2, 0));
            const Vector3 z = 0.4f * Vector3(m(0, 2), m(1, 2), m(2, 2));
            const Vector3 n(m(0, 1), m(1, 1), m(2, 1));
            const Vector3& p = position[i];
            const Vector3 corners[6] = {p - x - z, p + x - z, p + x + z, p - x - z, p + x + z, p - x + z};
            for (int k = 0; k < 6; ++k)
                *out++ = {corners[k].x, corners[k].y, corners[k].z, n.x, n.y, n.z, 0xFFFFFFFFu, uv[k][0], uv[k][1]};
        }
    }

    // All flares share the axes r (right) and u (up), so their quads are parallel. The output
    // needs room for six vertices per flare.
    void WriteFlares(TexturedVertex* out, const Vector3& r, const Vector3& u) const
    {
        const float uv[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
        for (std::size_t f = 0; f < flareTime.size(); ++f)
        {
            const float t = flareTime[f] / flareDuration[f];
            // A curve over the flare's life that is 0 at both ends and 1 in the middle. At t =
            // 0.25, e is 0.75 and the envelope 0.5625, so a flare of size 3 gets the half extent
            // 1.6875 and a brightness of about 0.51.
            const float e = 4.0f * t * (1.0f - t);
            const float envelope = e * e;
            const float b = 0.9f * envelope;
            const std::uint32_t colour = Color::ToARGB(Vector4(b, b, b, b));
            const float k = flareSize[f] * envelope;
            // There is no test for a flare without a scrap: a negative index would become a huge
            // one in the cast. FillConfetti gives every flare a valid index.
            const Vector3& p = position[static_cast<std::size_t>(flareParticle[f])];
            // Top left, top right, bottom right, then top left, bottom right, bottom left,
            // matching the texture coordinates above.
            const Vector3 corners[6] = {p + (u - r) * k, p + (r + u) * k, p + (r - u) * k,
                                        p + (u - r) * k, p + (r - u) * k, p - (r + u) * k};
            for (int c = 0; c < 6; ++c)
                *out++ = {corners[c].x, corners[c].y, corners[c].z, colour, uv[c][0], uv[c][1]};
        }
    }
};

// Times the motion alone. The device is declared first and so is destroyed last, after the
// confetti.
void BM_ConfettiUpdate(benchmark::State& state)
{
    HeadlessDevice headless;
    // The state camera's material, which the end screen links the particles to.
    ShaderMaterial* camera = new ShaderMaterial("stateCamera");
    auto confetti = std::make_unique<ConfettiSystem>();
    confetti->Init(camera);
    FillConfetti(*confetti);
    // Copied before the heap frames, so the arrays start the timed turns ten frames behind the
    // confetti; the work per frame is the same.
    ConfettiArrays arrays(*confetti);
    const std::size_t heapBefore = ConfettiHeapInUse();
    for (int frame = 0; frame < kHeapFrames; ++frame)
        confetti->Update(kConfettiDt, nullptr);
    const std::size_t heapAfter = ConfettiHeapInUse();
    TimeInAlternatingTurns(state, "confetti", "arrays", kCount, [&] { confetti->Update(kConfettiDt, nullptr); },
                           [&] {
                               arrays.Update(kConfettiDt);
                               // Makes the compiler treat the arrays as read from outside, so that
                               // it cannot drop the stores of the loop.
                               benchmark::ClobberMemory();
                           });
    // Both readings are made signed before the subtraction, so a heap that shrank shows as a
    // negative number instead of wrapping around.
    state.counters["heap_growth_bytes"] =
        static_cast<double>(static_cast<std::int64_t>(heapAfter) - static_cast<std::int64_t>(heapBefore));
    // The confetti was linked to the camera's material in Init, so it lets go before the camera's
    // own reference is released.
    confetti->Release();
    camera->Release();
    ConfettiSystem::SetEmissionClock(ConfettiSystem::INITIAL_EMISSION_CLOCK);
}

// Times the drawing alone: nothing moves during the turns, so every frame writes the same
// vertices. Scene, render states and shaders are set up before the turns and taken down after
// them.
void BM_ConfettiDraw(benchmark::State& state)
{
    HeadlessDevice headless;
    // The scraps draw with the alpha-testing group, which the game builds at start-up.
    RenderStatesGroups::BuildAll();
    RenderStatesGroup& alphaTesting = *RenderStatesGroups::Get(RenderStatesGroups::AlphaTesting);
    headless.Device().BeginScene();
    // The state camera's material, which the end screen links the particles to.
    ShaderMaterial* camera = new ShaderMaterial("stateCamera");
    auto confetti = std::make_unique<ConfettiSystem>();
    confetti->Init(camera);
    FillConfetti(*confetti);
    // FillConfetti sets angles but no matrices. This one step gives the scraps their orientations
    // before the arrays are copied.
    confetti->Update(kConfettiDt, nullptr);
    ConfettiArrays arrays(*confetti);
    for (std::uint32_t i = 0; i < kCount; ++i)
        arrays.orientation[i] = confetti->GetParticle(i).orientation;
    Shader* particleShader = headless.Shaders().GetShader("ParticleShader");
    Shader* flareShader = headless.Shaders().GetShader("TextureColorShader");
    ShaderMaterial* material = new ShaderMaterial("Reference Material");
    VertexDeclaration* scraps = GetVertexDeclaration(NormalTexturedVertexLayout());
    VertexDeclaration* flares = GetVertexDeclaration(TexturedVertexLayout());
    const Vector3 r(-1.0f, 0.0f, 0.0f);
    const Vector3 u(0.0f, 1.0f, 0.0f);
    // Six vertices per quad: a batch of 1000 scraps has 6000 vertices in 2000 triangles, and the
    // 30 flares have 180 in 60.
    constexpr std::int32_t kBatchVertices = static_cast<std::int32_t>(ConfettiSystem::BATCH_SIZE) * 6;
    constexpr std::int32_t kFlareVertices = static_cast<std::int32_t>(ConfettiSystem::FLARE_COUNT) * 6;
    confetti->Draw(); // the scratch memory grows once
    const std::size_t heapBefore = ConfettiHeapInUse();
    for (int frame = 0; frame < kHeapFrames; ++frame)
    {
        confetti->Draw();
        // Emptied after each draw, as in the timed turns, so that records do not pile up from
        // frame to frame.
        D3D9StandIn::GetCallLog().Clear();
    }
    const std::size_t heapAfter = ConfettiHeapInUse();
    TimeInAlternatingTurns(
        state, "confetti", "arrays", kCount,
        [&] {
            confetti->Draw();
            D3D9StandIn::GetCallLog().Clear();
        },
        [&] {
            alphaTesting.Apply();
            {
                // Lives until the inner block closes, so it is gone before the flares push their
                // own states.
                const RenderState noCulling = RenderState::PushCullMode(D3DCULL_NONE);
                for (std::uint32_t first = 0; first < kCount; first += ConfettiSystem::BATCH_SIZE)
                {
                    // The vertices must be written between Begin, which returns the memory for
                    // them, and End.
                    void* memory = ImmediatePrimitive::Begin(particleShader, material, scraps, D3DPT_TRIANGLELIST,
                                                             kBatchVertices, kBatchVertices / 3);
                    arrays.WriteScraps(static_cast<ConfettiVertex*>(memory), first);
                    ImmediatePrimitive::End();
                }
            }
            const RenderState noCulling = RenderState::PushCullMode(D3DCULL_NONE);
            // A destination factor of one keeps the picture behind and adds the flare to it, so a
            // black flare pixel leaves no trace.
            const RenderState additive = RenderState::PushDestBlend(D3DBLEND_ONE);
            void* memory = ImmediatePrimitive::Begin(flareShader, material, flares, D3DPT_TRIANGLELIST, kFlareVertices,
                                                     kFlareVertices / 3);
            arrays.WriteFlares(static_cast<TexturedVertex*>(memory), r, u);
            ImmediatePrimitive::End();
            D3D9StandIn::GetCallLog().Clear();
        });
    state.counters["heap_growth_bytes"] =
        static_cast<double>(static_cast<std::int64_t>(heapAfter) - static_cast<std::int64_t>(heapBefore));
    ReleaseVertexDeclaration(&scraps);
    ReleaseVertexDeclaration(&flares);
    material->Release();
    particleShader->Release();
    flareShader->Release();
    confetti->Release();
    camera->Release();
    // Comes after the last draw and while the device still exists, because headless is destroyed
    // only when the function returns.
    ImmediatePrimitive::Shutdown();
    headless.Device().EndScene();
    RenderStatesGroups::DestroyAll();
    ConfettiSystem::SetEmissionClock(ConfettiSystem::INITIAL_EMISSION_CLOCK);
}
} // namespace

BENCHMARK(BM_ConfettiUpdate);
BENCHMARK(BM_ConfettiDraw);
