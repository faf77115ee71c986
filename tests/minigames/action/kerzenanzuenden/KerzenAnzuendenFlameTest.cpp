// The candle game's flame: the rest shape, the flicker, the bend and blow-out of first-person motion,
// the kick, the strips drawn and the hit test of the trimmed strip; and a candle's model drawn at its
// place.
#include "minigames/action/kerzenanzuenden/Flame.h"

#include "foundation/math/Matrix4.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/MatrixStack.h"
#include "scene/renderables/PropList.h"
#include "tests/render/immediate/ImmediateDrawFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// A device in a scene; the first-person flag is put back afterwards.
class KerzenFlameTest : public ImmediateDrawFixture
{
protected:
    // The flag is static and would carry over into the next test. Resetting it in the destructor
    // also covers tests that stop early at a failed ASSERT.
    ~KerzenFlameTest() override { Flame::firstPersonMode = false; }

    // Recording is on only around Render, so draws made elsewhere stay out. The draws are copied
    // before recording is switched off.
    std::vector<D3D9UserPrimitiveDraw> Rendered(Flame& flame)
    {
        Direct3DDevice().RecordUserPrimitives(true);
        flame.Render();
        std::vector<D3D9UserPrimitiveDraw> draws = Direct3DDevice().GetUserPrimitiveDraws();
        Direct3DDevice().RecordUserPrimitives(false);
        return draws;
    }

    // The recorded vertices are raw data, so the count comes from the size and the contents are
    // copied into typed vertices. This holds only for draws that use the TexturedVertex layout.
    static std::vector<TexturedVertex> KerzenVertices(const D3D9UserPrimitiveDraw& draw)
    {
        std::vector<TexturedVertex> vertices(draw.vertices.size() / sizeof(TexturedVertex));
        std::memcpy(vertices.data(), draw.vertices.data(), vertices.size() * sizeof(TexturedVertex));
        return vertices;
    }

    // One frame of sideways motion by dx in dt, the way the game moves a match flame.
    static void MoveBy(Flame& flame, float dx, float dt)
    {
        // The old position must be stored before the move, since Update takes the speed from the
        // difference: dx 1.4 in dt 0.1 is a speed of 14.
        flame.previousPosition = flame.position;
        flame.position.x += dx;
        flame.Update(dt);
    }

    // A lit first-person flame away from the origin (a previous position of (0, 0, 0) means none).
    static void LightForMotion(Flame& flame)
    {
        Flame::firstPersonMode = true;
        flame.visible = true;
        flame.position = Vector3(0.0f, 1.0f, 0.0f);
        flame.maxVelocity = 13.0f;
    }
};
} // namespace

TEST_F(KerzenFlameTest, RestsInSixRowsAndAHiddenFlameNeitherAgesNorChanges)
{
    Flame flame(3.0f);
    const auto& base = flame.GetBaseVertices();
    // Vertices come in pairs, the even index at x -0.5 and the odd one at 0.5, and the integer
    // division gives the row. Index 7 lies in row 3, at y 0.5 - 0.6 = -0.1.
    for (std::int32_t index = 0; index < Flame::VERTEX_COUNT; ++index)
    {
        EXPECT_FLOAT_EQ(base[index].x, index % 2 == 0 ? -0.5f : 0.5f) << index;
        EXPECT_FLOAT_EQ(base[index].y, 0.5f - 0.2f * static_cast<float>(index / 2)) << index;
    }
    flame.Update(0.5f);
    EXPECT_EQ(flame.GetTime(), 0.0f);
    EXPECT_EQ(flame.GetVertices(), base);
    EXPECT_TRUE(Rendered(flame).empty());
}

