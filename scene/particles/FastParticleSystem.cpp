#include "scene/particles/FastParticleSystem.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "data/serialization/ValueSerialization.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Sphere.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediateRenderer.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/particles/FloatEmitter.h"
#include "scene/particles/VectorEmitter.h"
#include "scene/particles/VectorEmitterFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr std::uint8_t kFastParticleSystemHintIndex = 0;
constexpr std::int32_t kFastParticleSystemTextureMipMode = 2;
constexpr float kPrewarmStep = 1.0f / 30.0f;
constexpr int kPrewarmSteps = 900;
// Colour table entries per second of the longest particle life, and the table's bounds.
constexpr float kColorsPerSecond = 16.0f;
constexpr std::uint32_t kMinColors = 2;
constexpr std::uint32_t kMaxColors = 96;
// Blend choices 0 to 7 stand for the device's blend values 1 to 8; other choices store "one".
constexpr std::int32_t kBlendChoices = 8;
constexpr std::int32_t kBlendOne = 2;
// The reach of a particle's quad from its centre, in sizes, for the bounds.
constexpr float kQuadReach = 0.7f;
// 2^32: the first count of spawn tries that does not fit their 32-bit counter.
constexpr float kTriesLimit = 4294967296.0f;

// Brings an angle into [-pi, pi] in one exact step. Taking 2 pi off again and again would never end for
// an angle so large that 2 pi is below its float spacing (or infinite), which a damaged angle emitter
// gives, and would round at every step.
float WrapAngle(float angle)
{
    if (std::fabs(angle) > kPi)
        angle = std::remainder(angle, kTwoPi);
    return angle;
}

// A channel outside [0, 1] (an authored colour brighter than 1) is held to the byte's range: its value
// times 255 would otherwise spill into the neighbouring channel, and a negative one has no unsigned
// value at all.
std::uint32_t PackChannel(float value) { return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

std::uint32_t PackColor(const Color& c)
{
    return PackChannel(c.a) << 24 | PackChannel(c.r) << 16 | PackChannel(c.g) << 8 | PackChannel(c.b);
}

Color Interpolate(const Color& from, const Color& to, float c)
{
    return Color(from.r + (to.r - from.r) * c, from.g + (to.g - from.g) * c, from.b + (to.b - from.b) * c,
                 from.a + (to.a - from.a) * c);
}

float Ratio(float numerator, float denominator) { return denominator != 0.0f ? numerator / denominator : 0.0f; }
} // namespace

FastParticleSystem::FastParticleSystem()
    : m_positionEmitter(CreatePointEmitter(Vector3::Zero)), m_velocityEmitter(CreatePointEmitter(Vector3::Zero))
{
}

FastParticleSystem::~FastParticleSystem() { ReleaseResources(); }

bool FastParticleSystem::Setup(const String& textureFileName, const Color (&colours)[4], float fadeIn, float fadeOut)
{
    m_textureFileName = textureFileName;
    std::copy(std::begin(colours), std::end(colours), std::begin(m_colours));
    m_fadeIn = fadeIn;
    m_fadeOut = fadeOut;
    m_material = new ShaderMaterial("TextureColorShaderMaterial");
    m_shader = ShaderManager::GetInstance()->GetShader("TextureColorShader");
    m_declaration = GetVertexDeclaration(TexturedVertexLayout());
    // The engine's allocation gives null rather than ending the program; a system without its pool can
    // draw nothing, so it loads no texture and builds no colour table for it.
    if (!AllocateParticles())
    {
        Log("FastParticleSystem: no memory for %u particles\n", GetParticleCount());
        return false;
    }
    // The texture manager answers a missing file with its substitute picture, which the particles would
    // then show: the system asks whether the file exists and stays without a texture when it does not.
    // The manager, not asked, cannot report the missing file, so the system does, as every missing data
    // file is reported on standard error.
    m_textureName = String();
    if (!textureFileName.IsEmpty())
    {
        TextureManager* textures = TextureManager::GetInstance();
        if (textures->TextureExists(textureFileName))
        {
            m_texture = textures->LoadTexture(textureFileName, kFastParticleSystemTextureMipMode);
            m_textureName = textureFileName;
        }
        else
            LogDataProblem("Texture '%s' could not be loaded.", textureFileName.GetCString());
    }
    BuildColorTable(colours, fadeIn, fadeOut);
    return true;
}

