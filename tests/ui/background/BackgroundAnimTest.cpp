/*
 * Tests the animated interface background against a recorded device log: what it draws, how its
 * streaks are spawned, aged and recycled, and when it holds its materials. Update advances the
 * simulation and marks a render as pending; Render then draws that picture once into the
 * background's own target. The simulation also depends on two things outside the object, the
 * seeded random generator and a spawn accumulator shared between backgrounds, so both are put into
 * a known state before a test. Streaks live in a ring of 512 slots, on which the index arithmetic
 * relies.
 */
#include "render/device/RenderTarget.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/ShaderMaterial.h"
#include "tests/ui/background/UiDrawFixture.h"
#include "ui/background/BackgroundAnim.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numbers>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// Primitive type 5 is a triangle strip, so 2 triangles make one quad of 24-byte vertices.
constexpr const char* kQuad = "IDirect3DDevice9::DrawPrimitiveUP(5, 2, vertices, 24)";
// Type 4 is a triangle list: 512 streak slots of 2 triangles each make 1024, however many streaks
// are alive.
constexpr const char* kStreakPass = "IDirect3DDevice9::DrawPrimitiveUP(4, 1024, vertices, 24)";

class BackgroundAnimTest : public UiDrawFixture
{
protected:
    BackgroundAnimTest()
    {
        // The accumulator is static and outlives a background, so time owed by an earlier test
        // would shift this one's spawn counts.
        BackgroundStreaks::ResetSpawnAccumulator();
        m_background.Load();
    }
    ~BackgroundAnimTest() override
    {
        // Runs before UiDrawFixture's destructor, which stops immediate drawing.
        m_background.Unload();
        BackgroundStreaks::ResetSpawnAccumulator();
    }

    std::vector<float> Snapshot() const { return SnapshotOf(m_background); }

    // Positions and ages of every streak and emitter.
    static std::vector<float> SnapshotOf(const BackgroundAnim& background)
    {
        // The ages carry the DEAD mark too, so equal snapshots also mean the same slots are dead.
        std::vector<float> values;
        for (const BackgroundStreaks::Streak& streak : background.GetStreaks().GetStreaks())
            values.insert(values.end(), {streak.position.x, streak.position.y, streak.position.z, streak.age});
        for (const BackgroundStreaks::Emitter& emitter : background.GetStreaks().GetEmitters())
            values.insert(values.end(), {emitter.position.x, emitter.position.y, emitter.age});
        return values;
    }

    BackgroundAnim m_background;
};
} // namespace

TEST_F(BackgroundAnimTest, ItDrawsIntoItsOwnTargetOncePerUpdate)
{
    ASSERT_NE(m_background.GetTarget(), nullptr);
    EXPECT_EQ(m_background.GetTarget()->GetWidth(), 1024);
    EXPECT_EQ(m_background.GetTarget()->GetHeight(), 512);
    EXPECT_EQ(m_background.GetTexture(), m_background.GetTarget()->GetTexture());
    EXPECT_EQ(m_background.GetAspect(), 2.0f);
    const std::int32_t depth = RenderStateStack::GetDepth();

    m_background.Update(0.1f);
    m_background.Render();
    // Gradient, two stars, three light cones, three flares, then the streaks and their heads.
    std::vector<std::string> expected(9, kQuad);
    expected.insert(expected.end(), 2, kStreakPass);
    EXPECT_THAT(Draws(), ElementsAreArray(expected));
    EXPECT_THAT(Calls("IDirect3DDevice9::SetRenderTarget"), ElementsAre("IDirect3DDevice9::SetRenderTarget(0, surface)"));
    EXPECT_EQ(RenderTarget::GetBound(0), nullptr);
    EXPECT_EQ(RenderStateStack::GetDepth(), depth);
    EXPECT_EQ(CameraStack::GetInstance()->GetCameraCount(), 0u);

    ClearCalls();
    m_background.Render();
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(m_background.GetRenderCount(), 1u);
}

TEST_F(BackgroundAnimTest, ATimeStepOfZeroMovesAndSpawnsNothingButStillRenders)
{
    for (int frame = 0; frame < 10; ++frame)
        m_background.Update(0.05f);
    const std::vector<float> before = Snapshot();
    const std::int32_t next = m_background.GetStreaks().GetNextStreak();
    // This uses up the pending render, so the one seen below can only come from the zero step.
    m_background.Render();

    m_background.Update(0.0f);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(m_background.GetStreaks().GetNextStreak(), next);
    EXPECT_TRUE(m_background.IsRenderPending());
    m_background.Render();
    EXPECT_EQ(m_background.GetRenderCount(), 2u);
}

TEST_F(BackgroundAnimTest, TheSpawnRateFollowsTheFlareCycle)
{
    m_background.Update(0.0f);
    EXPECT_EQ(m_background.GetStreaks().spawnRate, 450.0f);
    m_background.Update(std::numbers::pi_v<float> / 4.0f);
    EXPECT_EQ(m_background.GetStreaks().spawnRate, 250.0f);
}