TEST_F(KerzenFlameTest, RowsAboveTheFootFlickerByTheCosineOfTheirIndex)
{
    Flame flame(1.0f);
    flame.visible = true;
    flame.radius = 0.1f;
    flame.speed = 3.0f;
    // Two unequal steps show that the time adds up. The expected wave below uses the sum of 0.75
    // s, not the last step.
    flame.Update(0.5f);
    flame.Update(0.25f);
    EXPECT_FLOAT_EQ(flame.GetTime(), 0.75f);
    const auto& vertices = flame.GetVertices();
    const auto& base = flame.GetBaseVertices();
    // Row 0, at y 0.5, is the foot and does not flicker. Drawing turns y over, so this row ends up
    // lowest on screen.
    EXPECT_EQ(vertices[0], base[0]);
    EXPECT_EQ(vertices[1], base[1]);
    for (std::int32_t index = 2; index < Flame::VERTEX_COUNT; ++index)
    {
        const float i = static_cast<float>(index);
        // For index 3 the base x is 0.5 and the angle is 0.5 * 3 * 0.5 * (2.25 + 0.03) = 1.71. Its
        // cosine is about -0.139, so x becomes about 0.486.
        const float expected = base[index].x + 0.1f * std::cos(0.5f * i * base[index].x * (3.0f * 0.75f + 0.01f * i));
        EXPECT_NEAR(vertices[index].x, expected, 1e-6f) << index;
        EXPECT_EQ(vertices[index].y, base[index].y) << index;
    }
}

TEST_F(KerzenFlameTest, TwoConsecutiveFastFramesBlowTheFlameOutUnlessAKickStillBlows)
{
    // The two lists run in step: blownAfter holds the flag expected after the move of the same
    // index.
    struct Case
    {
        const char* name;
        bool kickFirst;
        std::vector<float> moves;
        std::vector<bool> blownAfter;
    };
    // Max velocity 13 at dt 0.1: a move of 1.4 is fast, 1.0 is not.
    for (const Case& c : {
             Case{"one fast frame", false, {1.4f}, {false}},
             Case{"two fast frames", false, {1.4f, -2.0f}, {false, true}},
             Case{"a slow frame between", false, {1.4f, 1.0f, 1.4f}, {false, false, false}},
             Case{"three fast frames", false, {1.4f, 1.5f, 1.5f}, {false, true, true}},
             Case{"a kick still blowing", true, {1.4f, 1.4f}, {false, false}},
         })
    {
        SCOPED_TRACE(c.name);
        Flame flame(3.0f);
        LightForMotion(flame);
        // The kick comes after LightForMotion because it works only in first person. Its blow
        // timer of 0.25 s still has 0.05 s left after two frames of 0.1 s, so it covers both fast
        // frames.
        if (c.kickFirst)
            flame.Kick(30.0f);
        for (std::size_t frame = 0; frame < c.moves.size(); ++frame)
        {
            MoveBy(flame, c.moves[frame], 0.1f);
            EXPECT_EQ(flame.blownOut, c.blownAfter[frame]) << frame;
        }
    }
}

TEST_F(KerzenFlameTest, BendsAgainstTheMotionWithinARowSpacingAndShortensToAQuarterAtMost)
{
    Flame flame(1.0f);
    LightForMotion(flame);
    // A radius of 0 removes the flicker, so only the bend is measured. The huge maximum keeps the
    // speed of 5 / 0.1 = 50 from counting as fast.
    flame.radius = 0.0f;
    flame.maxVelocity = 1.0e6f;
    flame.dampening = 1.0f;
    MoveBy(flame, 5.0f, 0.1f);
    const auto& vertices = flame.GetVertices();
    const auto& base = flame.GetBaseVertices();
    // Starts at the second row because each row's height is compared with the row before it.
    // Moving towards +x shifts both vertices of a row towards -x, by one row spacing and no more.
    for (std::int32_t index = 2; index < Flame::VERTEX_COUNT; index += 2)
    {
        EXPECT_FLOAT_EQ(vertices[index].x - base[index].x, -Flame::ROW_SPACING) << index;
        EXPECT_FLOAT_EQ(vertices[index + 1].x - base[index + 1].x, -Flame::ROW_SPACING) << index;
        EXPECT_NEAR(vertices[index - 2].y - vertices[index].y, Flame::ROW_SPACING / 4.0f, 1e-6f) << index;
    }
    EXPECT_FALSE(flame.blownOut);

    // At or below the minimum velocity only the flicker shapes it.
    Flame calm(1.0f);
    LightForMotion(calm);
    calm.radius = 0.0f;
    calm.minVelocity = 2.0f;
    // The speed is 0.2 / 0.1 = 2, exactly the minimum, so this checks the boundary itself.
    MoveBy(calm, 0.2f, 0.1f);
    EXPECT_EQ(calm.GetVertices(), calm.GetBaseVertices());
}

