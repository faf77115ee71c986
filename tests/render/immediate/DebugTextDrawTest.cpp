/*
 * Checks debug text and the frame rate display by the Direct3D calls they cause. The fixture
 * starts immediate drawing inside a scene and clears the call log, so a test sees just the calls
 * of its own draws. Calls picks logged calls by how they begin, and the expected strings hold the
 * raw Direct3D numbers.
 */
#include "render/immediate/DebugFont.h"
#include "render/immediate/DebugGlyphList.h"
#include "render/immediate/FrameRateCounter.h"
#include "render/shaders/TimeInfo.h"
#include "tests/render/immediate/ImmediateDrawFixture.h"

#include <gmock/gmock.h>

#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DebugTextDrawTest : public ImmediateDrawFixture
{
protected:
    // The text also matches DrawPrimitiveUP, so draws from user memory are listed along with those
    // from vertex buffers, in call order.
    std::vector<std::string> Draws() { return Calls("IDirect3DDevice9::DrawPrimitive"); }
    std::vector<std::string> NewBuffers() { return Calls("IDirect3DDevice9::CreateVertexBuffer"); }
};

TEST_F(DebugTextDrawTest, TextDrawsItsGlyphsFromTheFontTextureWithoutCulling)
{
    // Two lines of 16 pixels at scale 2 give the height 64. Two glyphs of two triangles each give
    // the 4 triangles of the list below.
    EXPECT_FLOAT_EQ(DrawDebugText("A\nB", 10.0f, 20.0f, Color32(0xFF0000FFu), 2.0f), 64.0f);
    EXPECT_THAT(Draws(), ElementsAre("IDirect3DDevice9::DrawPrimitive(4, 0, 4)"));
    // State 22 is the cull mode and 1 means no culling.
    EXPECT_THAT(Calls("IDirect3DDevice9::SetRenderState(22,"), ElementsAre("IDirect3DDevice9::SetRenderState(22, 1)"));
    EXPECT_THAT(Calls("IDirect3DDevice9::SetStreamSource"), ElementsAre("IDirect3DDevice9::SetStreamSource(0, buffer, 0, 24)"));
    EXPECT_THAT(Calls("IDirect3DDevice9::SetTexture"), ElementsAre("IDirect3DDevice9::SetTexture(0, texture)"));
    // Point filtering for magnification (5) and minification (6) at stage 0.
    EXPECT_THAT(Calls("IDirect3DDevice9::SetSamplerState(0, 5,"),
                ElementsAre("IDirect3DDevice9::SetSamplerState(0, 5, 0x00000001)"));
    EXPECT_THAT(Calls("IDirect3DDevice9::SetSamplerState(0, 6,"),
                ElementsAre("IDirect3DDevice9::SetSamplerState(0, 6, 0x00000001)"));
}

TEST_F(DebugTextDrawTest, SpacesOnlyDrawNothingButCountALine)
{
    EXPECT_FLOAT_EQ(DrawDebugText("    ", 0.0f, 0.0f, Color32(0xFFFFFFFFu), 1.0f), 16.0f);
    EXPECT_THAT(Draws(), IsEmpty());
}

TEST_F(DebugTextDrawTest, TheRingNeedsNoNewBufferForShortTextsAndGrowsForLongOnes)
{
    // Nine calls are one more than the ring has buffers, so the last one reuses the first buffer.
    // Five glyphs need 30 vertices, which fit the buffers made at start.
    for (int call = 0; call < 9; ++call)
        DrawDebugText("frame", 0.0f, 16.0f * call, Color32(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(Draws().size(), 9u);
    EXPECT_THAT(NewBuffers(), IsEmpty());

    ClearCalls();
    const std::string longText(DebugGlyphList::CAPACITY + 100, '#');
    EXPECT_FLOAT_EQ(DrawDebugText(longText.c_str(), 0.0f, 0.0f, Color32(0xFFFFFFFFu), 1.0f), 16.0f);
    EXPECT_THAT(Draws(), ElementsAre("IDirect3DDevice9::DrawPrimitive(4, 0, 2048)")) << "glyphs past 1024 are dropped";
    ASSERT_EQ(NewBuffers().size(), 1u);
    // 1024 glyphs * 6 vertices * 24 bytes = 147456 bytes; usage 8 is write-only.
    EXPECT_THAT(NewBuffers()[0], ::testing::StartsWith("IDirect3DDevice9::CreateVertexBuffer(147456, 0x00000008"));
}

TEST_F(DebugTextDrawTest, FrameRateAveragesOverThePeriodAndRestarts)
{
    FrameRateCounter counter(0.25f);
    counter.Draw();
    EXPECT_THAT(Draws(), IsEmpty()) << "nothing to show before the first average";

    int frames = 0;
    // The frame count returns to 0 when the period is complete. 0.25 s at 60 frames per second is
    // 15 frames, or 16 if the rounded sum falls just short; the limit of 20 ends the loop if the
    // counter never restarts.
    do
    {
        TimeInfo::GetInstance()->Update(0.1f, 1.0f / 60.0f);
        counter.Update();
        ++frames;
    } while (counter.GetFramesCounted() != 0 && frames < 20);
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
    EXPECT_NEAR(counter.GetAverageFrameTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_FLOAT_EQ(counter.GetLastFrameTime(), 1.0f / 60.0f);
    EXPECT_EQ(counter.GetAccumulatedTime(), 0.0f);

    counter.Draw();
    // The blended strip has to come first, since the two text draws go on top of it.
    EXPECT_THAT(Draws(), ElementsAre("IDirect3DDevice9::DrawPrimitiveUP(5, 2, vertices, 16)",
                                     ::testing::StartsWith("IDirect3DDevice9::DrawPrimitive(4, 0, "),
                                     ::testing::StartsWith("IDirect3DDevice9::DrawPrimitive(4, 0, ")));
    // Alpha blending (27) with source alpha (19 = 5) and inverse source alpha (20 = 6).
    EXPECT_THAT(Calls("IDirect3DDevice9::SetRenderState(27,"), ::testing::Contains("IDirect3DDevice9::SetRenderState(27, 1)"));
    EXPECT_THAT(Calls("IDirect3DDevice9::SetRenderState(19,"), ::testing::Contains("IDirect3DDevice9::SetRenderState(19, 5)"));
    EXPECT_THAT(Calls("IDirect3DDevice9::SetRenderState(20,"), ::testing::Contains("IDirect3DDevice9::SetRenderState(20, 6)"));
}
