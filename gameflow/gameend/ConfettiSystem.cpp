/*
 * Simulates the end screen's falling confetti and owns the GPU objects needed to draw it. Init
 * sets the tuning values, resets both arrays and rebuilds the resources, so it has to run before
 * the first Update. Each Update moves the active scraps, starts new ones in an array used as a
 * ring, then ages the flares, which refer to scraps by index. Emission follows a clock at file
 * scope that outlives any one instance.
 */
#include "gameflow/gameend/ConfettiSystem.h"

#include "foundation/core/RandomGenerator.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "gameflow/gameend/ConfettiVertex.h"

#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
// The tumbling angle wraps at three half turns.
constexpr float kAngleWrap = 3.0f * kPi;
constexpr float kDampingSpread = 0.05f;
constexpr float kFlareBaseSize = 2.0f;
constexpr float kFlareSizeSpread = 5.0f;
// This base keeps a flare's duration above zero, which DrawFlares divides by. With GetFloat
// between 0 and 1, durations run from 0.15 to 0.5 seconds.
constexpr float kFlareBaseDuration = 0.15f;
constexpr float kFlareDurationSpread = 0.35f;
constexpr float kBaseAngularSpeed = 8.0f;
constexpr float kAngularSpeedSpread = 8.0f;
constexpr float kBaseKick = 10.0f;
constexpr float kKickSpread = 30.0f;
// Texture-manager mip modes of the flare and of the scrap textures.
constexpr std::int32_t kFlareTextureMode = 2;
constexpr std::int32_t kScrapTextureMode = 1;
constexpr std::uint32_t kNoiseFilter = 1;
constexpr std::int32_t kFilterMagnification = 0;
constexpr std::int32_t kFilterMinification = 1;

const char* const kParticleShaderName = "ParticleShader";
const char* const kFlareShaderName = "TextureColorShader";
const char* const kParticleMaterialName = "Game Credits Particle Material";
const char* const kFlareMaterialName = "Game Credits Flare Material";
const char* const kFlareTextureName = "[CP]/Effects/Textures/FlareStar_diff.tga";
const char* const kParticleTextureName = "[CP]/Credits/particle.tga";
const char* const kNoiseTextureName = "[CP]/Credits/noise.tga";

// Shared by every end screen of the program's run.
float g_emissionClock = ConfettiSystem::INITIAL_EMISSION_CLOCK;

template <class T>
void ReleaseReference(T*& object)
{
    if (object != nullptr)
        object->Release();
    // The pointer is taken by reference, so nulling it here makes a second release of the same
    // member do nothing.
    object = nullptr;
}
} // namespace

ConfettiSystem::ConfettiSystem() = default;

ConfettiSystem::~ConfettiSystem() { Release(); }

float ConfettiSystem::GetEmissionClock() { return g_emissionClock; }

void ConfettiSystem::SetEmissionClock(float clock) { g_emissionClock = clock; }

// The tuning values come first because ResetParticles reads m_gravity and m_baseDamping. Release
// precedes CreateResources, which overwrites the resource pointers without giving back what they
// held. The emission clock is left as it is.
void ConfettiSystem::Init(ShaderMaterial* cameraMaterial)
{
    m_emitterPosition = Vector3(0.0f, 100.0f, 0.0f);
    m_spawnRadius = 50.0f;
    m_spawnRate = 200.0f;
    m_baseDamping = 0.79f;
    m_gravity = -98.1f;
    m_nextParticle = 0;
    ResetParticles();
    ResetFlares();
    Release();
    CreateResources(cameraMaterial);
}

void ConfettiSystem::ResetParticles()
{
    RandomGenerator& random = *g_randomGenerator;
    for (ConfettiParticle& particle : m_particles)
    {
        particle = ConfettiParticle();
        particle.acceleration = Vector3(0.0f, m_gravity, 0.0f);
        particle.damping = m_baseDamping + kDampingSpread * random.GetFloat();
        particle.axis = Vector3(0.0f, 1.0f, 0.0f);
    }
}

