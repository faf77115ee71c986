#pragma once

#include "foundation/math/Matrix3.h"
#include "foundation/math/Vector3.h"
#include "render/device/TextureBase.h"

#include <array>
#include <cstdint>

class GameEndInfo;
class Shader;
class ShaderMaterial;
class VertexDeclaration;

// One scrap of confetti, in the order the end screen keeps it.
struct ConfettiParticle
{
    bool active = false;
    Vector3 position;
    Vector3 velocity;
    Vector3 acceleration;
    // Applied to the velocity once per update.
    float damping = 0.0f;
    Matrix3 orientation;
    Vector3 axis;
    // Radians per second.
    float angularSpeed = 0.0f;
    float angle = 0.0f;
    // Non-zero asks the next update for a new random acceleration direction.
    float kick = 0.0f;
};

// A star flashing up on one scrap for its duration.
struct ConfettiFlare
{
    std::int32_t particleIndex = 0;
    float duration = 0.0f;
    float time = 0.0f;
    float size = 0.0f;
};

// The end screen's confetti: up to 10,000 tumbling scraps falling from a square above the stage and
// 30 flares flashing on random scraps, simulated in fixed arrays and drawn in immediate primitives
// (ten batches of 1,000 scraps, then one primitive of flares). The emission clock is shared by every
// instance and runs on from one end screen to the next, so only the first screen after start-up opens
// with a burst.
//
//   confetti.Init(camera.GetMaterial());  confetti.Update(dt, info);  confetti.Draw();  confetti.Release();
class ConfettiSystem
{
public:
    static constexpr std::uint32_t PARTICLE_COUNT = 10000;
    static constexpr std::uint32_t FLARE_COUNT = 30;
    static constexpr std::uint32_t BATCH_SIZE = 1000;
    static constexpr std::int32_t VERTICES_PER_QUAD = 6;
    // The emission clock's value when the program starts.
    static constexpr float INITIAL_EMISSION_CLOCK = 10.0f;

    ConfettiSystem();
    ~ConfettiSystem();
    ConfettiSystem(const ConfettiSystem&) = delete;
    ConfettiSystem& operator=(const ConfettiSystem&) = delete;

    // Resets every scrap and flare and (re)creates the formats, shaders, materials and textures; the
    // particle material is linked to the camera's material (which may be null).
    void Init(ShaderMaterial* cameraMaterial);
    // The info is passed through and not used.
    void Update(float dt, GameEndInfo* info);
    // Scraps, then flares, into the bound target under the current view.
    void Draw();
    // Gives back every GPU resource; safe to call twice.
    void Release();

    const ConfettiParticle& GetParticle(std::uint32_t index) const { return m_particles[index]; }
    ConfettiParticle& GetParticle(std::uint32_t index) { return m_particles[index]; }
    const ConfettiFlare& GetFlare(std::uint32_t index) const { return m_flares[index]; }
    ConfettiFlare& GetFlare(std::uint32_t index) { return m_flares[index]; }
    std::uint32_t GetNextParticle() const { return m_nextParticle; }
    ShaderMaterial* GetParticleMaterial() const { return m_particleMaterial; }
    ShaderMaterial* GetFlareMaterial() const { return m_flareMaterial; }
    TextureBase<TextureImpl>* GetNoiseTexture() const { return m_noiseTexture; }

    // The process-wide emission clock (tests put it back after changing it).
    static float GetEmissionClock();
    static void SetEmissionClock(float clock);

private:
    void ResetParticles();
    void ResetFlares();
    void CreateResources(ShaderMaterial* cameraMaterial);
    void MoveParticle(ConfettiParticle& particle, float dt);
    void Emit(float dt);
    void StartParticle(ConfettiParticle& particle);
    void UpdateFlares(float dt);
    void DrawParticles();
    void DrawFlares();

    Vector3 m_emitterPosition;
    float m_spawnRadius = 0.0f;
    float m_spawnRate = 0.0f;
    float m_baseDamping = 0.0f;
    float m_gravity = 0.0f;
    std::array<ConfettiParticle, PARTICLE_COUNT> m_particles;
    std::array<ConfettiFlare, FLARE_COUNT> m_flares;
    std::uint32_t m_nextParticle = 0;

    VertexDeclaration* m_particleDeclaration = nullptr;
    Shader* m_particleShader = nullptr;
    ShaderMaterial* m_particleMaterial = nullptr;
    ShaderMaterial* m_cameraMaterial = nullptr;
    TextureBase<TextureImpl>* m_particleTexture = nullptr;
    TextureBase<TextureImpl>* m_noiseTexture = nullptr;

    VertexDeclaration* m_flareDeclaration = nullptr;
    Shader* m_flareShader = nullptr;
    ShaderMaterial* m_flareMaterial = nullptr;
    TextureBase<TextureImpl>* m_flareTexture = nullptr;
};
