/*
 * Simulates and draws the streaks that fly out over the menu background. Each update first ages
 * and moves the living streaks, then moves the emitters, then spawns, so new streaks start from
 * the emitters' current positions and are not aged in the step that creates them. The owner sets
 * emitterPosition, spawnRate and aspect before Update, and emitters pick these up as they respawn.
 * Render then turns the whole ring into two vertex lists, one for the streaks and one for the dots
 * at their heads. Spawning time is shared by all instances, while the streaks and emitters belong
 * to each one.
 */
#include "ui/background/BackgroundStreaks.h"

#include "foundation/core/RandomGenerator.h"
#include "render/device/RenderState.h"
#include "render/device/TextureBase.h"
#include "render/immediate/ImmediateDrawState.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/ShaderMaterial.h"
#include "ui/UiTextures.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr const char* kStreakTexture = "[CP]/Gui/Background/Streak_diffa.tga";
constexpr const char* kParticleTexture = "[CP]/Gui/Background/Particle_diffa.tga";

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kVelocityScale = 0.1f;
constexpr float kMaximumEmitterLifetime = 3.0f;
constexpr float kSpawnIntervalScale = 2.0f;

constexpr std::int32_t kVerticesPerStreak = 6;
constexpr std::int32_t kVertexCount = BackgroundStreaks::STREAK_COUNT * kVerticesPerStreak;
constexpr std::int32_t kTriangleCount = BackgroundStreaks::STREAK_COUNT * 2;
constexpr float kStreakDepth = 0.1f;
constexpr float kStreakAlpha = 0.1f;
constexpr float kBackgroundStreaksMaximumByte = 255.0f;

constexpr std::uint32_t kBackgroundStreaksBlendOne = 2;
constexpr std::uint32_t kBackgroundStreaksBlendSourceAlpha = 5;

std::uint32_t ToByte(float value)
{
    return static_cast<std::uint32_t>(value * kBackgroundStreaksMaximumByte);
}

// The streak's colour with the alpha in [0, 1].
std::uint32_t WithAlpha(std::uint32_t colour, float alpha)
{
    // Replaces the top byte only. An alpha of 0.5 becomes 127, or 0x7F; values outside 0 to 1
    // would not fit the byte.
    return (colour & 0x00FFFFFFu) | (ToByte(alpha) << 24);
}

// Two triangles over the quad a, b, c, d with texture corners (0, 0), (1, 0), (1, 1), (0, 1).
TexturedVertex* WriteQuad(TexturedVertex* out, float ax, float ay, float bx, float by, float cx, float cy, float dx,
                          float dy, std::uint32_t colour)
{
    *out++ = {ax, ay, kStreakDepth, colour, 0.0f, 0.0f};
    *out++ = {bx, by, kStreakDepth, colour, 1.0f, 0.0f};
    *out++ = {cx, cy, kStreakDepth, colour, 1.0f, 1.0f};
    *out++ = {ax, ay, kStreakDepth, colour, 0.0f, 0.0f};
    *out++ = {cx, cy, kStreakDepth, colour, 1.0f, 1.0f};
    *out++ = {dx, dy, kStreakDepth, colour, 0.0f, 1.0f};
    return out;
}

// A material of the name over the texture (it holds a count of its own on it).
ShaderMaterial* CreateMaterial(const char* name, TextureBase<TextureImpl>* texture)
{
    auto* material = new ShaderMaterial(String(name));
    if (texture != nullptr)
        material->SetTexture(texture, 0);
    return material;
}

// Empties texture slot 0 before giving up the material, then nulls the caller's pointer, so a
// repeated Unload or the destructor finds nothing left to release.
void ReleaseMaterial(ShaderMaterial*& material)
{
    if (material == nullptr)
        return;
    material->ReleaseTexture(0);
    material->Release();
    material = nullptr;
}
} // namespace

BackgroundStreaks::~BackgroundStreaks()
{
    Unload();
}

