#include "platform/common/CallLog.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/Window.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/DisplaySettings.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/immediate/ImmediateDrawState.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/screen/ScreenLayout.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderManager.h"
#include "render/textures/TextureManager.h"
#include "tests/render/immediate/ImmediateDrawing.h"
#include "tests/render/screen/ScreenLayoutTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
// The picture is x, y, width, height. For 1280 x 1024 the height is 1280 * 9 / 16 = 720, and y is
// (1024 - 720) / 2 = 152. For 801 x 601, y is 75 after truncation and 74 once its lowest bit is
// cleared.
struct PictureCase
{
    std::int32_t clientWidth;
    std::int32_t clientHeight;
    Recti picture;
};

// The back buffer has the window's size, as in a window of that size.
const PictureCase kPictureCases[] = {
    {1280, 1024, {0, 152, 1280, 720}},  // letterbox: 0.703125 of the height
    {1920, 1080, {0, 0, 1920, 1080}},   // 16:9: no bars
    {2560, 1080, {320, 0, 1920, 1080}}, // about 21:9: pillarbox
    {640, 480, {0, 60, 640, 360}},
    {1366, 768, {0, 0, 1364, 768}},     // slightly wider than 16:9; the width is made even
    {801, 601, {0, 74, 800, 450}},      // 450.56 lines truncated; odd values lose their lowest bit
};
} // namespace

// ComputePicture takes the back buffer size first, then the client size. A 1920 x 1080 back buffer
// in a 1280 x 1024 client area keeps 0.703125 of its height: 759.375 lines, made even as 758.
TEST_F(ScreenLayoutTest, PictureIsTheCentredSixteenByNinePartOfTheBackBuffer)
{
    for (const PictureCase& row : kPictureCases)
    {
        const Recti picture =
            ScreenLayout::ComputePicture(row.clientWidth, row.clientHeight, row.clientWidth, row.clientHeight, true);
        EXPECT_EQ(picture, row.picture) << row.clientWidth << "x" << row.clientHeight << ": " << picture.x << ","
                                        << picture.y << " " << picture.width << "x" << picture.height;
    }
    // The client area's shape decides; the back buffer's size scales the result.
    EXPECT_EQ(ScreenLayout::ComputePicture(1920, 1080, 1280, 1024, true), Recti(0, 160, 1920, 758));
    // Without letterboxing the client size plays no part: the picture is the whole back buffer,
    // with odd sizes made even.
    EXPECT_EQ(ScreenLayout::ComputePicture(1281, 1023, 2560, 1080, false), Recti(0, 0, 1280, 1022));
}

TEST_F(ScreenLayoutTest, WindowPositionsMapToTheReferenceLayoutAcrossThePicture)
{
    for (const PictureCase& row : kPictureCases)
    {
        OpenDevice(row.clientWidth, row.clientHeight, row.clientWidth, row.clientHeight);
        ASSERT_EQ(ScreenLayout::GetPicture(), row.picture);
        const Recti picture = ScreenLayout::GetPicture();
        // The picture is centred, so its far edge lies at the client extent minus its near offset.
        EXPECT_EQ(ScreenLayout::ToLayoutX(static_cast<float>(picture.x)), 0.0f) << row.clientWidth;
        // For 2560 x 1080 the far edge is 2560 - 320 = 2240. For 1366 x 768 it is 1366, not the
        // 1364 of the rounded picture.
        EXPECT_FLOAT_EQ(ScreenLayout::ToLayoutX(static_cast<float>(row.clientWidth - picture.x)), 1280.0f) << row.clientWidth;
        EXPECT_EQ(ScreenLayout::ToLayoutY(static_cast<float>(picture.y)), 0.0f) << row.clientHeight;
        EXPECT_FLOAT_EQ(ScreenLayout::ToLayoutY(static_cast<float>(row.clientHeight - picture.y)), 720.0f) << row.clientHeight;
    }
}

TEST_F(ScreenLayoutTest, ScalesAndAspectRatioFollowTheBackBufferAndTheLetterboxSwitch)
{
    // The window size comes first and the back buffer size second, the reverse of ComputePicture.
    OpenDevice(2560, 1080, 1920, 1200);
    EXPECT_TRUE(ScreenLayout::GetLetterbox());
    // The scales use the back buffer: 640 * 1920 / 1280 = 960 and 360 * 1200 / 720 = 600.
    EXPECT_EQ(ScreenLayout::ScaleX(640.0f), 960.0f);
    EXPECT_EQ(ScreenLayout::ScaleY(360.0f), 600.0f);
    EXPECT_EQ(ScreenLayout::GetAspectRatio(), ScreenLayout::ASPECT_RATIO);

    // The aspect ratio follows the switch at once and then comes from the window, not from the
    // back buffer. The picture is brought up to date by UpdatePicture.
    ScreenLayout::SetLetterbox(false);
    EXPECT_FLOAT_EQ(ScreenLayout::GetAspectRatio(), 2560.0f / 1080.0f);
    ScreenLayout::UpdatePicture();
    EXPECT_EQ(ScreenLayout::GetPicture(), Recti(0, 0, 1920, 1200));
    // With no bars the window's 2560 pixels span the 1280 layout units, so 1280 maps to 640.
    EXPECT_EQ(ScreenLayout::ToLayoutX(1280.0f), 640.0f);
}

