#include "foundation/math/Matrix4.h"
#include "render/device/RenderStateStack.h"
#include "render/shaders/MatrixStack.h"
#include "render/immediate/ImmediateVertex.h"
#include "tests/ui/background/UiDrawFixture.h"
#include "ui/background/BackgroundAnim.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingScreenIndicator.h"

#include <gmock/gmock.h>

#include <cmath>

using ::testing::Contains;
using ::testing::ElementsAre;

namespace
{
// A screen loaded as the application loads it, on the device the frame draws with.
class LoadedScreenFixture : public UiDrawFixture
{
protected:
    // The base fixture is complete before this body runs, and the destructor body unloads the
    // screen before m_screen and the base are destroyed.
    LoadedScreenFixture() { m_screen.Load("[CP]/none.tga", "[CP]/none.png"); }
    ~LoadedScreenFixture() override { m_screen.Unload(); }

    LoadingScreen m_screen;
};

class LoadingScreenFadeTest : public LoadedScreenFixture
{
};

class LoadingScreenRenderTest : public LoadedScreenFixture
{
};
} // namespace

TEST_F(LoadingScreenFadeTest, AFadeTimeOfZeroShowsAndHidesTheLogoAtOnce)
{
    m_screen.FadeInLogo(0.0f);
    EXPECT_EQ(m_screen.GetLogoState(), LoadingScreen::SHOWN);
    EXPECT_EQ(m_screen.GetLogoAlpha(), 1.0f);
    m_screen.FadeOutLogo(0.0f);
    EXPECT_EQ(m_screen.GetLogoState(), LoadingScreen::HIDDEN);
    EXPECT_EQ(m_screen.GetLogoAlpha(), 0.0f);
}

TEST_F(LoadingScreenFadeTest, TheLogoFadesInOverItsFadeTimeAndOutAgain)
{
    m_screen.FadeInLogo(0.5f);
    // Four steps of 0.1 reach 0.4 of the 0.5 fade, so the state may not change yet; the fifth step
    // completes it. The alpha must then be exactly 1.0, although a sum of 0.1 steps is not exact
    // in binary.
    for (int update = 1; update <= 4; ++update)
    {
        m_screen.Update(0.1f);
        EXPECT_EQ(m_screen.GetLogoState(), LoadingScreen::FADING_IN) << update;
    }
    m_screen.Update(0.1f);
    EXPECT_EQ(m_screen.GetLogoState(), LoadingScreen::SHOWN);
    EXPECT_EQ(m_screen.GetLogoAlpha(), 1.0f);

    m_screen.FadeOutLogo(0.25f);
    // Half of the 0.25 fade has passed, so the alpha is 1 - 0.125 / 0.25 = 0.5.
    m_screen.Update(0.125f);
    EXPECT_EQ(m_screen.GetLogoState(), LoadingScreen::FADING_OUT);
    EXPECT_FLOAT_EQ(m_screen.GetLogoAlpha(), 0.5f);
    m_screen.Update(0.125f);
    EXPECT_EQ(m_screen.GetLogoState(), LoadingScreen::HIDDEN);
    EXPECT_EQ(m_screen.GetLogoAlpha(), 0.0f);
}

TEST_F(LoadingScreenFadeTest, TheRingStaysUntilTheLastOfNestedRequestsEnds)
{
    m_screen.ShowRing(0.25f);
    m_screen.ShowRing(0.25f);
    m_screen.Update(0.25f);
    EXPECT_EQ(m_screen.GetRingState(), LoadingScreen::SHOWN);
    // The count falls from 2 to 1, so even a full fade time later the ring is still at full alpha.
    // Only the second hide, which brings it to 0, starts the fade.
    m_screen.HideRing(0.25f);
    m_screen.Update(0.25f);
    EXPECT_EQ(m_screen.GetRingState(), LoadingScreen::SHOWN);
    EXPECT_EQ(m_screen.GetRingAlpha(), 1.0f);

    m_screen.HideRing(0.25f);
    EXPECT_EQ(m_screen.GetRingState(), LoadingScreen::FADING_OUT);
    m_screen.Update(0.25f);
    EXPECT_EQ(m_screen.GetRingState(), LoadingScreen::HIDDEN);

    // Unbalanced hides leave the count at 0: one request shows the ring again.
    m_screen.HideRing(0.25f);
    EXPECT_EQ(m_screen.GetRingRequests(), 0);
    m_screen.ShowRing(0.0f);
    EXPECT_EQ(m_screen.GetRingState(), LoadingScreen::SHOWN);
}

