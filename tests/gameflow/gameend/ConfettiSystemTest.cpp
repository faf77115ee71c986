#include "gameflow/gameend/ConfettiSystem.h"
#include "render/shaders/ShaderMaterial.h"
#include "tests/foundation/math/MathExpectations.h"
#include "tests/gameflow/gameend/ConfettiFixture.h"
#include "tests/render/shaders/ShaderManagerFixture.h"
#include "tests/scene/particles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>

namespace
{
constexpr float kConfettiPi = std::numbers::pi_v<float>;

std::uint32_t CountActive(const ConfettiSystem& confetti)
{
    std::uint32_t active = 0;
    for (std::uint32_t i = 0; i < ConfettiSystem::PARTICLE_COUNT; ++i)
        active += confetti.GetParticle(i).active ? 1 : 0;
    return active;
}

// A confetti system on a bare device (no shader or texture manager is published), initialised with
// a scripted generator so that every draw is known.
class ConfettiSimulationTest : public ShaderManagerFixture
{
protected:
    ConfettiSimulationTest() { m_confetti->Init(m_camera.Get()); }

    // A particle that stands still unless a test says otherwise.
    ConfettiParticle& Still(std::uint32_t index)
    {
        ConfettiParticle& particle = m_confetti->GetParticle(index);
        particle.active = true;
        particle.position = Vector3(0.0f, 10.0f, 0.0f);
        particle.acceleration = Vector3::Zero;
        particle.damping = 1.0f;
        return particle;
    }

    // No emission and no flare renewal in the next update of dt (the flares' durations are at least
    // 0.15 s).
    void QuietUpdate(float dt)
    {
        ConfettiSystem::SetEmissionClock(-1000.0f);
        m_confetti->Update(dt, nullptr);
    }

    EmissionClockScope m_clock;
    ScriptedRandomScope m_random;
    ConfettiCameraMaterial m_camera;
    std::unique_ptr<ConfettiSystem> m_confetti = std::make_unique<ConfettiSystem>();
};
} // namespace

TEST_F(ConfettiSimulationTest, InitResetsParticlesThenDrawsEachFlaresSizeBeforeItsDuration)
{
    m_random->Script({0.5f, 1.0f});
    m_confetti->Init(m_camera.Get());
    const ConfettiParticle& first = m_confetti->GetParticle(0);
    EXPECT_FALSE(first.active);
    EXPECT_FLOAT_EQ(first.damping, 0.79f + 0.05f * 0.5f);
    EXPECT_FLOAT_EQ(m_confetti->GetParticle(1).damping, 0.79f + 0.05f);
    EXPECT_TRUE(Near(first.acceleration, Vector3(0.0f, -98.1f, 0.0f), 1e-6f));
    EXPECT_TRUE(Near(first.axis, Vector3(0.0f, 1.0f, 0.0f), 0.0f));

    ScriptedRandom& random = *m_random;
    std::vector<float> draws(ConfettiSystem::PARTICLE_COUNT, 0.0f);
    draws.insert(draws.end(), {0.2f, 0.4f, 1.0f, 0.0f});
    random.Script(draws);
    m_confetti->Init(m_camera.Get());
    EXPECT_FLOAT_EQ(m_confetti->GetFlare(0).size, 2.0f + 5.0f * 0.2f);
    EXPECT_FLOAT_EQ(m_confetti->GetFlare(0).duration, 0.15f + 0.35f * 0.4f);
    EXPECT_FLOAT_EQ(m_confetti->GetFlare(1).size, 7.0f);
    EXPECT_FLOAT_EQ(m_confetti->GetFlare(1).duration, 0.15f);
    EXPECT_EQ(m_confetti->GetFlare(1).particleIndex, 0);
}