void BackgroundStreaks::Load()
{
    // The textures come first because the materials are built over them. Load overwrites all four
    // pointers, so Unload has to come before another Load.
    m_streakTexture = LoadUiTexture(kStreakTexture, true);
    m_particleTexture = LoadUiTexture(kParticleTexture, false);
    m_streakMaterial = CreateMaterial(STREAK_MATERIAL, m_streakTexture);
    m_particleMaterial = CreateMaterial(PARTICLE_MATERIAL, m_particleTexture);
}

void BackgroundStreaks::Unload()
{
    ReleaseMaterial(m_streakMaterial);
    ReleaseMaterial(m_particleMaterial);
    ReleaseUiTexture(m_streakTexture);
    ReleaseUiTexture(m_particleTexture);
}

void BackgroundStreaks::Update(float dt, RandomGenerator& random)
{
    UpdateStreaks(dt);
    UpdateEmitters(dt, random);
    Spawn(dt, random);
}

void BackgroundStreaks::UpdateStreaks(float dt)
{
    // Linear form of the damping: with damping 0.5 and dt 0.1 the factor is 0.95. The position
    // below moves with the speed from before this slowing.
    const float slowdown = 1.0f - (1.0f - damping) * dt;
    for (Streak& streak : m_streaks)
    {
        if (streak.age < 0.0f)
            continue;
        streak.age += dt;
        // Removing streaks past their lifetime keeps age / lifetime at or below 1 in DrawPass, so
        // the fade never turns negative.
        if (streak.age > streak.lifetime)
        {
            streak.age = DEAD;
            continue;
        }
        streak.position += streak.velocity * dt;
        streak.velocity *= slowdown;
    }
}

void BackgroundStreaks::UpdateEmitters(float dt, RandomGenerator& random)
{
    for (Emitter& emitter : m_emitters)
    {
        emitter.age += dt;
        emitter.position += emitter.velocity * dt;
        // An emitter keeps its course and spawn rate until its age passes its lifetime. A change
        // of spawnRate therefore spreads gradually, as the emitters respawn one by one.
        if (emitter.lifetime >= emitter.age)
            continue;
        emitter.lifetime = kMaximumEmitterLifetime * random.GetFloat();
        emitter.age = 0.0f;
        emitter.position = emitterPosition;
        const float angle = kTwoPi * random.GetFloat();
        const float speed = random.GetFloat() + 0.5f;
        // The y part is scaled by the aspect because both axes run from -1 to 1 whatever the
        // picture's shape. At aspect 2, speed 1 gives 0.1 sideways but 0.2 upwards, the same
        // distance on screen.
        emitter.velocity = Vector3(std::cos(angle) * speed, std::sin(angle) * speed * aspect, 0.0f) * kVelocityScale;
        emitter.spawnRate = spawnRate;
    }
}

void BackgroundStreaks::Spawn(float dt, RandomGenerator& random)
{
    s_spawnAccumulator += dt;
    // Each streak pays off a random part of the time owed. The last payment may take the total
    // below 0, and that remainder delays the next spawn. Spawn rates must be above 0: a negative
    // interval would add to the debt and keep the loop running.
    while (s_spawnAccumulator > 0.0f)
    {
        Streak& streak = m_streaks[static_cast<std::size_t>(m_nextStreak)];
        const float angle = kTwoPi * random.GetFloat();
        const float speed = 0.8f * random.GetFloat() + 0.2f;
        const float rise = random.GetFloat();
        streak.velocity = Vector3(std::cos(angle) * speed, std::sin(angle) * speed * aspect, rise) * kVelocityScale;
        const Emitter& emitter = m_emitters[static_cast<std::size_t>(random.GetIndex(EMITTER_COUNT))];
        // The factor 2 makes up for the random share taken below, which averages one half for even
        // draws from 0 to 1. At a rate of 250 the interval is 0.008 and the mean step 0.004
        // seconds, giving 250 streaks per second.
        const float interval = kSpawnIntervalScale / emitter.spawnRate;
        // The time still owed is how long ago this streak was due, so it is moved on by that much;
        // streaks of one long step are spread out instead of starting together.
        streak.position = emitter.position + streak.velocity * s_spawnAccumulator;
        streak.age = 0.0f;
        const float red = 0.9f + 0.1f * random.GetFloat();
        const float green = 0.55f + 0.1f * random.GetFloat();
        const float blue = 0.1f + 0.1f * random.GetFloat();
        // The alpha byte stays 0 here, since WithAlpha fills it in at each draw. A draw of 0.5 for
        // red gives 0.95, or byte 242.
        streak.colour = (ToByte(red) << 16) | (ToByte(green) << 8) | ToByte(blue);
        streak.lifetime = minLifetime + 0.5f * random.GetFloat();
        // After slot 511 comes slot 0, and the slot is reused even if its streak is still alive.
        m_nextStreak = (m_nextStreak + 1) % STREAK_COUNT;
        ++m_spawnCount;
        s_spawnAccumulator -= random.GetFloat() * interval;
    }
}