TEST_F(KerzenFlameTest, AFrameWithoutTimeLeavesTheFlameFinite)
{
    Flame flame(3.0f);
    LightForMotion(flame);
    // With dt 0 a plain division of distance by time would be infinite. The frame must neither
    // reach the vertices with such a value nor count as a fast one.
    MoveBy(flame, 1.0f, 0.0f);
    for (const Vector3& vertex : flame.GetVertices())
        EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y)) << vertex.x << " " << vertex.y;
    EXPECT_FALSE(flame.blownOut);
    EXPECT_EQ(flame.fastFrames, 0);
}

TEST_F(KerzenFlameTest, KicksOnlyInFirstPersonAndTheFlareDecays)
{
    Flame flame(3.0f);
    flame.visible = true;
    // Outside first person the kick is ignored, and the values stay at their rest state of 1, 0
    // and 0.
    flame.Kick(30.0f);
    EXPECT_EQ(flame.amplitudeScale, 1.0f);
    EXPECT_EQ(flame.speedBoost, 0.0f);
    EXPECT_EQ(flame.blowTimer, 0.0f);

    Flame::firstPersonMode = true;
    flame.Kick(30.0f);
    EXPECT_EQ(flame.amplitudeScale, 4.0f);
    EXPECT_EQ(flame.speedBoost, 40.0f);
    EXPECT_EQ(flame.blowTimer, 0.25f);
    // In 0.1 s the amplitude loses 2, the speed boost loses 5, and the timer loses the elapsed
    // time itself.
    flame.Update(0.1f);
    EXPECT_FLOAT_EQ(flame.amplitudeScale, 2.0f);
    EXPECT_FLOAT_EQ(flame.speedBoost, 35.0f);
    EXPECT_FLOAT_EQ(flame.blowTimer, 0.15f);

    // Three different non-zero values show which parts the reset touches: x goes to 0, while y and
    // z stay.
    flame.previousPosition = Vector3(7.0f, 1.0f, 2.0f);
    flame.ResetMotion();
    EXPECT_EQ(flame.amplitudeScale, 1.0f);
    EXPECT_EQ(flame.speedBoost, 0.0f);
    EXPECT_EQ(flame.blowTimer, 0.0f);
    EXPECT_EQ(flame.previousPosition, Vector3(0.0f, 1.0f, 2.0f));
}