bool FastParticleSystem::AllocateParticles()
{
    const std::uint32_t count = GetParticleCount();
    if (count < 1)
        return true;
    m_links.reset(new (std::nothrow) std::uint32_t[count]);
    m_particles.reset(new (std::nothrow) Particle[count]);
    if (m_links == nullptr || m_particles == nullptr)
    {
        m_links.reset();
        m_particles.reset();
        return false;
    }
    ResetParticles();
    return true;
}

void FastParticleSystem::ResetParticles()
{
    std::fill_n(m_particles.get(), GetParticleCount(), Particle{});
    for (std::uint32_t i = 0; i < GetParticleCount(); ++i)
        m_links[i] = i + 1;
    m_freeHead = 0;
    // Every slot is free now: a count left as it was would have GetLiveCount and Render report and
    // walk particles that no longer exist until the next update recounts.
    m_liveCount = 0;
}

void FastParticleSystem::ReleaseResources()
{
    m_colors.reset();
    m_colorCount = 0;
    m_links.reset();
    m_particles.reset();
    // With no pool left no update recounts: GetLiveCount would go on reporting the freed particles.
    m_liveCount = 0;
    // A system never set up (or read again before Setup) holds none of these, and one without a
    // texture file has no texture: releasing them would go through null.
    if (m_texture != nullptr)
        m_texture->Release();
    m_texture = nullptr;
    if (m_material != nullptr)
        m_material->Release();
    m_material = nullptr;
    if (m_shader != nullptr)
        m_shader->Release();
    m_shader = nullptr;
    if (m_declaration != nullptr)
        ReleaseVertexDeclaration(&m_declaration);
    m_freeHead = GetParticleCount();
}

void FastParticleSystem::BuildColorTable(const Color (&colours)[4], float fadeIn, float fadeOut)
{
    const float wanted = kColorsPerSecond * m_lifeTime.GetEmitter().GetMaximum();
    std::uint32_t count = kMinColors;
    if (wanted >= static_cast<float>(kMaxColors))
        count = kMaxColors;
    else if (wanted >= static_cast<float>(kMinColors))
        count = static_cast<std::uint32_t>(wanted);
    m_colors.reset(new std::uint32_t[count]);
    m_colorCount = count;
    const float step = 1.0f / static_cast<float>(count - 1);
    for (std::uint32_t k = 0; k < count; ++k)
    {
        // Entry 0 is the end of a life, the last entry its start.
        const float u = 1.0f - static_cast<float>(k) * step;
        Color colour;
        if (u < fadeIn)
            colour = Interpolate(colours[0], colours[1], Ratio(u, fadeIn));
        else if (u < 1.0f - fadeOut)
            colour = Interpolate(colours[1], colours[2], Ratio(u - fadeIn, 1.0f - fadeOut - fadeIn));
        else
            colour = Interpolate(colours[2], colours[3], Ratio(u - (1.0f - fadeOut), fadeOut));
        m_colors[k] = PackColor(colour);
    }
}

