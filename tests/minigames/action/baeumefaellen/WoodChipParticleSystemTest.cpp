// The tree-felling game's wood chips: emissions from the spawn budget with pinned seeds, the chips'
// flight and death, the ring, the strips drawn, the tunables and their cast file; and a row of trees with
// an axe going through their states while chips fly, as the game will show them.
#include "minigames/action/baeumefaellen/WoodChipParticleSystem.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/memory/Memory.h"
#include "minigames/action/baeumefaellen/BaeumeFaellenProps.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/support/CapturedLog.h"
#include "tests/world/characters/CharacterFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Has to equal the Name entry in the XML that the cast test writes, since LoadCast is asked for
// the cast by this name.
constexpr const char* kChipsCast = "Props/BaeumeFaellenMiniGame/ParticleSystem";

// The sample data behind "[PP]" and "[CP]", the device in a scene, and loaded chips; the generator is put
// back to its default seed afterwards.
class WoodChipParticleSystemTest : public CharacterFixture
{
protected:
    // The chips are loaded and a scene is open before each test body runs, because Direct3D 9
    // accepts draw calls only between BeginScene and EndScene.
    WoodChipParticleSystemTest()
    {
        FileSystem::GetInstance()->AddShortcut("[CP]", "[PP]/Common");
        m_chips.Load();
        Device().BeginScene();
    }
    // Undoes the constructor and whatever a test left switched on, so the next test starts from
    // the same state. m_chips itself is destroyed after this body, as members are, and before the
    // base fixture.
    ~WoodChipParticleSystemTest() override
    {
        Direct3DDevice().RecordUserPrimitives(false);
        Device().EndScene();
        ImmediatePrimitive::Shutdown();
        FileSystem::GetInstance()->RemoveShortcut("[CP]");
        g_randomGenerator->SetSeed(1);
    }

    // An emission after the budget has grown from 0 by the seconds, on the seed.
    void EmitAfter(std::uint32_t seed, float seconds)
    {
        // The budget is the time Update has added and Emit has not yet spent, so clearing it makes
        // the seconds the exact amount to spend. The seed is set after Update, right before Emit,
        // so that the first number drawn belongs to the first chip. The 20 is no chip count: how
        // many appear depends on the budget.
        m_chips.SetSpawnBudget(0.0f);
        m_chips.Update(seconds);
        g_randomGenerator->SetSeed(seed);
        m_chips.Emit(20);
    }

    // Recording is on just for this one Render, and the draws are kept in a local vector before it
    // is switched off again.
    std::vector<D3D9UserPrimitiveDraw> RenderedStrips()
    {
        Direct3DDevice().RecordUserPrimitives(true);
        m_chips.Render();
        std::vector<D3D9UserPrimitiveDraw> draws = Direct3DDevice().GetUserPrimitiveDraws();
        Direct3DDevice().RecordUserPrimitives(false);
        return draws;
    }

    // A recorded draw holds its vertices as raw bytes. They are copied into typed vertices instead
    // of being cast in place, which avoids alignment and aliasing trouble.
    static std::vector<TexturedVertex> VerticesOf(const D3D9UserPrimitiveDraw& draw)
    {
        std::vector<TexturedVertex> vertices(draw.vertices.size() / sizeof(TexturedVertex));
        std::memcpy(vertices.data(), draw.vertices.data(), vertices.size() * sizeof(TexturedVertex));
        return vertices;
    }

    // Allocations from other heaps do not show in this number.
    static std::size_t DefaultHeapBytesInUse()
    {
        HeapStatistics statistics{};
        Memory::GetHeapStatistics(Memory::DefaultHeapId, &statistics);
        return statistics.used;
    }

    WoodChipParticleSystem m_chips;
};
} // namespace

