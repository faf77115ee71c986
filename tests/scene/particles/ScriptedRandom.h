#pragma once

#include "foundation/core/RandomGenerator.h"

#include <deque>
#include <vector>

// A generator that answers from a script of uniform draws u in [0, 1): GetFloat gives u, GetFloatSigned
// 2u - 1, GetIndex(n) u * n truncated and GetInt(min, max) min + (max - min) * u truncated. Past the
// end of the script every draw is 0. Installed as the engine-wide generator for the fixture's lifetime,
// so a test states exactly which draw each value came from.
class ScriptedRandom final : public RandomGenerator
{
public:
    void SetSeed(std::uint32_t) override {}
    float GetFloat() override { return Next(); }
    float GetFloatSigned() override { return 2.0f * Next() - 1.0f; }
    std::int32_t GetInt(std::int32_t min, std::int32_t max) override
    {
        return min + static_cast<std::int32_t>(static_cast<float>(max - min) * Next());
    }
    std::int32_t GetIndex(std::int32_t n) override { return static_cast<std::int32_t>(static_cast<float>(n) * Next()); }

    void Script(const std::vector<float>& draws) { m_draws.assign(draws.begin(), draws.end()); }
    std::size_t Remaining() const { return m_draws.size(); }

private:
    float Next()
    {
        if (m_draws.empty())
            return 0.0f;
        const float u = m_draws.front();
        m_draws.pop_front();
        return u;
    }

    std::deque<float> m_draws;
};

// Installs a ScriptedRandom as the engine-wide generator and puts the built-in one back afterwards.
class ScriptedRandomScope
{
public:
    ScriptedRandomScope() : m_random(new ScriptedRandom) { SetRandomGenerator(m_random); }
    ~ScriptedRandomScope() { SetRandomGenerator(nullptr); }
    ScriptedRandomScope(const ScriptedRandomScope&) = delete;
    ScriptedRandomScope& operator=(const ScriptedRandomScope&) = delete;

    ScriptedRandom& operator*() { return *m_random; }
    ScriptedRandom* operator->() { return m_random; }

private:
    ScriptedRandom* m_random;
};