void ConfettiSystem::ResetFlares()
{
    RandomGenerator& random = *g_randomGenerator;
    for (ConfettiFlare& flare : m_flares)
    {
        flare.particleIndex = 0;
        flare.size = kFlareBaseSize + kFlareSizeSpread * random.GetFloat();
        flare.time = 0.0f;
        flare.duration = kFlareBaseDuration + kFlareDurationSpread * random.GetFloat();
    }
}

void ConfettiSystem::CreateResources(ShaderMaterial* cameraMaterial)
{
    ShaderManager& shaders = *ShaderManager::GetInstance();
    TextureManager& textures = *TextureManager::GetInstance();

    m_particleDeclaration = GetVertexDeclaration(NormalTexturedVertexLayout());
    m_particleShader = shaders.GetShader(kParticleShaderName);
    m_particleMaterial = new ShaderMaterial(kParticleMaterialName);
    m_cameraMaterial = cameraMaterial;
    m_particleMaterial->LinkMaterial(cameraMaterial);

    m_flareDeclaration = GetVertexDeclaration(TexturedVertexLayout());
    m_flareTexture = textures.LoadTexture(kFlareTextureName, kFlareTextureMode);
    m_flareShader = shaders.GetShader(kFlareShaderName);
    m_flareMaterial = new ShaderMaterial(kFlareMaterialName);
    m_flareMaterial->SetTexture(m_flareTexture, 0);

    m_particleTexture = textures.LoadTexture(kParticleTextureName, kScrapTextureMode);
    m_noiseTexture = textures.LoadTexture(kNoiseTextureName, kScrapTextureMode);
    // LoadTexture answers null when the heap is exhausted (our allocation does not throw); filtering
    // through null would crash, and the material takes a null texture as none.
    if (m_noiseTexture != nullptr)
    {
        m_noiseTexture->SetFilter(kFilterMinification, kNoiseFilter);
        m_noiseTexture->SetFilter(kFilterMagnification, kNoiseFilter);
    }
    m_particleMaterial->SetTexture(m_particleTexture, 0);
    m_particleMaterial->SetTexture(m_noiseTexture, 1);
}

// The link to the camera material has to be undone while the particle material is still held, so
// that comes before the ReleaseReference calls. The camera material is borrowed: its pointer is
// cleared, not released.
void ConfettiSystem::Release()
{
    if (m_particleDeclaration != nullptr)
        ReleaseVertexDeclaration(&m_particleDeclaration);
    if (m_flareDeclaration != nullptr)
        ReleaseVertexDeclaration(&m_flareDeclaration);
    // Released before any Init (or twice) there is no particle material, and no camera material linked.
    if (m_particleMaterial != nullptr)
        m_particleMaterial->UnlinkMaterial(m_cameraMaterial);
    m_cameraMaterial = nullptr;
    ReleaseReference(m_particleShader);
    ReleaseReference(m_flareShader);
    ReleaseReference(m_particleMaterial);
    ReleaseReference(m_flareMaterial);
    ReleaseReference(m_particleTexture);
    ReleaseReference(m_noiseTexture);
    ReleaseReference(m_flareTexture);
}

void ConfettiSystem::Update(float dt, GameEndInfo* /*info*/)
{
    for (ConfettiParticle& particle : m_particles)
    {
        if (particle.active)
            MoveParticle(particle, dt);
    }
    Emit(dt);
    UpdateFlares(dt);
}