TEST_F(ConfettiSimulationTest, EmissionStartsTheNextSlotsUntilTheClockDropsBelowZero)
{
    // Interval 2 / 200 = 0.01 s: the clock at 0.01 falls by 0.6 and then 0.8 intervals.
    ConfettiSystem::SetEmissionClock(0.01f);
    // Per scrap: a, b (spawn square), c, d, e (axis), angular speed, angle, kick, then the clock's draw.
    m_random->Script({1.0f, 0.0f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0.25f, 0.6f, //
                      0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.8f});
    m_confetti->Update(0.0f, nullptr);

    EXPECT_EQ(CountActive(*m_confetti), 2u);
    EXPECT_EQ(m_confetti->GetNextParticle(), 2u);
    EXPECT_LE(ConfettiSystem::GetEmissionClock(), 0.0f);
    const ConfettiParticle& first = m_confetti->GetParticle(0);
    // The spawn square: x from b, z from a.
    EXPECT_TRUE(Near(first.position, Vector3(-50.0f, 100.0f, 50.0f), 1e-4f));
    EXPECT_TRUE(Near(first.axis, Vector3(1.0f, 0.0f, 0.0f), 1e-6f));
    EXPECT_FLOAT_EQ(first.angularSpeed, 12.0f);
    EXPECT_FLOAT_EQ(first.angle, 0.5f * kConfettiPi);
    EXPECT_FLOAT_EQ(first.kick, 17.5f);
    const ConfettiParticle& second = m_confetti->GetParticle(1);
    EXPECT_TRUE(Near(second.axis, Vector3(0.0f, 0.0f, 1.0f), 1e-6f));
    EXPECT_FLOAT_EQ(second.kick, 10.0f);
}

TEST_F(ConfettiSimulationTest, AParticleBelowTheFloorGoesOutBeforeItMoves)
{
    ConfettiParticle& particle = Still(0);
    particle.position = Vector3(1.0f, -0.01f, 2.0f);
    particle.velocity = Vector3(0.0f, -5.0f, 0.0f);
    particle.angularSpeed = 1.0f;
    QuietUpdate(0.5f);
    EXPECT_FALSE(particle.active);
    EXPECT_TRUE(Near(particle.position, Vector3(1.0f, -0.01f, 2.0f), 0.0f));
    EXPECT_FLOAT_EQ(particle.angle, 0.0f);
    // An inactive particle stays where it is.
    QuietUpdate(0.5f);
    EXPECT_TRUE(Near(particle.position, Vector3(1.0f, -0.01f, 2.0f), 0.0f));
}

TEST_F(ConfettiSimulationTest, MotionDampsOncePerUpdateAndAKickTurnsTheAcceleration)
{
    ConfettiParticle& particle = Still(0);
    particle.acceleration = Vector3(0.0f, -10.0f, 0.0f);
    particle.damping = 0.5f;
    particle.velocity = Vector3(2.0f, 0.0f, 0.0f);
    QuietUpdate(0.5f);
    // v = ((2, 0, 0) + (0, -5, 0)) * 0.5, then p += v * 0.5.
    EXPECT_TRUE(Near(particle.velocity, Vector3(1.0f, -2.5f, 0.0f), 1e-6f));
    EXPECT_TRUE(Near(particle.position, Vector3(0.5f, 8.75f, 0.0f), 1e-6f));

    // The kick draws s1, u2, s3: direction (s3, 2 u2, s1) normalised, times gravity.
    particle.kick = 3.0f;
    m_random->Script({0.5f, 0.5f, 1.0f});
    QuietUpdate(0.0f);
    EXPECT_FLOAT_EQ(particle.kick, 0.0f);
    EXPECT_TRUE(Near(particle.acceleration, Vector3(1.0f, 1.0f, 0.0f) * (-98.1f / std::sqrt(2.0f)), 1e-3f));
}

TEST_F(ConfettiSimulationTest, TheAngleWrapsAtThreeHalfTurns)
{
    struct Case
    {
        float angle;
        float expected;
    };
    const Case cases[] = {
        {2.5f * kConfettiPi, 2.5f * kConfettiPi}, // beyond a full turn: kept
        {3.0f * kConfettiPi + 0.25f, 0.25f},      // just above three half turns: wraps
    };
    for (const Case& c : cases)
    {
        ConfettiParticle& particle = Still(0);
        particle.angle = c.angle;
        particle.axis = Vector3(0.0f, 0.0f, 1.0f);
        QuietUpdate(0.0f);
        EXPECT_NEAR(particle.angle, c.expected, 1e-5f) << c.angle;
        EXPECT_NEAR(particle.orientation(0, 0), std::cos(c.expected), 1e-4f);
    }
}