void FastParticleSystem::Spawn(std::uint32_t count, const VectorEmitter* positionOverride)
{
    if (m_particles == nullptr)
        return;
    for (std::uint32_t i = 0; i < count && m_freeHead != GetParticleCount(); ++i)
    {
        const float life = m_lifeTime.Sample();
        if (life <= 0.0f)
            continue;
        Vector3 position = positionOverride != nullptr ? positionOverride->Sample()
                                                       : m_positionEmitter.SampleEntry(m_positionEmitter.PickEntry(false));
        const std::uint32_t slot = m_freeHead;
        m_freeHead = m_links[slot];
        m_links[slot] = LIVE;
        if (m_parent != nullptr)
        {
            Transform& parent = m_parent->GetTransform();
            if ((m_flags & FLAG_ROTATE_POSITIONS) != 0)
                position = parent.GetRotation().Rotate(position);
            position += parent.GetPosition();
        }
        else
        {
            position += m_emitterOrigin;
        }
        Vector3 velocity = m_velocityEmitter.SampleEntry(m_velocityEmitter.PickEntry(false));
        if (m_parent != nullptr && (m_flags & FLAG_ROTATE_VELOCITIES) != 0)
            velocity = m_parent->GetTransform().GetRotation().Rotate(velocity);

        Particle& particle = m_particles[slot];
        particle.position = position;
        particle.velocity = velocity;
        particle.angle = WrapAngle(m_angle.Sample());
        particle.angularSpeed = m_deltaAngle.Sample();
        particle.size = m_size.Sample();
        particle.sizeChange = m_deltaSize.Sample();
        particle.life = life;
        particle.inverseInitialLife = 1.0f / life;
        ++m_liveCount;
    }
}

void FastParticleSystem::Update(float dt)
{
    if (m_particles == nullptr)
        return;
    if ((m_flags & FLAG_AUTO_EMIT) != 0)
    {
        const bool positionsActive = m_positionEmitter.Update(dt, m_positionEmitterLifetime);
        const bool velocitiesActive = m_velocityEmitter.Update(dt, 0.0f);
        if (positionsActive && velocitiesActive)
        {
            const float due = dt * (m_emissionMultiplier * m_emissionRate) + m_emissionRemainder;
            const float whole = std::trunc(due);
            m_emissionRemainder = due - whole;
            // A count past the range of the tries' counter (a damaged rate, or an infinite one) is
            // held to its largest value: converting it as it is would be undefined.
            if (whole >= 1.0f)
                Spawn(whole < kTriesLimit ? static_cast<std::uint32_t>(whole)
                                          : std::numeric_limits<std::uint32_t>::max());
        }
    }
    if (m_liveCount == 0)
        return;
    m_liveCount = 0;
    for (std::uint32_t slot = 0; slot < GetParticleCount(); ++slot)
    {
        if (m_links[slot] != LIVE)
            continue;
        Particle& particle = m_particles[slot];
        particle.life -= dt;
        if (particle.life <= 0.0f)
        {
            m_links[slot] = m_freeHead;
            m_freeHead = slot;
            continue;
        }
        StepParticle(particle, dt);
        ++m_liveCount;
    }
}

void FastParticleSystem::StepParticle(Particle& particle, float dt) const
{
    particle.position += dt * particle.velocity;
    particle.velocity += dt * m_gravity;
    particle.angle += dt * particle.angularSpeed;
    if (particle.angle > kPi)
        particle.angle -= kTwoPi;
    else if (particle.angle < -kPi)
        particle.angle += kTwoPi;
    particle.size += dt * particle.sizeChange;
}

void FastParticleSystem::Prewarm()
{
    if (m_particles == nullptr)
        return;
    const std::uint16_t flags = m_flags;
    m_flags |= FLAG_AUTO_EMIT;
    for (int i = 0; i < kPrewarmSteps; ++i)
        Update(kPrewarmStep);
    m_flags = static_cast<std::uint16_t>((m_flags & ~FLAG_AUTO_EMIT) | (flags & FLAG_AUTO_EMIT));
}

void FastParticleSystem::Translate(const Vector3& offset)
{
    for (std::uint32_t slot = 0; m_particles != nullptr && slot < GetParticleCount(); ++slot)
    {
        if (m_links[slot] == LIVE)
            m_particles[slot].position += offset;
    }
}