TEST_F(LoadingScreenFadeTest, AFadeTimeSetToZeroDuringAFadeEndsTheFade)
{
    m_screen.ShowRing(0.25f);
    m_screen.ShowRing(0.25f);
    // One request is left, so the ring is still on its way in, but its fade time is now 0: an
    // update of no length has to finish the fade.
    m_screen.HideRing(0.0f);
    m_screen.Update(0.0f);
    EXPECT_EQ(m_screen.GetRingState(), LoadingScreen::SHOWN);
    EXPECT_EQ(m_screen.GetRingAlpha(), 1.0f);

    m_screen.HideRing(0.25f);
    m_screen.FadeInLogo(0.5f);
    m_screen.FadeOutLogo(0.0f);
    m_screen.ShowRing(0.25f);
    // A negative fade time acts like 0. The count goes from 1 back to 0 and the next update hides
    // the ring without any time passing.
    m_screen.HideRing(-1.0f);
    m_screen.Update(0.0f);
    EXPECT_EQ(m_screen.GetRingState(), LoadingScreen::HIDDEN);
    EXPECT_EQ(m_screen.GetRingAlpha(), 0.0f);
    EXPECT_EQ(m_screen.GetLogoAlpha(), 0.0f);
}

TEST_F(LoadingScreenFadeTest, TheRingAngleRestartsAtExactlyZeroPastAFullTurn)
{
    // The angle advances with time even though no ring was requested. Five updates of 1.5 give
    // 7.5; the sixth would give 9.0 but restarts at 0, and the excess is dropped rather than
    // carried over.
    m_screen.Update(1.5f);
    EXPECT_FLOAT_EQ(m_screen.GetRingAngle(), 1.5f);
    for (int update = 0; update < 4; ++update)
        m_screen.Update(1.5f);
    EXPECT_FLOAT_EQ(m_screen.GetRingAngle(), 7.5f);
    m_screen.Update(1.5f);
    EXPECT_EQ(m_screen.GetRingAngle(), 0.0f);
}

TEST_F(LoadingScreenFadeTest, TheGameStateStacksLoadsFadeTheScreenInAndOut)
{
    LoadingScreenIndicator indicator(m_screen);
    // A push: the logo comes, and the load holds the ring up.
    indicator.StartShowing(0.25f);
    indicator.AddLoad(1.0f);
    // The logo was given 0.25 and the ring 1.0, so this step completes the logo and leaves the
    // ring partly faded in.
    m_screen.Update(0.25f);
    EXPECT_EQ(m_screen.GetLogoState(), LoadingScreen::SHOWN);
    EXPECT_EQ(m_screen.GetRingState(), LoadingScreen::FADING_IN);
    // The load completes: both fade out.
    indicator.RemoveLoad(1.0f);
    indicator.StartHiding(0.25f);
    EXPECT_EQ(m_screen.GetLogoState(), LoadingScreen::FADING_OUT);
    EXPECT_EQ(m_screen.GetRingState(), LoadingScreen::FADING_OUT);
    m_screen.Update(1.0f);
    EXPECT_EQ(m_screen.GetLogoState(), LoadingScreen::HIDDEN);
    EXPECT_EQ(m_screen.GetRingState(), LoadingScreen::HIDDEN);
}

TEST_F(LoadingScreenRenderTest, NothingIsBoundOrChangedWhileBothLayersAreHiddenOrTheScreenIsDisabled)
{
    m_screen.Render();
    // The whole log must be empty, not just the draws: a hidden screen may not even set a render
    // state.
    EXPECT_TRUE(D3D9StandIn::GetCallLog().GetCalls().empty());

    // The logo is fully shown here, so only Disable can keep the log empty.
    m_screen.FadeInLogo(0.0f);
    m_screen.Disable();
    m_screen.Render();
    EXPECT_TRUE(D3D9StandIn::GetCallLog().GetCalls().empty());
}