TEST_F(KerzenFlameTest, DrawsAdditiveStripsOneInFirstPersonFourCrossedOtherwise)
{
    Flame flame(2.0f);
    flame.visible = true;
    flame.position = Vector3(1.0f, 2.0f, 3.0f);
    flame.offset = Vector3(0.0f, 1.0f, 0.0f);

    std::vector<D3D9UserPrimitiveDraw> draws = Rendered(flame);
    ASSERT_EQ(draws.size(), 4u);
    for (const D3D9UserPrimitiveDraw& draw : draws)
    {
        EXPECT_EQ(draw.type, D3DPT_TRIANGLESTRIP);
        // A strip of 12 vertices, two for each of the six rows, makes 12 - 2 = 10 triangles.
        EXPECT_EQ(draw.primitiveCount, 10u);
        EXPECT_EQ(draw.renderStates.at(D3DRS_ALPHABLENDENABLE), 1u);
        EXPECT_EQ(draw.renderStates.at(D3DRS_SRCBLEND), static_cast<std::uint32_t>(D3DBLEND_SRCALPHA));
        // With a destination factor of one, the strips add to what is already drawn. Depth writing
        // is off, so the crossed strips do not hide each other.
        EXPECT_EQ(draw.renderStates.at(D3DRS_DESTBLEND), static_cast<std::uint32_t>(D3DBLEND_ONE));
        EXPECT_EQ(draw.renderStates.at(D3DRS_ZWRITEENABLE), 0u);
    }
    const std::vector<TexturedVertex> front = KerzenVertices(draws[0]);
    const std::vector<TexturedVertex> back = KerzenVertices(draws[1]);
    const std::vector<TexturedVertex> side = KerzenVertices(draws[2]);
    ASSERT_EQ(front.size(), 12u);
    // Vertex 3: (0.5, 0.3) of the rest shape.
    EXPECT_FLOAT_EQ(front[3].x, 2.0f);
    EXPECT_FLOAT_EQ(front[3].y, 2.4f);
    EXPECT_FLOAT_EQ(front[3].z, 3.0f);
    EXPECT_EQ(front[3].colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(front[3].u, 1.0f);
    EXPECT_FLOAT_EQ(front[3].v, 0.8f);
    // The second strip is turned half round, so x is 1 - 1 = 0. The third is turned a quarter: x
    // stays at the centre and the width runs along z, 3 - 1 = 2.
    EXPECT_FLOAT_EQ(back[3].x, 0.0f);
    EXPECT_NEAR(side[3].x, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(side[3].z, 2.0f);

    Flame::firstPersonMode = true;
    EXPECT_EQ(Rendered(flame).size(), 1u);
}

TEST_F(KerzenFlameTest, HitTestsTheTrimmedStripAsBuilt)
{
    Flame flame(3.0f);
    // Scaled by the size of 3, this cuts 0.9 from each side and 0.6 in height. The left column
    // moves from -0.5 to 0.4 and the right one from 0.5 to -0.4, which is why they cross.
    flame.borderCut = Vector2(0.3f, 0.2f);
    flame.position = Vector3(10.0f, 0.0f, 0.0f);
    flame.offset = Vector3(1.0f, 0.0f, 0.0f);
    struct Case
    {
        float x;
        float y;
        bool hit;
    };
    // The strip spans x -0.5..0.5 and y -0.5..0.5 unscaled; the cut of 0.9 per side crosses the columns
    // over to -0.4..0.4, and the first and last triangles reach 0.6 beyond their rows.
    for (const Case& c : {
             Case{0.0f, 0.0f, true}, Case{0.35f, 0.2f, true}, Case{0.45f, 0.0f, false}, Case{-0.45f, 0.0f, false},
             Case{0.35f, 0.8f, true}, Case{-0.35f, 0.8f, false}, Case{-0.35f, -0.8f, true}, Case{0.35f, -0.8f, false},
             Case{0.0f, 1.2f, false}, Case{-11.0f, 0.0f, false},
         })
    {
        // The flame's centre is at x 10 + 1 = 11, so the cases are relative to it. The case with x
        // -11 sends the ray through world x 0, which misses because position and offset both
        // count.
        const Ray3 ray(Vector3(11.0f + c.x, c.y, 5.0f), Vector3(0.0f, 0.0f, -1.0f));
        EXPECT_EQ(flame.HitTest(ray), c.hit) << c.x << ", " << c.y;
        // The flame keeps the result of the latest test, and a miss overwrites an earlier hit.
        EXPECT_EQ(flame.hit, c.hit);
    }
}

TEST_F(KerzenFlameTest, RebuildingAfterASizeChangeKeepsOneSetOfResources)
{
    Flame flame(3.0f);
    ShaderMaterial* first = flame.GetMaterial();
    ASSERT_NE(first, nullptr);
    flame.size = 5.0f;
    // Building again on a flame that is already built must leave it with a material and its
    // vertices back in the rest shape.
    flame.BuildGeometry();
    EXPECT_NE(flame.GetMaterial(), nullptr);
    EXPECT_EQ(flame.GetVertices(), flame.GetBaseVertices());
}

TEST_F(KerzenFlameTest, ACandleDrawsItsModelAtItsPlaceAndPopsTheWorldStack)
{
    MatrixStack& matrices = *MatrixStack::GetInstance();
    // A world matrix far from the candle's place makes it visible whether Draw restores what was
    // there before.
    matrices.PushWorld(Matrix4::Translation(Vector3(100.0f, 0.0f, 0.0f)));
    PropList meshes;
    Candle candle(meshes, 1.5f);
    candle.position = Vector3(1.0f, 2.0f, 3.0f);
    const std::uint32_t before = matrices.GetChangeCount();
    candle.Draw();
    // Two changes are one push and one pop.
    EXPECT_EQ(matrices.GetChangeCount(), before + 2);
    EXPECT_EQ(matrices.GetWorld().GetTranslation(), Vector3(100.0f, 0.0f, 0.0f));
    // Balances the test's own push, because the stack is a single instance shared with other code.
    matrices.PopWorld();
}