TEST_F(WoodChipParticleSystemTest, OneSecondOfBudgetBuysTheChipsTheSeedGives)
{
    const Vector3 emitter(-90.0f, 1.0f, 0.4f);
    m_chips.SetEmitterPosition(emitter);
    struct Case
    {
        // A chip costs a random number times 2 / 5 of a second, 0.2 s on average, so one second
        // buys about five. The last one may overspend, which pushes the count up a little. The
        // counts hang on the order and number of random draws in Emit, so an added or moved draw
        // changes them.
        std::uint32_t seed;
        std::int32_t chips;
    } const cases[] = {{1, 7}, {7, 6}, {42, 6}, {1234, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seed);
        EmitAfter(c.seed, 1.0f);
        EXPECT_EQ(m_chips.CountLiving(), c.chips);
        // Each emission starts again at slot 0, although the previous seed left its chips in the
        // ring. The next free slot is therefore the count itself.
        EXPECT_EQ(m_chips.GetNextParticle(), c.chips);
        // Spending goes on while the budget is above zero, so what is left is zero or a small debt
        // that later updates must pay off first.
        EXPECT_LE(m_chips.GetSpawnBudget(), 0.0f);
        for (std::int32_t slot = 0; slot < c.chips; ++slot)
        {
            const WoodChipParticleSystem::Particle& chip = m_chips.GetParticle(slot);
            // A chip starts at the emitter plus its direction, so the subtraction gives the
            // direction back, apart from rounding. Hence the tolerances below.
            const Vector3 direction = chip.position - emitter;
            EXPECT_EQ(chip.age, 0.0f);
            // The start velocity is the direction times the default speed scaling of 30: an offset
            // of 0.5 gives 15 units per second.
            EXPECT_NEAR(chip.velocity.x, direction.x * 30.0f, 1e-3f);
            EXPECT_NEAR(chip.velocity.y, direction.y * 30.0f, 1e-3f);
            EXPECT_NEAR(chip.velocity.z, direction.z * 30.0f, 1e-3f);
            for (int axis = 0; axis < 3; ++axis)
            {
                EXPECT_LE(std::fabs(direction[axis]), 0.5f + 1e-5f);
                EXPECT_GE(chip.size[axis], 0.0f);
                EXPECT_LT(chip.size[axis], m_chips.size);
            }
            // The lifetime is the maximum age plus a random part below one second. Despite its
            // name, the maximum age is thus the shortest life a chip can have: 1 s to just under 2
            // s by default.
            EXPECT_GE(chip.lifetime, m_chips.maxAge);
            EXPECT_LT(chip.lifetime, m_chips.maxAge + 1.0f);
        }
    }
}

TEST_F(WoodChipParticleSystemTest, AnEmissionWithoutBudgetKillsTheChipsAndDrawsNothing)
{
    // Living chips are needed first, or the count of zero below would prove nothing.
    EmitAfter(3, 1.0f);
    ASSERT_GT(m_chips.CountLiving(), 0);
    // Exactly zero counts as no budget, just as a debt does.
    for (const float budget : {0.0f, -0.25f})
    {
        m_chips.SetSpawnBudget(budget);
        g_randomGenerator->SetSeed(99);
        m_chips.Emit(40);
        EXPECT_EQ(m_chips.CountLiving(), 0);
        EXPECT_EQ(m_chips.GetSpawnBudget(), budget);
        // Emit must leave the generator untouched. The next number after it has to be the very
        // first one of seed 99, and a single draw inside Emit would shift the sequence.
        const float next = g_randomGenerator->GetFloat();
        g_randomGenerator->SetSeed(99);
        EXPECT_EQ(next, g_randomGenerator->GetFloat()) << "no number was drawn";
    }
}

TEST_F(WoodChipParticleSystemTest, ChipsFlyFallAndDieAfterTheirLifetime)
{
    EmitAfter(5, 1.0f);
    // A copy, because Update changes the slot in place and the old values are compared below.
    const WoodChipParticleSystem::Particle before = m_chips.GetParticle(0);
    const float budget = m_chips.GetSpawnBudget();
    const float dt = 0.25f;
    m_chips.Update(dt);
    const WoodChipParticleSystem::Particle& chip = m_chips.GetParticle(0);
    EXPECT_FLOAT_EQ(m_chips.GetSpawnBudget(), budget + dt);
    EXPECT_FLOAT_EQ(chip.age, dt);
    // The position moves by the old velocity, and the fall is taken off afterwards. Swapping the
    // two steps would lower the chip by another 15 * 0.25 * 0.25, about 0.94 units.
    EXPECT_FLOAT_EQ(chip.position.x, before.position.x + before.velocity.x * dt);
    EXPECT_FLOAT_EQ(chip.position.y, before.position.y + before.velocity.y * dt);
    // The default dampening of 0.5 takes 15 units per second off the vertical speed.
    EXPECT_FLOAT_EQ(chip.velocity.y, before.velocity.y - 15.0f * dt);
    EXPECT_FLOAT_EQ(chip.velocity.x, before.velocity.x);

    // Each chip lives between "Max age" and "Max age" + 1 s.
    float time = dt;
    // The bound of 3 s ends the loop even if the chip never dies; the longest lifetime is below 2
    // s.
    while (m_chips.GetParticle(0).age >= 0.0f && time < 3.0f)
    {
        m_chips.Update(dt);
        time += dt;
    }
    EXPECT_EQ(m_chips.GetParticle(0).age, -1.0f);
    // A chip dies in the first update that takes its age past its lifetime, so at most one step
    // late. With a lifetime of 1.1 and steps of 0.25 it still lives at 1.0 and is dead at 1.25.
    EXPECT_GT(time, before.lifetime);
    EXPECT_LE(time, before.lifetime + dt);
    // Two more seconds exceed the longest possible lifetime, so the other chips must be gone too.
    m_chips.Update(2.0f);
    EXPECT_EQ(m_chips.CountLiving(), 0);
}

