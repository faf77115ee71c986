#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/Vector3.h"
#include "minigames/action/common/effects/TexturedEffectResources.h"

#include <array>
#include <cstdint>

// The wood chips that fly off a tree when the axe bites: a fixed ring of 64 chips, each a small textured
// tetrahedron drawn as one triangle strip through the immediate renderer. Emit spends the spawn budget
// that Update accumulates (one second of budget buys about spawn rate / 2 ... spawn rate chips, each
// costing U x 2 / spawn rate of it); chips fly off the emitter, fall and die after their lifetime. The
// tunables come from a cast file through Serialize.
//
// Random numbers come from the engine's generator. Nothing is allocated after Load: the ring is a
// member and the immediate renderer's scratch memory holds one chip's six vertices.
//
//   WoodChipParticleSystem chips;
//   chips.Load();
//   chips.SetEmitterPosition(boneWorldPosition);
//   chips.Emit(20);            // per frame: chips.Update(dt); chips.Render();
//
// Main thread (render thread for Render).
class WoodChipParticleSystem : public Object
{
public:
    OBJECT_CLASS_NAME(WoodChipParticleSystem)

    static constexpr std::int32_t PARTICLE_COUNT = 64;
    static constexpr const char* TEXTURE = "[CP]/MiniGames/BaeumeFaellenMiniGame/Textures/particle_tex.tga";
    static constexpr const char* MATERIAL_NAME = "Baeume Faellen Holzschnitzel Material";
    // Speed and fall are scaled by this fixed factor ("Speed Scaling" is kept but not applied).
    static constexpr float SPEED_FACTOR = 30.0f;
    static constexpr std::int32_t VERTICES_PER_CHIP = 6;

    struct Particle
    {
        Vector3 position;
        Vector3 velocity;
        // Per-axis scale of the chip's corners.
        Vector3 size;
        // Seconds; negative for a dead chip (-1 once killed).
        float age = -1.0f;
        float lifetime = 0.0f;
    };

    WoodChipParticleSystem();
    ~WoodChipParticleSystem() override;
    WoodChipParticleSystem(const WoodChipParticleSystem&) = delete;
    WoodChipParticleSystem& operator=(const WoodChipParticleSystem&) = delete;

    // Kills every chip, releases what an earlier Load held and takes the vertex declaration, the texture,
    // the shader "TextureColorShader" and the material (the texture in its first slot) anew.
    void Load();
    // Gives back everything Load took; every pointer is cleared.
    void Release();
    // Kills every chip and starts the ring again at slot 0; sizes, lifetimes and the budget stay.
    void Reset();
    // Kills every chip, then spawns chips into the ring while the budget is above 0. The count the game
    // asks for is not used: the budget decides. A spawn rate that is not a positive finite number spawns
    // nothing (said once).
    void Emit(std::int32_t count);
    // Adds dt to the budget, ages the living chips and moves them; a chip older than its lifetime dies.
    void Update(float dt);
    // One six-vertex strip per ring slot in ring order; a dead chip's strip is six equal vertices.
    void Render();
    void Serialize(Serializer& serializer) override;

    void SetEmitterPosition(const Vector3& position) { m_emitterPosition = position; }
    const Vector3& GetEmitterPosition() const { return m_emitterPosition; }
    float GetSpawnBudget() const { return m_spawnBudget; }
    void SetSpawnBudget(float budget) { m_spawnBudget = budget; }
    std::int32_t GetNextParticle() const { return m_nextParticle; }
    const Particle& GetParticle(std::int32_t index) const { return m_particles[static_cast<std::size_t>(index)]; }
    std::int32_t CountLiving() const;
    const std::array<Vector3, 4>& GetCorners() const { return m_corners; }

    VertexDeclaration* GetVertexDeclaration() const { return m_resources.declaration; }
    Shader* GetShader() const { return m_resources.shader; }
    ShaderMaterial* GetMaterial() const { return m_resources.material; }
    TextureBase<TextureImpl>* GetTexture() const { return m_resources.texture; }

private:
    // The drawing resources (declaration, shader, material, texture) are the textured-effect set that the
    // candle flames hold too: by our rule of one way of doing each thing they are loaded and released in
    // one place.
    TexturedEffectResources m_resources;
    Vector3 m_emitterPosition{0.0f, 0.0f, 0.0f};

public:
    // The tunables are open, read from the particle file.
    float spawnRate = 5.0f;
    float speedDampening = 0.5f;
    float maxAge = 1.0f;
    float size = 0.5f;

private:
    float m_spawnBudget = 0.0f;
    std::array<Particle, PARTICLE_COUNT> m_particles{};
    std::int32_t m_nextParticle = 0;
    std::array<Vector3, 4> m_corners{};

public:
    float speedScaling = 30.0f;

private:
    bool m_rateWarningGiven = false;
};
