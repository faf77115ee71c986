/*
 * Checks the simulation side of the particle system: emission, the free list of slots, motion,
 * bounds and the colour table. The fixture allocates a pool directly with AllocateParticles
 * instead of Setup, so no texture or renderer is involved. Tests replace emitters with constant or
 * point ones, call Spawn or Update, and read the slots back by index. Random draws go through a
 * scripted source, which lets a test decide the outcome of single tries.
 */
#include "foundation/math/Sphere.h"
#include "scene/particles/FastParticleSystem.h"
#include "scene/particles/FloatEmitterFactory.h"
#include "scene/particles/VectorEmitterFactory.h"
#include "tests/foundation/math/MathExpectations.h"
#include "tests/scene/particles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

// A pool of ten particles with a constant life of one second, simulated without a device.
class FastParticleSystemTest : public ::testing::Test
{
protected:
    // The count must be set before allocating, since a system without one gets no particles.
    // EXPECT_TRUE is used because the ASSERT macros return from the function and cannot be used in
    // a constructor.
    FastParticleSystemTest()
    {
        m_system.SetParticleCount(10);
        SetLife(1.0f);
        EXPECT_TRUE(m_system.AllocateParticles());
    }

    void SetLife(float life) { m_system.GetLifeTimeEmitter().SetEmitter(CreateConstantEmitter(life)); }
    void SetConstant(GenericFloatEmitter& emitter, float value) { emitter.SetEmitter(CreateConstantEmitter(value)); }

    // Declared first, so the scripted source is in place before the system is built and outlives
    // it.
    ScriptedRandomScope m_random;
    FastParticleSystem m_system;
};
} // namespace

TEST_F(FastParticleSystemTest, EmissionCarriesFractionsToTheNextUpdate)
{
    // The totals fit a rate of 100 a second: 1.6 particles are owed, one is made and 0.6 carried;
    // the next update owes 2.2 and makes two. Dropping the fraction would leave only two in all.
    m_system.Update(0.016f);
    EXPECT_EQ(m_system.GetLiveCount(), 1u);
    m_system.Update(0.016f);
    EXPECT_EQ(m_system.GetLiveCount(), 3u);

    // Without automatic emission nothing is made.
    m_system.SetFlags(FastParticleSystem::FLAG_Z_TEST);
    // SetFlags replaces the whole set, so naming only the depth test has turned emission off. The
    // three particles stay, as their life of one second is far from over.
    m_system.Update(0.016f);
    EXPECT_EQ(m_system.GetLiveCount(), 3u);
}

TEST_F(FastParticleSystemTest, ALifeOfZeroMakesNoParticle)
{
    SetLife(0.0f);
    m_system.Spawn(5);
    EXPECT_EQ(m_system.GetLiveCount(), 0u);
    // The failed tries must not use up a slot, so the free list still begins at slot 0.
    EXPECT_EQ(m_system.GetFreeHead(), 0u);
}

TEST_F(FastParticleSystemTest, AParticleDyingBeforeItMovesHandsItsSlotBackFirst)
{
    SetLife(0.05f);
    m_system.GetVelocityEmitter().ResetBase(CreatePointEmitter({1.0f, 0.0f, 0.0f}));
    m_system.Spawn(2);
    EXPECT_EQ(m_system.GetFreeHead(), 2u);
    m_system.SetFlags(0);
    // The step of 0.1 outlasts the life of 0.05. Death is settled before motion, so the particle
    // keeps its spawn position despite its velocity.
    m_system.Update(0.1f);
    EXPECT_EQ(m_system.GetLiveCount(), 0u);
    EXPECT_EQ(m_system.GetParticle(0).position, Vector3::Zero);
    // Slot 1 died last, so it is taken first.
    EXPECT_EQ(m_system.GetFreeHead(), 1u);
    SetLife(1.0f);
    m_system.Spawn(1);
    EXPECT_TRUE(m_system.IsLive(1));
    EXPECT_FALSE(m_system.IsLive(0));
}