TEST_F(WoodChipParticleSystemTest, MoreThanSixtyFourSpawnsOverwriteTheEarliestOfTheSameEmission)
{
    const Vector3 emitter(1.0f, 2.0f, 3.0f);
    m_chips.SetEmitterPosition(emitter);
    // Twenty seconds at about 0.2 s a chip buy around a hundred, well past the 64 slots but below
    // the 129th chip, which would overwrite slot 0 a second time.
    EmitAfter(11, 20.0f);
    EXPECT_EQ(m_chips.CountLiving(), WoodChipParticleSystem::PARTICLE_COUNT);
    // Each spawn draws eight numbers: three for the direction, three for the size, the lifetime and its
    // cost. The chip spawned 65th went to slot 0.
    g_randomGenerator->SetSeed(11);
    // The emission is replayed by hand from the same seed. The draws must follow the order used by
    // Emit, since each one shifts the numbers after it.
    std::int32_t spawned = 0;
    float budget = 20.0f;
    Vector3 sixtyFifth;
    while (budget > 0.0f)
    {
        Vector3 direction;
        for (int axis = 0; axis < 3; ++axis)
            direction[axis] = 0.5f - g_randomGenerator->GetFloat();
        // The three sizes and the lifetime are drawn and dropped, to bring the generator to the
        // chip's cost.
        for (int draw = 0; draw < 4; ++draw)
            g_randomGenerator->GetFloat();
        budget -= g_randomGenerator->GetFloat() * (2.0f / 5.0f);
        // The counter is raised after this check, so a value of 64 means the 65th chip.
        if (spawned == WoodChipParticleSystem::PARTICLE_COUNT)
            sixtyFifth = emitter + direction;
        ++spawned;
    }
    // Without a 65th chip the expected position would never have been set.
    ASSERT_GT(spawned, WoodChipParticleSystem::PARTICLE_COUNT);
    // The ring index wraps: 100 spawned chips, for example, would leave it at 100 - 64 = 36.
    EXPECT_EQ(m_chips.GetNextParticle(), spawned % WoodChipParticleSystem::PARTICLE_COUNT);
    EXPECT_EQ(m_chips.GetParticle(0).position, sixtyFifth);
}

TEST_F(WoodChipParticleSystemTest, ResetKillsTheChipsAndKeepsSizesLifetimesAndBudget)
{
    // A chip costs less than 0.4 s, so one second buys at least three and slot 1 is surely filled.
    // Half a second later it is still alive, as the shortest lifetime is 1 s.
    EmitAfter(8, 1.0f);
    m_chips.Update(0.5f);
    const WoodChipParticleSystem::Particle before = m_chips.GetParticle(1);
    const float budget = m_chips.GetSpawnBudget();
    m_chips.Reset();
    EXPECT_EQ(m_chips.CountLiving(), 0);
    EXPECT_EQ(m_chips.GetNextParticle(), 0);
    EXPECT_EQ(m_chips.GetSpawnBudget(), budget);
    const WoodChipParticleSystem::Particle& after = m_chips.GetParticle(1);
    // An age of -1 marks a dead slot. Size and lifetime may stay behind, because the next spawn in
    // that slot draws them anew.
    EXPECT_EQ(after.age, -1.0f);
    EXPECT_EQ(after.position, Vector3());
    EXPECT_EQ(after.velocity, Vector3());
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.lifetime, before.lifetime);
}