void BackgroundStreaks::Render()
{
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState alphaTest = RenderState::PushAlphaTestEnable(0);
    const RenderState sourceBlend = RenderState::PushSrcBlend(kBackgroundStreaksBlendSourceAlpha);
    // Source alpha against one adds light to the picture, so overlapping streaks need no sorting
    // and an alpha of 0 leaves no trace.
    const RenderState destinationBlend = RenderState::PushDestBlend(kBackgroundStreaksBlendOne);
    DrawPass(false, m_streakMaterial);
    DrawPass(true, m_particleMaterial);
}

// The streaks themselves (heads false) or the dots at their heads; a dead streak is six zero vertices.
void BackgroundStreaks::DrawPass(bool heads, ShaderMaterial* material) const
{
    const ImmediateDrawState& state = *ImmediateDrawState::Get();
    void* memory = ImmediatePrimitive::Begin(state.texturedShader, material, state.texturedDeclaration,
                                             D3DPT_TRIANGLELIST, kVertexCount, kTriangleCount);
    // Begin gives no vertex memory when the heaps cannot meet the request: the pass is left out rather
    // than written through null.
    if (memory == nullptr)
        return;
    auto* out = static_cast<TexturedVertex*>(memory);
    for (const Streak& streak : m_streaks)
    {
        if (streak.age < 0.0f)
        {
            // The vertex count is fixed at 3072, so dead streaks must fill their six as well;
            // equal corners make triangles without area.
            for (std::int32_t i = 0; i < kVerticesPerStreak; ++i)
                *out++ = TexturedVertex{};
            continue;
        }
        const float u = streak.age / streak.lifetime;
        const float x = streak.position.x;
        const float y = streak.position.y;
        const float z = streak.position.z;
        if (heads)
        {
            // Dots grow with age and with z, which affects only size, as every vertex has the same
            // depth. At z 0 and the default widthScale, c goes from 0.005 to 0.01.
            const float c = (u + z + 1.0f) * widthScale;
            const float cy = c * aspect;
            out = WriteQuad(out, x - c, y - cy, x + c, y - cy, x + c, y + cy, x - c, y + cy,
                            WithAlpha(streak.colour, 1.0f - u));
            continue;
        }
        const float halfWidth = 1.5f * (z + u + 1.0f) * widthScale;
        // A streak at the exact centre has no direction: it draws with no width rather than normalising a
        // zero vector into NaN corners.
        const float length = std::sqrt(x * x + y * y);
        // (y, -x) over the length is the unit vector across the line from the centre, scaled to
        // half the width.
        const float nx = length > 0.0f ? y / length * halfWidth : 0.0f;
        const float ny = length > 0.0f ? -x / length * halfWidth : 0.0f;
        // The far end lies on the same line from the centre, 1.2 times as far out at birth and 1.4
        // times at the end. A new streak at (0.6, 0) reaches to 0.72.
        const float b = 1.2f + 0.2f * u;
        // Squared, so most of the light goes early: halfway through life the alpha is 0.25 * 0.1 =
        // 0.025, or byte 6.
        const float fade = (1.0f - u) * (1.0f - u) * kStreakAlpha;
        out = WriteQuad(out, x - nx, y - ny, x + nx, y + ny, b * x + nx, b * y + ny, b * x - nx, b * y - ny,
                        WithAlpha(streak.colour, fade));
    }
    ImmediatePrimitive::End();
}