bool FastParticleSystem::ComputeBounds(Sphere& sphere, AxisAlignedBox& box) const
{
    bool any = false;
    Vector3 minimum;
    Vector3 maximum;
    for (std::uint32_t slot = 0; m_particles != nullptr && slot < GetParticleCount(); ++slot)
    {
        if (m_links[slot] != LIVE)
            continue;
        const Particle& particle = m_particles[slot];
        const float reach = std::fabs(kQuadReach * particle.size);
        const Vector3 low = particle.position - Vector3(reach, reach, reach) - m_emitterOrigin;
        const Vector3 high = particle.position + Vector3(reach, reach, reach) - m_emitterOrigin;
        minimum = any ? Vector3(std::min(minimum.x, low.x), std::min(minimum.y, low.y), std::min(minimum.z, low.z)) : low;
        maximum = any ? Vector3(std::max(maximum.x, high.x), std::max(maximum.y, high.y), std::max(maximum.z, high.z))
                      : high;
        any = true;
    }
    // Without a live particle there is no box: the bounds would come from unset corners.
    if (!any)
        return false;
    minimum = Vector3(std::floor(minimum.x) - 1.0f, std::floor(minimum.y) - 1.0f, std::floor(minimum.z) - 1.0f);
    maximum = Vector3(std::ceil(maximum.x) + 1.0f, std::ceil(maximum.y) + 1.0f, std::ceil(maximum.z) + 1.0f);
    box = AxisAlignedBox(minimum, maximum);
    sphere = Sphere((minimum + maximum) * 0.5f, (maximum - minimum).Length());
    return true;
}

void FastParticleSystem::Render(RendererInterface& renderer)
{
    if (m_particles == nullptr || m_texture == nullptr || m_liveCount == 0)
        return;
    Draw(renderer, MatrixStack::GetInstance()->GetView());
}

void FastParticleSystem::DrawNow()
{
    ImmediateRenderer::GetCurrent()->Render(*this);
}

void FastParticleSystem::SetFadeFactor(bool on, float factor)
{
    m_flags = static_cast<std::uint16_t>(on ? m_flags | FLAG_FADE_FACTOR : m_flags & ~FLAG_FADE_FACTOR);
    m_fadeFactor = factor;
}

void FastParticleSystem::SetLocalTransform(bool on, const Vector3& position, const Quaternion& rotation)
{
    m_flags = static_cast<std::uint16_t>(on ? m_flags | FLAG_LOCAL_TRANSFORM : m_flags & ~FLAG_LOCAL_TRANSFORM);
    m_localPosition = position;
    m_localRotation = rotation;
}

Vector3 FastParticleSystem::GetEmitterOrigin() const
{
    return m_parent != nullptr ? m_parent->GetTransform().GetPosition() : m_emitterOrigin;
}

// Null takes the texture away, and a system whose file was missing has none to give back.
void FastParticleSystem::SetTexture(TextureBase<TextureImpl>* texture)
{
    if (texture != nullptr)
        texture->AddReference();
    if (m_texture != nullptr)
        m_texture->Release();
    m_texture = texture;
}

void FastParticleSystem::SetParticleCount(std::uint32_t count) { m_particleCount = std::min(count, MAX_PARTICLES); }

void FastParticleSystem::SetOrientation(std::int32_t orientation)
{
    m_orientation = static_cast<std::uint32_t>(orientation) & ((1u << ORIENTATION_BITS) - 1);
}

void FastParticleSystem::SetEmission(float rate, float multiplier)
{
    m_emissionRate = rate;
    m_emissionMultiplier = multiplier;
}