TEST_F(BackgroundAnimTest, ASeededGeneratorGivesTheSamePicture)
{
    for (int frame = 0; frame < 20; ++frame)
        m_background.Update(0.05f);

    // This background is never loaded, as the simulation needs no textures, and it is made before
    // the seed is set. The match therefore also relies on construction and Load taking no random
    // numbers.
    BackgroundAnim again;
    g_randomGenerator->SetSeed(SEED);
    BackgroundStreaks::ResetSpawnAccumulator();
    for (int frame = 0; frame < 20; ++frame)
        again.Update(0.05f);
    EXPECT_EQ(SnapshotOf(again), Snapshot());
}

TEST_F(BackgroundAnimTest, EveryBackgroundSpawnsAgainstTheTimeOwedByThoseBefore)
{
    // Spawning leaves the owed time below 0 by part of a spawn interval (several milliseconds); a
    // moment later a background made afresh still has nothing to spawn.
    m_background.Update(0.05f);
    BackgroundAnim again;
    // The step is small but not zero, so a count of 0 comes from the owed time and not from an
    // idle update.
    again.Update(1.0e-6f);
    EXPECT_EQ(again.GetStreaks().GetSpawnCount(), 0u);
}

TEST_F(BackgroundAnimTest, NewStreaksOverwriteTheOldestInRingOrder)
{
    const BackgroundStreaks& streaks = m_background.GetStreaks();
    // One long step spawns more than 512 streaks, so every slot is refilled in it and starts at
    // age 0. That is why the survivors of the next step can be expected at 0.01.
    m_background.Update(3.0f);
    ASSERT_GT(streaks.GetSpawnCount(), 512u);
    EXPECT_EQ(static_cast<std::uint64_t>(streaks.GetNextStreak()), streaks.GetSpawnCount() % 512);

    const std::int32_t first = streaks.GetNextStreak();
    const std::uint64_t before = streaks.GetSpawnCount();
    m_background.Update(0.01f);
    const auto spawned = static_cast<std::int32_t>(streaks.GetSpawnCount() - before);
    ASSERT_GT(spawned, 0);
    for (std::int32_t i = 0; i < BackgroundStreaks::STREAK_COUNT; ++i)
    {
        // Distance of slot i from the first overwritten one, going round the ring: with first 500
        // and 20 spawned, slot 3 gives 15 and is renewed, while slot 499 gives 511 and is not.
        const bool renewed = (i - first + 512) % 512 < spawned;
        EXPECT_FLOAT_EQ(streaks.GetStreaks()[static_cast<std::size_t>(i)].age, renewed ? 0.0f : 0.01f) << i;
    }
}

TEST_F(BackgroundAnimTest, AStreakDiesAfterItsLifetimeAndDrawsAsZeroVertices)
{
    const BackgroundStreaks& streaks = m_background.GetStreaks();
    m_background.Update(3.0f);
    // The youngest streak: the last to be overwritten.
    const auto index = static_cast<std::size_t>((streaks.GetNextStreak() + 511) % 512);
    const float lifetime = streaks.GetStreaks()[index].lifetime;
    ASSERT_GE(lifetime, 0.5f);
    ASSERT_LT(lifetime, 1.0f);
    float age = 0.0f;
    // Stops one step short of death: a lifetime of 0.72 allows 14 steps to age 0.70, and the next,
    // to 0.75, exceeds it.
    while (age + 0.05f <= lifetime)
    {
        m_background.Update(0.05f);
        age += 0.05f;
        ASSERT_GE(streaks.GetStreaks()[index].age, 0.0f);
    }
    m_background.Update(0.05f);
    EXPECT_EQ(streaks.GetStreaks()[index].age, BackgroundStreaks::DEAD);

    m_background.Render();
    // The heads are drawn last, so the immediate vertex memory still holds them, six vertices for
    // each slot in slot order.
    const auto* heads = static_cast<const TexturedVertex*>(ImmediatePrimitive::GetVertices());
    const auto isZero = [](const TexturedVertex& v) { return v.x == 0.0f && v.y == 0.0f && v.colour == 0u && v.u == 0.0f; };
    EXPECT_TRUE(std::all_of(heads + 6 * index, heads + 6 * index + 6, isZero));
    const auto& all = streaks.GetStreaks();
    const auto live = std::find_if(all.begin(), all.end(), [](const BackgroundStreaks::Streak& s) { return s.age >= 0.0f; });
    ASSERT_NE(live, all.end());
    EXPECT_FALSE(isZero(heads[6 * static_cast<std::size_t>(live - all.begin()) + 1]));
}

TEST_F(BackgroundAnimTest, TheStreaksAndTheirHeadsDrawWithMaterialsOfTheirOwn)
{
    const BackgroundStreaks& streaks = m_background.GetStreaks();
    for (const bool heads : {false, true})
    {
        const ShaderMaterial* material = streaks.GetMaterial(heads);
        ASSERT_NE(material, nullptr);
        EXPECT_STREQ(material->GetName().GetCString(),
                     heads ? BackgroundStreaks::PARTICLE_MATERIAL : BackgroundStreaks::STREAK_MATERIAL);
        EXPECT_NE(material->GetTexture(0), nullptr);
    }
    m_background.Unload();
    EXPECT_EQ(streaks.GetMaterial(false), nullptr);
    // Leaves the background loaded, as the constructor did, for the destructor's Unload.
    m_background.Load();
}