TEST_F(ConfettiSimulationTest, AFlarePastItsDurationMovesToARandomScrap)
{
    ConfettiFlare& flare = m_confetti->GetFlare(0);
    flare.time = 0.0f;
    flare.duration = 1.0f;
    flare.particleIndex = 7;
    QuietUpdate(0.5f);
    EXPECT_EQ(flare.particleIndex, 7);
    EXPECT_FLOAT_EQ(flare.time, 0.5f);

    // The other 29 flares (durations from 0.15 to 0.5 s) renew too; this one draws first.
    m_random->Script({0.0f, 1.0f, 0.25f});
    QuietUpdate(0.6f);
    EXPECT_FLOAT_EQ(flare.time, 0.0f);
    EXPECT_FLOAT_EQ(flare.size, 2.0f);
    EXPECT_FLOAT_EQ(flare.duration, 0.5f);
    EXPECT_EQ(flare.particleIndex, 2500);
}

namespace
{
// The same system with a seeded generator for the statistics of emission.
class ConfettiEmissionTest : public ShaderManagerFixture
{
protected:
    ConfettiEmissionTest() { m_confetti->Init(m_camera.Get()); }

    EmissionClockScope m_clock;
    ConfettiRandomScope m_random{12345u};
    ConfettiCameraMaterial m_camera;
    std::unique_ptr<ConfettiSystem> m_confetti = std::make_unique<ConfettiSystem>();
};
} // namespace

TEST_F(ConfettiEmissionTest, TheProgramsFirstEndScreenOpensWithABurstAndLaterOnesDoNot)
{
    ConfettiSystem::SetEmissionClock(ConfettiSystem::INITIAL_EMISSION_CLOCK);
    m_confetti->Update(1.0f / 60.0f, nullptr);
    const std::uint32_t burst = CountActive(*m_confetti);
    EXPECT_GT(burst, 1800u);
    EXPECT_LT(burst, 2200u);

    // A later screen finds the clock near zero: a few scraps per frame, 200 per second on average.
    auto later = std::make_unique<ConfettiSystem>();
    later->Init(m_camera.Get());
    later->Update(1.0f / 60.0f, nullptr);
    EXPECT_LT(CountActive(*later), 10u);
    for (int frame = 1; frame < 60; ++frame)
        later->Update(1.0f / 60.0f, nullptr);
    EXPECT_GT(CountActive(*later), 150u);
    EXPECT_LT(CountActive(*later), 250u);
}

TEST_F(ConfettiEmissionTest, SlotsAreReusedInRingOrderBeyondTheLast)
{
    ConfettiSystem::SetEmissionClock(35.0f);
    m_confetti->Update(0.0f, nullptr);
    const std::uint32_t first = m_confetti->GetNextParticle();
    ASSERT_GT(first, 5000u);
    // Mark every scrap below its spawn height; restarted scraps come back to 100.
    for (std::uint32_t i = 0; i < ConfettiSystem::PARTICLE_COUNT; ++i)
        m_confetti->GetParticle(i).position.y = 50.0f;

    ConfettiSystem::SetEmissionClock(35.0f);
    m_confetti->Update(0.0f, nullptr);
    const std::uint32_t next = m_confetti->GetNextParticle();
    ASSERT_LT(next, first) << "the cursor went round";
    for (std::uint32_t i = 0; i < ConfettiSystem::PARTICLE_COUNT; ++i)
    {
        const bool restarted = i >= first || i < next;
        ASSERT_FLOAT_EQ(m_confetti->GetParticle(i).position.y, restarted ? 100.0f : 50.0f) << i;
    }
}

TEST_F(ConfettiEmissionTest, AClockWorthMoreStartsThanSlotsIsDrainedInOneUpdate)
{
    // About 200 s of clock at 0.005 s per start on average: some 40,000 starts, four rounds of the ring.
    ConfettiSystem::SetEmissionClock(200.0f);
    m_confetti->Update(0.0f, nullptr);
    EXPECT_LE(ConfettiSystem::GetEmissionClock(), 0.0f);
    EXPECT_EQ(CountActive(*m_confetti), ConfettiSystem::PARTICLE_COUNT);
}