TEST_F(ScreenLayoutTest, MinimisedWindowKeepsTheLastPictureAndAspect)
{
    OpenDevice(1280, 1024, 1280, 1024);
    // With letterboxing on, GetAspectRatio would return the fixed ratio; switched off, it gives
    // the window's own 1280 / 1024 = 1.25, which has to be remembered.
    ScreenLayout::SetLetterbox(false);
    const float aspect = ScreenLayout::GetAspectRatio();

    OpenDevice(0, 0, 1280, 1024);
    EXPECT_EQ(ScreenLayout::GetPicture(), Recti(0, 152, 1280, 720));
    EXPECT_EQ(ScreenLayout::ToLayoutX(0.0f), 0.0f) << "no width beside the picture: no division by zero";
    // An empty client area less the offset of 152 at top and bottom leaves no positive height to
    // divide by, so the result is 0.
    EXPECT_EQ(ScreenLayout::ToLayoutY(500.0f), 0.0f);
    ScreenLayout::SetLetterbox(false);
    EXPECT_EQ(ScreenLayout::GetAspectRatio(), aspect);

    // From here on there is no device: updating the picture and drawing the bars must both return
    // without touching it.
    CloseDevice();
    ScreenLayout::SetLetterbox(true);
    ScreenLayout::UpdatePicture();
    OrthogonalCamera screenCamera(1280.0f, 1024.0f);
    ScreenLayout::DrawBars(screenCamera);
    EXPECT_EQ(ScreenLayout::GetPicture(), Recti(0, 152, 1280, 720)) << "without a device the client area is empty";
}

TEST_F(ScreenLayoutTest, BarsSqueezeTheFrameIntoThePictureFromTheGrabbedBackBuffer)
{
    OpenDevice(1280, 1024, 1280, 1024);
    // Declared after OpenDevice because its managers and the debug font need an open device.
    ImmediateDrawing drawing;
    OrthogonalCamera screenCamera(1280.0f, 1024.0f);
    RenderDevice::GetInstance()->GetContext()->SetBackBufferChanged();
    const std::uint32_t matrixChanges = drawing.Matrices().GetChangeCount();
    // Setting up the drawing makes device calls too; clearing the log here leaves just those of
    // DrawBars.
    D3D9StandIn::GetCallLog().Clear();
    ScreenLayout::DrawBars(screenCamera);
    // The copy, the binding of the back buffer, the clear and the draw of the copy, in this order.
    std::vector<std::string> steps;
    for (const std::string& call : D3D9StandIn::GetCallLog().GetCalls("IDirect3DDevice9::"))
    {
        // Matching by part of the name drops the state changes between the steps, whose number
        // does not matter here.
        for (const char* step : {"StretchRect", "SetRenderTarget", "Clear", "SetTexture", "DrawPrimitiveUP", "EndScene"})
        {
            if (call.find(step) != std::string::npos)
                steps.push_back(call);
        }
    }
    // The copy must come before the clear, which would otherwise wipe the frame. The clear covers
    // colour, depth and stencil (7) with opaque black, and that black is what remains visible as
    // the bars.
    EXPECT_THAT(steps, ElementsAre("IDirect3DDevice9::StretchRect(surface, 0 0 1280 1024, surface, 0 0 1280 1024, 1)",
                                   "IDirect3DDevice9::SetRenderTarget(0, surface)",
                                   "IDirect3DDevice9::Clear(0, null, 0x00000007, 0xFF000000, 1, 0)",
                                   "IDirect3DDevice9::SetTexture(0, texture)",
                                   "IDirect3DDevice9::DrawPrimitiveUP(5, 2, vertices, 24)",
                                   "IDirect3DDevice9::EndScene()"));
    EXPECT_EQ(drawing.Matrices().GetChangeCount(), matrixChanges + 4) << "the screen camera pushed and popped";
    EXPECT_EQ(CameraStack::GetInstance()->GetCameraCount(), 0u);

    // The picture, moved half a pixel to cover whole pixels, as a strip in white.
    const TexturedVertex* quad = static_cast<const TexturedVertex*>(ImmediatePrimitive::GetVertices());
    ASSERT_NE(quad, nullptr);
    // The picture is 0, 152, 1280, 720, so the corners are -0.5, 151.5 and 1279.5, 152 + 720 - 0.5
    // = 871.5. Vertex 3 of the strip is the bottom right corner.
    EXPECT_EQ(quad[0].x, -0.5f);
    EXPECT_EQ(quad[0].y, 151.5f);
    EXPECT_EQ(quad[3].x, 1279.5f);
    EXPECT_EQ(quad[3].y, 871.5f);
    EXPECT_EQ(quad[3].u, 1.0f);
    EXPECT_EQ(quad[3].v, 1.0f);
    EXPECT_EQ(quad[0].colour, 0xFFFFFFFFu);

    ScreenLayout::SetLetterbox(false);
    D3D9StandIn::GetCallLog().Clear();
    ScreenLayout::DrawBars(screenCamera);
    EXPECT_THAT(D3D9StandIn::GetCallLog().GetCalls("IDirect3DDevice9::"), IsEmpty()) << "no bars without letterboxing";
    // The picture has become the whole back buffer although the test did not call UpdatePicture.
    EXPECT_EQ(ScreenLayout::GetPicture(), Recti(0, 0, 1280, 1024));
}