TEST_F(FastParticleSystemTest, MotionStepAppliesVelocityGravitySpinAndGrowth)
{
    m_system.SetFlags(0);
    m_system.GetVelocityEmitter().ResetBase(CreatePointEmitter(Vector3::Zero));
    SetConstant(m_system.GetAngleEmitter(), 3.0f);
    SetConstant(m_system.GetDeltaAngleEmitter(), 1.0f);
    SetConstant(m_system.GetSizeEmitter(), 2.0f);
    SetConstant(m_system.GetDeltaSizeEmitter(), -1.0f);
    m_system.Spawn(1);
    m_system.Update(0.1f);
    const FastParticleSystem::Particle& particle = m_system.GetParticle(0);
    // The position is moved with the velocity held before gravity is added, so a particle starting
    // at rest has not moved after one step, although it already falls at 9.81 * 0.1 = 0.981.
    EXPECT_EQ(particle.position, Vector3::Zero);
    EXPECT_TRUE(Near(particle.velocity, Vector3(0.0f, -0.981f, 0.0f)));
    EXPECT_FLOAT_EQ(particle.size, 1.9f);
    EXPECT_FLOAT_EQ(particle.life, 0.9f);
    // The inverse stays that of the life at birth; it is not recomputed as the remaining life
    // falls to 0.9.
    EXPECT_FLOAT_EQ(particle.inverseInitialLife, 1.0f);

    FastParticleSystem::Particle spinning = particle;
    spinning.angle = 3.0f;
    // Steps a copy, leaving the slot in the pool untouched. The spin of 1 takes the angle from 3.0
    // to 3.5, past pi, so one full turn is taken off.
    m_system.StepParticle(spinning, 0.5f);
    EXPECT_NEAR(spinning.angle, 3.5f - 2.0f * kPi, 1e-6f);
    EXPECT_NEAR(spinning.angle, -2.7832f, 1e-4f);
}

TEST_F(FastParticleSystemTest, SpawnedAnglesAreBroughtIntoPlusMinusPi)
{
    // Four full turns have to come off: 7 pi + 0.5 - 8 pi = -pi + 0.5. Taking off a single turn,
    // as a small step needs, would not be enough.
    SetConstant(m_system.GetAngleEmitter(), 7.0f * kPi + 0.5f);
    m_system.Spawn(1);
    EXPECT_NEAR(m_system.GetParticle(0).angle, -kPi + 0.5f, 1e-5f);
}

TEST_F(FastParticleSystemTest, SpawnPlacesParticlesAtTheOriginOrTheOverride)
{
    m_system.SetEmitterOrigin({10.0f, 0.0f, 0.0f});
    m_system.GetPositionEmitter().ResetBase(CreatePointEmitter({1.0f, 2.0f, 3.0f}));
    m_system.Spawn(1);
    EXPECT_EQ(m_system.GetParticle(0).position, Vector3(11.0f, 2.0f, 3.0f));
    const auto override = CreatePointEmitter({0.0f, 5.0f, 0.0f});
    // The override replaces the position emitter for this call, but its point is still an offset
    // from the emitter origin. The test keeps ownership and passes a plain pointer.
    m_system.Spawn(1, override.get());
    EXPECT_EQ(m_system.GetParticle(1).position, Vector3(10.0f, 5.0f, 0.0f));
}

TEST_F(FastParticleSystemTest, AFullPoolStopsSpawning)
{
    m_system.Spawn(25);
    EXPECT_EQ(m_system.GetLiveCount(), 10u);
    // With no slot free, the head equals the pool size, one past the last index.
    EXPECT_EQ(m_system.GetFreeHead(), 10u);
    m_system.Spawn(1);
    EXPECT_EQ(m_system.GetLiveCount(), 10u);
}

// An update owing more tries than the pool holds makes every one of them: tries whose life comes out at
// zero or less make no particle but leave the later tries to fill the pool.
TEST_F(FastParticleSystemTest, AnUpdateMakesEveryTryItOwes)
{
    // A draw of 0.9 gives a life of 0.5 - 0.8, below zero; the draws past the script give 1.5.
    m_system.GetLifeTimeEmitter().SetEmitter(CreateLinearEmitter(0.5f, -1.0f));
    // At 30 a second, half a second owes 15 tries. The first ten use up the script and fail, and
    // the last five succeed. Stopping after ten tries, the pool size, would leave no live particle
    // at all.
    m_random->Script(std::vector<float>(10, 0.9f));
    m_system.SetEmission(30.0f, 1.0f);
    m_system.Update(0.5f);
    EXPECT_EQ(m_random->Remaining(), 0u);
    EXPECT_EQ(m_system.GetLiveCount(), 5u);
}

