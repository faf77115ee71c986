#pragma once

#include "foundation/math/Vector3.h"

#include <array>
#include <cstdint>

class RandomGenerator;
class ShaderMaterial;
class TextureImpl;
template <typename Impl>
class TextureBase;

// The streaks of the menu background: 64 emitters wander out from a moving centre and spawn short orange
// streaks that fly away from the middle of the picture, fade and lengthen as they age. The storage is
// fixed: the streaks form a ring of 512 in which a new streak takes the place of the oldest one. The
// picture is drawn in the background's own coordinates (-1 to 1 on both axes) as two immediate triangle
// lists, the streaks and a dot at each streak's head. Main thread only.
class BackgroundStreaks
{
public:
    static constexpr std::int32_t EMITTER_COUNT = 64;
    static constexpr std::int32_t STREAK_COUNT = 512;
    static constexpr float DEAD = -1.0f;

    struct Emitter
    {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float spawnRate = 1.0f;
        float lifetime = 1.0f;
    };

    struct Streak
    {
        Vector3 position;
        Vector3 velocity;
        // ARGB.
        std::uint32_t colour = 0;
        // DEAD while unused.
        float age = DEAD;
        float lifetime = 0.0f;
    };

    BackgroundStreaks() = default;
    ~BackgroundStreaks();
    BackgroundStreaks(const BackgroundStreaks&) = delete;
    BackgroundStreaks& operator=(const BackgroundStreaks&) = delete;

    static constexpr const char* STREAK_MATERIAL = "Background Animation Streak Material";
    static constexpr const char* PARTICLE_MATERIAL = "Background Animation Particle Material";

    // Loads the streak and particle textures into the two materials of their names; Unload releases them.
    void Load();
    void Unload();
    // The material of the streaks (heads false) or of the dots at their heads; null before Load.
    const ShaderMaterial* GetMaterial(bool heads) const { return heads ? m_particleMaterial : m_streakMaterial; }

    // Ages and moves the streaks and emitters and spawns new streaks at the current spawn rate, with
    // every random number drawn from the generator.
    void Update(float dt, RandomGenerator& random);
    // Both passes, under their own render states, with the camera and target the caller has bound.
    void Render();

    // The wandering centre the emitters respawn at, and the streaks per second they spawn at.
    Vector3 emitterPosition;
    float spawnRate = 5.0f;
    // Width over height of the picture the background is shown in.
    float aspect = 2.0f;
    // What is left of a streak's speed after one second; the shortest streak life in seconds; the scale
    // of a streak's width and of the dot at its head.
    float damping = 0.5f;
    float minLifetime = 0.5f;
    float widthScale = 0.005f;

    // Forgets the time owed to spawning, which every background shares.
    static void ResetSpawnAccumulator() { s_spawnAccumulator = 0.0f; }

    const std::array<Emitter, EMITTER_COUNT>& GetEmitters() const { return m_emitters; }
    const std::array<Streak, STREAK_COUNT>& GetStreaks() const { return m_streaks; }
    std::int32_t GetNextStreak() const { return m_nextStreak; }
    // Streaks spawned since creation.
    std::uint64_t GetSpawnCount() const { return m_spawnCount; }

private:
    void UpdateStreaks(float dt);
    void UpdateEmitters(float dt, RandomGenerator& random);
    void Spawn(float dt, RandomGenerator& random);
    void DrawPass(bool heads, ShaderMaterial* material) const;

    std::array<Emitter, EMITTER_COUNT> m_emitters{};
    std::array<Streak, STREAK_COUNT> m_streaks{};
    std::int32_t m_nextStreak = 0;
    std::uint64_t m_spawnCount = 0;
    // Time owed to spawning, for the whole process: streaks are spawned while it is above 0.
    inline static float s_spawnAccumulator = 0.0f;
    TextureBase<TextureImpl>* m_streakTexture = nullptr;
    TextureBase<TextureImpl>* m_particleTexture = nullptr;
    ShaderMaterial* m_streakMaterial = nullptr;
    ShaderMaterial* m_particleMaterial = nullptr;
};