void ConfettiSystem::MoveParticle(ConfettiParticle& particle, float dt)
{
    // The height is tested before the step, so a scrap that drops below 0 can still be drawn once
    // and retires on the next update.
    if (particle.position.y < 0.0f)
    {
        particle.active = false;
        return;
    }
    particle.velocity += particle.acceleration * dt;
    // Damping is a factor per call, not per second, so the settled fall speed depends on dt. With
    // damping 0.79, gravity -98.1 and dt 1/60 it is 1.635 * 0.79 / 0.21, about 6.2 units per
    // second.
    particle.velocity *= particle.damping;
    if (particle.kick != 0.0f)
    {
        RandomGenerator& random = *g_randomGenerator;
        const float s1 = random.GetFloatSigned();
        const float u2 = random.GetFloat();
        const float s3 = random.GetFloatSigned();
        Vector3 direction(s3, 2.0f * u2, s1);
        direction.Normalize();
        // With a non-negative GetFloat the direction has a y of zero or more, and the negative
        // m_gravity turns it downwards. The result counts from the next update, as this one's
        // velocity is already computed.
        particle.acceleration = direction * m_gravity;
        particle.kick = 0.0f;
    }
    particle.position += particle.velocity * dt;
    particle.angle += particle.angularSpeed * dt;
    if (particle.angle > kAngleWrap)
        particle.angle -= kAngleWrap;
    particle.orientation = Matrix3::RotationAxis(particle.axis, particle.angle);
}

// The clock holds emission time still owed. Each scrap costs a random part of the interval, 2 /
// 200 = 0.01 seconds, so with GetFloat averaging one half about 200 scraps start per second. From
// its initial 10 the clock releases roughly 2,000 scraps in one update.
void ConfettiSystem::Emit(float dt)
{
    RandomGenerator& random = *g_randomGenerator;
    g_emissionClock += dt;
    const float interval = 2.0f / m_spawnRate;
    while (g_emissionClock > 0.0f)
    {
        StartParticle(m_particles[m_nextParticle]);
        // The ring reuses the oldest slot whether or not its scrap is still falling. At 200 scraps
        // a second it comes round after about 50 seconds.
        m_nextParticle = (m_nextParticle + 1) % PARTICLE_COUNT;
        g_emissionClock -= random.GetFloat() * interval;
    }
}

// Acceleration and damping are not set here: a reused slot keeps its earlier acceleration until
// the kick replaces it during the first move.
void ConfettiSystem::StartParticle(ConfettiParticle& particle)
{
    RandomGenerator& random = *g_randomGenerator;
    particle.velocity = Vector3::Zero;
    // Separate locals fix the order of the random draws, which C++ would leave open among the
    // arguments of one call. With a = 0.5 and b = -1 the scrap starts at (-50, 100, 25).
    const float a = random.GetFloatSigned();
    const float b = random.GetFloatSigned();
    particle.position = m_emitterPosition + Vector3(m_spawnRadius * b, 0.0f, m_spawnRadius * a);
    const float c = random.GetFloatSigned();
    const float d = random.GetFloatSigned();
    const float e = random.GetFloatSigned();
    particle.axis = Vector3(e, d, c);
    particle.axis.Normalize();
    particle.angularSpeed = kBaseAngularSpeed + kAngularSpeedSpread * random.GetFloat();
    particle.angle = kPi * random.GetFloat();
    particle.orientation = Matrix3::RotationAxis(particle.axis, particle.angle);
    particle.kick = kBaseKick + kKickSpread * random.GetFloat();
    particle.active = true;
}

void ConfettiSystem::UpdateFlares(float dt)
{
    RandomGenerator& random = *g_randomGenerator;
    for (ConfettiFlare& flare : m_flares)
    {
        flare.time += dt;
        if (flare.time <= flare.duration)
            continue;
        // At time 0 DrawFlares gives the flare no size, so its jump to another scrap does not
        // show. The chosen scrap may be inactive, in which case the flare stays unseen.
        flare.time = 0.0f;
        flare.size = kFlareBaseSize + kFlareSizeSpread * random.GetFloat();
        flare.duration = kFlareBaseDuration + kFlareDurationSpread * random.GetFloat();
        flare.particleIndex = random.GetIndex(static_cast<std::int32_t>(PARTICLE_COUNT));
    }
}