void FastParticleSystem::Serialize(Serializer& serializer)
{
    bool autoEmit = (m_flags & FLAG_AUTO_EMIT) != 0;
    serializer.Serialize("autoGenerateParticles", autoEmit);
    m_flags = static_cast<std::uint16_t>(autoEmit ? m_flags | FLAG_AUTO_EMIT : m_flags & ~FLAG_AUTO_EMIT);
    serializer.Serialize("Base value for emitter fade", m_emitterFadeBase);
    std::int32_t count = static_cast<std::int32_t>(GetParticleCount());
    if (serializer.Serialize("numParticles", count))
    {
        if (count < 0 || static_cast<std::uint32_t>(count) > MAX_PARTICLES)
            Log("FastParticleSystem: \"numParticles\" %d outside 0 to %u, bounded\n", count, MAX_PARTICLES);
        // A negative count read as unsigned would ask for the largest pool instead of none.
        SetParticleCount(static_cast<std::uint32_t>(std::max(count, 0)));
    }
    serializer.Serialize("emitter", m_emissionRate);
    serializer.Serialize("PositionEmitter LifeTime", m_positionEmitterLifetime);
    SerializerHintCombobox orientations;
    const char* const names[] = {"Camera", "X-Axis", "Y-Axis", "Z-Axis", "Parent", "Velocity"};
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(names)); ++i)
        orientations.AddEntry(names[i], i);
    PassHint(serializer, orientations, kFastParticleSystemHintIndex);
    std::int32_t orientation = GetOrientation();
    if (serializer.Serialize("Particle orientation", orientation))
        SetOrientation(orientation);
    if (m_positionEmitter.GetSerializeFlag())
    {
        serializer.BeginSection("position");
        m_positionEmitter.Serialize(serializer);
        serializer.EndSection();
    }
    serializer.BeginSection("velocity");
    m_velocityEmitter.Serialize(serializer);
    serializer.EndSection();
    const std::pair<const char*, GenericFloatEmitter*> values[] = {
        {"angle", &m_angle}, {"deltaAngle", &m_deltaAngle}, {"size", &m_size}, {"deltaSize", &m_deltaSize},
        {"lifeTime", &m_lifeTime}};
    for (const auto& [name, emitter] : values)
    {
        serializer.BeginSection(name);
        emitter->Serialize(serializer);
        serializer.EndSection();
    }
    serializer.Serialize("gravity", m_gravity);
    serializer.Serialize("fadeInTimeFactor", m_fadeIn);
    serializer.Serialize("fadeOutTimeFactor", m_fadeOut);
    serializer.Serialize("Color 1", m_colours[0]);
    serializer.Serialize("Color 2", m_colours[1]);
    serializer.Serialize("Color 3", m_colours[2]);
    serializer.Serialize("Color 4", m_colours[3]);
    serializer.BeginSection("Billboard");
    serializer.BeginSection("texture");
    SerializeFields(serializer, m_textureFileName);
    serializer.EndSection();
    SerializeBlend(serializer, "Blend Src", m_blendSource);
    SerializeBlend(serializer, "Blend Dest", m_blendDestination);
    bool zWrite = (m_flags & FLAG_Z_WRITE) != 0;
    bool zTest = (m_flags & FLAG_Z_TEST) != 0;
    serializer.Serialize("Z Write", zWrite);
    serializer.Serialize("Z Test", zTest);
    m_flags = static_cast<std::uint16_t>((m_flags & ~(FLAG_Z_WRITE | FLAG_Z_TEST)) | (zWrite ? FLAG_Z_WRITE : 0) |
                                         (zTest ? FLAG_Z_TEST : 0));
    serializer.EndSection();
    if (!serializer.IsReading())
        return;
    ReleaseResources();
    Setup(m_textureFileName.Get(), m_colours, m_fadeIn, m_fadeOut);
}

void FastParticleSystem::SerializeBlend(Serializer& serializer, const char* name, std::int32_t& blend)
{
    SerializerHintCombobox choices;
    const char* const names[] = {"Zero", "One", "Source Color", "Inv Source Color", "Source Alpha", "Inv Source Alpha",
                                 "Dest Alpha", "Inv Dest Alpha"};
    for (std::int32_t i = 0; i < kBlendChoices; ++i)
        choices.AddEntry(names[i], i);
    PassHint(serializer, choices, kFastParticleSystemHintIndex);
    std::int32_t choice = blend - 1;
    if (serializer.Serialize(name, choice))
        blend = choice >= 0 && choice < kBlendChoices ? choice + 1 : kBlendOne;
}