TEST_F(WoodChipParticleSystemTest, ASpawnRateThatIsNoPositiveNumberEmitsNothingWithOneLine)
{
    // A chip's cost is divided by the rate. An infinite rate would make chips free and a negative
    // one would add to the budget, so spending would never reach an end. NaN fails every ordered
    // comparison, so a plain test for zero or less would let it through.
    for (const float rate : {0.0f, -5.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE(rate);
        // A new system for each rate, because the line is expected once per system, not once per
        // emission.
        WoodChipParticleSystem chips;
        chips.Load();
        chips.spawnRate = rate;
        chips.Update(1.0f);
        // Capturing starts after Load and Update, so the count covers the two emissions alone.
        CapturedLog log;
        chips.Emit(20);
        chips.Emit(40);
        EXPECT_EQ(chips.CountLiving(), 0);
        // The refused emissions spend nothing: the one second that Update added is still there.
        EXPECT_EQ(chips.GetSpawnBudget(), 1.0f);
        EXPECT_EQ(log.Messages().size(), 1u);
    }
}

TEST_F(WoodChipParticleSystemTest, EachSlotDrawsOneStripOfItsCornersInRingOrder)
{
    const Vector3 emitter(0.0f, 1.0f, 0.0f);
    m_chips.SetEmitterPosition(emitter);
    EmitAfter(21, 1.0f);
    const std::int32_t living = m_chips.CountLiving();
    ASSERT_GT(living, 0);
    const std::vector<D3D9UserPrimitiveDraw> draws = RenderedStrips();
    // The number of draws does not depend on how many chips live: each slot gives one strip, dead
    // ones included.
    ASSERT_EQ(draws.size(), static_cast<std::size_t>(WoodChipParticleSystem::PARTICLE_COUNT));
    // The corners and texture coordinates of the strip, as the tetrahedron's four faces need them.
    const Vector3 corners[4] = {{0.0f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.0f, 0.5f, 0.0f}};
    // Six strip vertices make four triangles, one for each face: corners 0 2 1, then 2 1 3, 1 3 0
    // and 3 0 2. Corners 0 and 2 come twice with different texture coordinates, so the strip
    // cannot be shortened to four shared vertices.
    struct StripVertex
    {
        int corner;
        float u;
        float v;
    } const strip[6] = {{0, 1.0f, 0.5f}, {2, 0.0f, 0.0f}, {1, 0.0f, 1.0f}, {3, 1.0f, 0.5f}, {0, 0.0f, 0.0f}, {2, 0.0f, 1.0f}};
    for (std::int32_t slot = 0; slot < WoodChipParticleSystem::PARTICLE_COUNT; ++slot)
    {
        SCOPED_TRACE(slot);
        const D3D9UserPrimitiveDraw& draw = draws[static_cast<std::size_t>(slot)];
        EXPECT_EQ(draw.type, D3DPT_TRIANGLESTRIP);
        EXPECT_EQ(draw.primitiveCount, 4u);
        EXPECT_EQ(draw.stride, sizeof(TexturedVertex));
        const std::vector<TexturedVertex> vertices = VerticesOf(draw);
        ASSERT_EQ(vertices.size(), 6u);
        const WoodChipParticleSystem::Particle& chip = m_chips.GetParticle(slot);
        for (int index = 0; index < 6; ++index)
        {
            const TexturedVertex& vertex = vertices[static_cast<std::size_t>(index)];
            EXPECT_EQ(vertex.colour, 0xFFFFFFFFu);
            // The emission filled the slots from 0 without a gap and nothing has aged since, so
            // all slots from this index on are dead.
            if (slot >= living)
            {
                // Six identical vertices make triangles without area, which put no pixel on the
                // screen.
                EXPECT_EQ(std::memcmp(&vertex, &vertices[0], sizeof(TexturedVertex)), 0) << "a dead chip draws nothing";
                continue;
            }
            // The size scales each axis by itself, and the chip is not rotated. With a size of
            // (0.4, 0.2, 0.1) the top corner lies 0.5 * 0.2 = 0.1 above the chip's position.
            const Vector3 expected = chip.position + corners[strip[index].corner] * chip.size;
            EXPECT_EQ(Vector3(vertex.x, vertex.y, vertex.z), expected) << index;
            EXPECT_EQ(vertex.u, strip[index].u) << index;
            EXPECT_EQ(vertex.v, strip[index].v) << index;
        }
    }
}

TEST_F(WoodChipParticleSystemTest, TheTunablesAndTheirCastFile)
{
    RecordingSerializer recording;
    m_chips.Serialize(recording);
    const std::vector<std::string> expected = {
        "hint Tooltip=The spawn rate of the particles",
        "F32 Spawn rate=5.000000",
        "hint Tooltip=The speed dampening of currently flying particles - moves particle to floor",
        "F32 Speed dampening=0.500000",
        "hint Tooltip=Maximum time in seconds that a particle is rendered",
        "F32 Max age=1.000000",
        "hint Tooltip=Average particle size",
        "F32 Size=0.500000",
        "hint Tooltip=Scaling factor that influences speed and dampening calculations",
        "F32 Speed Scaling=30.000000",
    };
    EXPECT_EQ(recording.Declarations(), expected);

    // The game's cast: the system is its member, and the cast's file fills it.
    TemporaryFolder folder;
    // Each value differs from its default, so a field that is not read from the file shows up in
    // the checks below.
    folder.WriteFile("ParticleSystem.xml",
                     "<Root><Section id=\"Cast\"><Section id=\"CastManager\"><Section id=\"Cast_0\">"
                     "<T id=\"Name\" val=\"Props/BaeumeFaellenMiniGame/ParticleSystem\"/><I id=\"CastType\" val=\"1\"/>"
                     "<Section id=\"Cast\"><Section id=\"ParticleSystem\"><Section id=\"Member_0\">"
                     "<T id=\"Name\" val=\"Wood Chip Particle System\"/><T id=\"Type\" val=\"WoodChipParticleSystem\"/>"
                     "<I id=\"MemberType\" val=\"0\"/><Section id=\"Object\"><Float id=\"Spawn rate\" val=\"8\"/>"
                     "<Float id=\"Speed dampening\" val=\"0.25\"/><Float id=\"Max age\" val=\"2\"/><Float id=\"Size\" val=\"0.75\"/>"
                     "<Float id=\"Speed Scaling\" val=\"12\"/></Section></Section></Section></Section></Section>"
                     "</Section></Section></Root>");
    Cast* cast = m_casts.GetOrCreateCast(kChipsCast, 1);
    // The system joins the cast before loading, so that LoadCast writes into this very object.
    cast->CreateMember(&m_chips, 1);
    cast->SetFileName(String((folder / "ParticleSystem.xml").c_str()));
    cast->SetMemberType("");
    ASSERT_TRUE(m_casts.LoadCast(kChipsCast));
    EXPECT_EQ(m_chips.spawnRate, 8.0f);
    EXPECT_EQ(m_chips.speedDampening, 0.25f);
    EXPECT_EQ(m_chips.maxAge, 2.0f);
    EXPECT_EQ(m_chips.size, 0.75f);
    EXPECT_EQ(m_chips.speedScaling, 12.0f);
    // The fixture owns the system, so it is taken out before the cast is removed.
    cast->RemoveMember(&m_chips);
    m_casts.RemoveCast(cast);
}

TEST_F(WoodChipParticleSystemTest, LoadTakesItsResourcesOnceAndReleaseGivesThemBack)
{
    ASSERT_NE(m_chips.GetShader(), nullptr);
    ASSERT_NE(m_chips.GetMaterial(), nullptr);
    ASSERT_NE(m_chips.GetVertexDeclaration(), nullptr);
    ASSERT_NE(m_chips.GetTexture(), nullptr);
    EXPECT_EQ(m_chips.GetMaterial()->GetName(), String(WoodChipParticleSystem::MATERIAL_NAME));
    EXPECT_EQ(m_chips.GetMaterial()->GetTexture(0), m_chips.GetTexture());
    Shader* shader = m_chips.GetShader();
    // The test's own reference keeps the shader alive through Release, so that its count can still
    // be read afterwards.
    shader->AddReference();
    const std::int32_t held = shader->GetReferenceCount();
    m_chips.Load();
    EXPECT_EQ(shader->GetReferenceCount(), held) << "the second load gave back the first one's count";
    m_chips.Release();
    // The system held exactly one reference, even after two loads.
    EXPECT_EQ(shader->GetReferenceCount(), held - 1);
    EXPECT_EQ(m_chips.GetShader(), nullptr);
    EXPECT_EQ(m_chips.GetMaterial(), nullptr);
    EXPECT_EQ(m_chips.GetVertexDeclaration(), nullptr);
    EXPECT_EQ(m_chips.GetTexture(), nullptr);
    // Gives back the reference the test took above.
    shader->Release();
}

TEST_F(WoodChipParticleSystemTest, NothingIsAllocatedAfterLoad)
{
    // The immediate renderer's scratch memory grows at the first draw.
    m_chips.Render();
    // The call log would grow with the frames and could blur the measurement. It is switched on
    // again after the second reading.
    D3D9StandIn::GetCallLog().SetEnabled(false);
    g_randomGenerator->SetSeed(4);
    const std::size_t before = DefaultHeapBytesInUse();
    // About 16.7 s of play with an emission every 25 frames, alternating between 20 and 40, so
    // chips are born, die and have their slots reused many times.
    for (int frame = 0; frame < 1000; ++frame)
    {
        m_chips.Update(1.0f / 60.0f);
        if (frame % 25 == 0)
            m_chips.Emit(frame % 50 == 0 ? 20 : 40);
        m_chips.Render();
    }
    const std::size_t after = DefaultHeapBytesInUse();
    D3D9StandIn::GetCallLog().SetEnabled(true);
    EXPECT_EQ(after, before);
}

TEST_F(WoodChipParticleSystemTest, ARowOfTreesAndAnAxeGoThroughTheirStatesWhileChipsFly)
{
    // Ten trees 18 apart from -90, the axe at the first one, as the game sets them up.
    std::vector<std::unique_ptr<Tree>> trees;
    for (std::uint32_t index = 0; index < 10; ++index)
    {
        trees.push_back(std::make_unique<Tree>(1 + index % 2));
        trees.back()->SetName(String::Format("Tree_%u", index));
        trees.back()->SetPosition(Vector3(-90.0f + 18.0f * static_cast<float>(index), 0.0f, 20.0f));
    }
    Axe axe(true);
    axe.SetName("AxePlayer1");
    axe.SetPosition(Vector3(-91.0f, 0.0f, 19.0f));
    Tree& first = *trees.front();
    // A negative index means the bone was not found, and the matrix lookup below needs a valid
    // one.
    const std::int32_t chipBone = first.FindBoneIndex(Tree::CHIP_BONE);
    ASSERT_GE(chipBone, 0) << "the tree has the chip bone";
    std::vector<std::string> axeStates;
    std::int32_t chipsSeen = 0;
    g_randomGenerator->SetSeed(12);
    // Strokes 1 to 7 each set the tree's state to the stroke's number; the eighth fells it.
    for (std::int32_t stroke = 1; stroke <= 8; ++stroke)
    {
        const bool last = stroke == 8;
        axe.SetCurrentState(last ? "lastHit" : "hitGood");
        if (last)
            first.SetCurrentState("treeFallV2");
        else
        {
            first.SetStateParameterFloat("Parameters", "treeState", static_cast<float>(stroke));
            first.SetCurrentState("treeStand");
        }
        Matrix4 bone;
        first.GetBoneMatrix(chipBone, bone);
        // The bone matrix is relative to the tree, while the emitter needs a place in the world,
        // so the tree's own transform is applied.
        m_chips.SetEmitterPosition(first.GetTransform().GetMatrix().TransformPoint(bone.GetTranslation()));
        // A new system starts with an empty budget, so the first stroke throws no chips. Each
        // later one has about 1.35 s to spend, enough for several chips, which is why the total
        // over all strokes is checked and not each stroke.
        m_chips.Emit(20);
        chipsSeen += m_chips.CountLiving();
        // Long enough for a good stroke to end and fade back, but shorter than the last hit, which
        // is why the axe ends the test still in that state.
        for (float time = 0.0f; time < 1.35f; time += 1.0f / 60.0f)
        {
            axe.Update(1.0f / 60.0f);
            for (const auto& tree : trees)
                tree->Update(1.0f / 60.0f);
            m_chips.Update(1.0f / 60.0f);
        }
        // The name is null during a transition, and a std::string must not be built from a null
        // pointer.
        const char* state = axe.GetAnimationComponent().GetStateMachine().GetCurrentState().GetName();
        axeStates.push_back(state != nullptr ? state : "(in a transition)");
    }
    EXPECT_GT(chipsSeen, 8);
    EXPECT_EQ(axeStates.front(), "ready") << "a good stroke is over after 1.07 s and a fade";
    EXPECT_EQ(axeStates.back(), "lastHit");
    EXPECT_STREQ(first.GetAnimationComponent().GetStateMachine().GetCurrentState().GetName(), "treeFallV2");

    // The frame's drawing: the trees and the axe go through the render queue, the chips as strips.
    ClearCalls();
    for (const auto& tree : trees)
        tree->Render();
    axe.Render();
    EXPECT_GE(ExecutedDraws(), 1u);
    // Cleared again so that the count below holds the chips' draws and none from the trees or the
    // axe.
    ClearCalls();
    m_chips.Render();
    EXPECT_EQ(Calls("IDirect3DDevice9::DrawPrimitiveUP").size(), static_cast<std::size_t>(WoodChipParticleSystem::PARTICLE_COUNT));
}
