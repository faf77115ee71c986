#pragma once

#include "foundation/core/RandomGenerator.h"
#include "gameflow/gameend/ConfettiSystem.h"
#include "render/shaders/ShaderMaterial.h"

#include <cstdint>

// A seeded generator with its own state (the built-in one shares the runtime's sequence), installed as
// the engine-wide generator while it lives.
class SeededConfettiRandom final : public RandomGenerator
{
public:
    explicit SeededConfettiRandom(std::uint32_t seed) : m_state(seed) {}
    void SetSeed(std::uint32_t seed) override { m_state = seed; }
    float GetFloat() override { return static_cast<float>(Next()) / 32768.0f; }
    float GetFloatSigned() override { return 2.0f * GetFloat() - 1.0f + 1.0f / 32768.0f; }
    std::int32_t GetInt(std::int32_t min, std::int32_t max) override
    {
        return max > min ? min + static_cast<std::int32_t>(Next()) % (max - min) : min;
    }
    std::int32_t GetIndex(std::int32_t n) override
    {
        return n > 0 ? static_cast<std::int32_t>(GetFloat() * static_cast<float>(n)) : 0;
    }

private:
    std::uint32_t Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return (m_state >> 16) & 0x7FFFu;
    }

    std::uint32_t m_state;
};

// Keeps the program-wide emission clock and puts it back, so each test starts where it chooses.
class EmissionClockScope
{
public:
    EmissionClockScope() : m_saved(ConfettiSystem::GetEmissionClock()) {}
    ~EmissionClockScope() { ConfettiSystem::SetEmissionClock(m_saved); }
    EmissionClockScope(const EmissionClockScope&) = delete;
    EmissionClockScope& operator=(const EmissionClockScope&) = delete;

private:
    float m_saved;
};

// Installs a generator as the engine-wide one and puts the built-in one back afterwards.
class ConfettiRandomScope
{
public:
    explicit ConfettiRandomScope(std::uint32_t seed) { SetRandomGenerator(new SeededConfettiRandom(seed)); }
    ~ConfettiRandomScope() { SetRandomGenerator(nullptr); }
    ConfettiRandomScope(const ConfettiRandomScope&) = delete;
    ConfettiRandomScope& operator=(const ConfettiRandomScope&) = delete;
};

// The state camera's material, which the end screen hands its confetti to link the particles to.
class ConfettiCameraMaterial
{
public:
    ConfettiCameraMaterial() : m_material(new ShaderMaterial("stateCamera")) {}
    ~ConfettiCameraMaterial() { m_material->Release(); }
    ConfettiCameraMaterial(const ConfettiCameraMaterial&) = delete;
    ConfettiCameraMaterial& operator=(const ConfettiCameraMaterial&) = delete;
    ShaderMaterial* Get() const { return m_material; }

private:
    ShaderMaterial* m_material;
};