TEST_F(FastParticleSystemTest, AnEmptyPoolDoesNothing)
{
    FastParticleSystem empty;
    // Allocating nothing counts as success, so HasParticles is what tells whether there is a pool.
    EXPECT_TRUE(empty.AllocateParticles());
    EXPECT_FALSE(empty.HasParticles());
    empty.Spawn(3);
    empty.Update(0.5f);
    empty.Prewarm();
    EXPECT_EQ(empty.GetLiveCount(), 0u);
    Sphere sphere;
    AxisAlignedBox box;
    EXPECT_FALSE(empty.ComputeBounds(sphere, box));
}

TEST_F(FastParticleSystemTest, PrewarmRunsThirtySecondsAndRestoresTheEmissionFlag)
{
    FastParticleSystem system;
    system.SetParticleCount(1000);
    // A life of 100 seconds outlasts the prewarm and the pool of 1000 has room to spare, so no
    // particle dies or is refused and the live count equals the number made.
    system.GetLifeTimeEmitter().SetEmitter(CreateConstantEmitter(100.0f));
    ASSERT_TRUE(system.AllocateParticles());
    system.SetEmission(30.0f, 1.0f);
    system.SetFlags(FastParticleSystem::FLAG_Z_TEST);
    // Emission is off at this point, so Prewarm must switch it on for its 900 steps and then put
    // the caller's flags back.
    system.Prewarm();
    // One particle per step of 1/30 s, each aged by the steps after it.
    EXPECT_EQ(system.GetLiveCount(), 900u);
    EXPECT_NEAR(system.GetParticle(0).life, 70.0f, 1e-2f);
    EXPECT_EQ(system.GetFlags(), FastParticleSystem::FLAG_Z_TEST);
}

TEST_F(FastParticleSystemTest, BoundsWrapLiveQuadsInWholeUnits)
{
    SetConstant(m_system.GetSizeEmitter(), 1.0f);
    m_system.SetEmitterOrigin({100.0f, 0.0f, 0.0f});
    m_system.GetPositionEmitter().ResetBase(CreatePointEmitter({0.5f, 0.0f, 0.0f}));
    m_system.Spawn(1);
    m_system.GetPositionEmitter().ResetBase(CreatePointEmitter({2.0f, 1.0f, -1.0f}));
    m_system.Spawn(1);
    Sphere sphere;
    AxisAlignedBox box;
    ASSERT_TRUE(m_system.ComputeBounds(sphere, box));
    // x: -0.2 to 2.7, y: -0.7 to 1.7, z: -1.7 to 0.7, widened.
    EXPECT_EQ(box.GetMinimum(), Vector3(-2.0f, -2.0f, -3.0f));
    EXPECT_EQ(box.GetMaximum(), Vector3(4.0f, 3.0f, 2.0f));
    EXPECT_EQ(sphere.GetCenter(), Vector3(1.0f, 0.5f, -0.5f));
    // The radius is the length of the box's whole diagonal, with sides of 6, 5 and 5, about 9.27.
    EXPECT_FLOAT_EQ(sphere.GetRadius(), std::sqrt(36.0f + 25.0f + 25.0f));
}

TEST_F(FastParticleSystemTest, ColorTableSizeFollowsTheLongestLife)
{
    const Color colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0.5f}, {1, 1, 1, 0}};
    struct Case
    {
        float maximum;
        // The table has 16 entries per second of life, kept between 2 and 96: 10 seconds would ask
        // for 160 and gets 96, and 0.05 seconds would ask for less than one and gets 2.
        std::uint32_t entries;
    } const cases[] = {{2.0f, 32u}, {10.0f, 96u}, {0.05f, 2u}, {0.0f, 2u}};
    for (const Case& c : cases)
    {
        SetLife(c.maximum);
        m_system.BuildColorTable(colours, 0.0f, 0.0f);
        EXPECT_EQ(m_system.GetColorCount(), c.entries) << c.maximum;
    }

    // Without fades the ramp runs from colour 2 at birth to colour 3 at the end.
    SetLife(2.0f);
    m_system.BuildColorTable(colours, 0.0f, 0.0f);
    // The index follows the remaining life, so the last entry is birth and entry 0 is the end. The
    // alpha of 0.5 is 127.5 of 255 and is cut to 0x7F, not rounded up.
    EXPECT_EQ(m_system.GetColor(31), 0xFF00FF00u);
    EXPECT_EQ(m_system.GetColor(0), 0x7F0000FFu);
    // With fades the ends are colours 1 and 4.
    m_system.BuildColorTable(colours, 0.25f, 0.25f);
    EXPECT_EQ(m_system.GetColor(0), 0x00FFFFFFu);
    EXPECT_EQ(m_system.GetColor(31), 0xFFFF0000u);
}