TEST_F(LoadingScreenRenderTest, TheLogoLayerDrawsTheBackgroundAndTheLogoAndTheRingItsQuad)
{
    // Taken before drawing, so the later checks prove that Render pops as many states as it
    // pushes, whatever the depth was at the start.
    const std::int32_t depth = RenderStateStack::GetDepth();
    m_screen.FadeInLogo(0.0f);
    m_screen.Render();
    // Two triangle strips of two triangles each, one quad for the background and one for the logo,
    // with 24 bytes per vertex.
    EXPECT_THAT(Draws(), ElementsAre("IDirect3DDevice9::DrawPrimitiveUP(5, 2, vertices, 24)",
                                     "IDirect3DDevice9::DrawPrimitiveUP(5, 2, vertices, 24)"));
    // In Direct3D 9 terms: depth test off, culling off, blending on, source alpha over inverse
    // source alpha. Other states may be set as well, in any order.
    EXPECT_THAT(Calls("IDirect3DDevice9::SetRenderState"),
                ::testing::IsSupersetOf({"IDirect3DDevice9::SetRenderState(7, 0)", "IDirect3DDevice9::SetRenderState(22, 1)",
                                         "IDirect3DDevice9::SetRenderState(27, 1)", "IDirect3DDevice9::SetRenderState(19, 5)",
                                         "IDirect3DDevice9::SetRenderState(20, 6)"}));
    EXPECT_EQ(RenderStateStack::GetDepth(), depth);
    EXPECT_EQ(CameraStack::GetInstance()->GetCameraCount(), 0u);

    // Half the ring's alpha, truncated: 127 in the top byte of every vertex colour.
    ClearCalls();
    m_screen.FadeOutLogo(0.0f);
    m_screen.ShowRing(1.0f);
    m_screen.Update(0.5f);
    m_screen.Render();
    ASSERT_THAT(Draws(), ElementsAre("IDirect3DDevice9::DrawPrimitiveUP(5, 2, vertices, 24)"));
    // These are the vertices of the latest immediate draw. The assertion above makes sure that it
    // was the ring's, as the logo layer is hidden.
    const auto* vertices = static_cast<const TexturedVertex*>(ImmediatePrimitive::GetVertices());
    EXPECT_EQ(vertices[0].colour, 0x7FFFFFFFu);
    EXPECT_EQ(vertices[0].x, -1.0f);
    EXPECT_EQ(vertices[0].y, -1.0f);
    EXPECT_EQ(RenderStateStack::GetDepth(), depth);
}

TEST_F(LoadingScreenRenderTest, TheRingIsPlacedInTheLowerRightCornerOfTheLayout)
{
    m_screen.ShowRing(0.0f);
    m_screen.Render();
    // The world matrix the ring was drawn with, as the shader received it (transposed, from register 0):
    // the unit quad scaled to 48 reference units each way and moved to (1120, 592), unrotated at angle 0.
    const auto registers = Direct3DDevice().GetShaderRegisters();
    const float* world = registers.vertexConstants.data();
    // The quad's corner lies at -1, so 48 is half the ring's size: the corner lands at 1120 - 48 =
    // 1072 across and 592 - 48 = 544 down, in reference units.
    EXPECT_FLOAT_EQ(world[0], ScreenLayout::ScaleX(48.0f));
    EXPECT_FLOAT_EQ(world[5], ScreenLayout::ScaleY(48.0f));
    EXPECT_EQ(world[1], 0.0f);
    EXPECT_EQ(world[4], 0.0f);
    EXPECT_FLOAT_EQ(world[12], ScreenLayout::ScaleX(1120.0f));
    EXPECT_FLOAT_EQ(world[13], ScreenLayout::ScaleY(592.0f));
    // Render has to leave the world matrix as it found it, or whatever is drawn next would be
    // moved to the ring's corner.
    EXPECT_EQ(MatrixStack::GetInstance()->GetWorld(), Matrix4::Identity);
}
