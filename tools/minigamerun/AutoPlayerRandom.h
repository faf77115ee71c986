#pragma once

#include "foundation/core/RandomGenerator.h"

#include <cstdint>
#include <random>

// An autoplayer's own generator (AutoPlayerView::random) behind the engine's interface, so that a game's
// computer rules that draw from a RandomGenerator can decide for the autoplayer without touching the
// engine's sequence. GetInt(min, max) draws from min to max - 1 (min when the range is empty).
class AutoPlayerRandom final : public RandomGenerator
{
public:
    explicit AutoPlayerRandom(std::mt19937& random) : m_random(random) {}

    void SetSeed(std::uint32_t seed) override { m_random.seed(seed); }
    float GetFloat() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random); }
    float GetFloatSigned() override { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(m_random); }
    std::int32_t GetInt(std::int32_t min, std::int32_t max) override
    {
        return max <= min ? min : std::uniform_int_distribution<std::int32_t>(min, max - 1)(m_random);
    }
    std::int32_t GetIndex(std::int32_t n) override { return GetInt(0, n); }

private:
    std::mt19937& m_random;
};
