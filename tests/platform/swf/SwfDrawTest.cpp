#include "platform/swf/SwfDraw.h"

#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "platform/swf/Swf.h"
#include "platform/swf/SwfStandIn.h"
#include "tests/platform/swf/SwfMallocAllocator.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <gmock/gmock.h>


using ::testing::ElementsAre;

// A player drawing through a SwfDraw context on a 1920 x 1080 stand-in device.
class SwfDrawTest : public ::testing::Test
{
protected:
    SwfDrawTest()
    {
        D3D9StandIn::Restore();
        SwfStandIn::Restore();
        m_parameters.BackBufferWidth = 1920;
        m_parameters.BackBufferHeight = 1080;
        // Makes the device create its own depth surface, which GetDepthStencilSurface hands out
        // below.
        m_parameters.EnableAutoDepthStencil = 1;
        m_parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        m_direct3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &m_parameters, &m_device);
        m_device->GetRenderTarget(0, &m_backBuffer);
        m_device->GetDepthStencilSurface(&m_depth);

        const SwfAllocator allocator = SwfMallocAllocator();
        SwfInit(&allocator);
        m_context = SwfDrawCreateContext(m_device);
        SwfSetSwfDraw(m_context);
        const std::vector<std::uint8_t> movie = SwfMovieWriter::Write({}, "");
        std::int32_t error = 0;
        m_player = SwfPlayerCreateFromMemory(movie.data(), static_cast<std::uint32_t>(movie.size()), 0, &error, nullptr, 0);
        SwfPlayerInitializeAndTickRS(m_player);
        SwfPlayerSetDisplaySize(m_player, 960, 540);
    }

    // The player goes before the context it draws through, and the context before the device it
    // was created on. The two surfaces are released because the getters in the constructor added a
    // reference to each.
    ~SwfDrawTest() override
    {
        SwfPlayerDestroy(m_player);
        SwfDrawDestroyContext(m_context);
        SwfShutdown();
        m_depth->Release();
        m_backBuffer->Release();
        m_device->Release();
        m_direct3D->Release();
        SwfStandIn::Restore();
        D3D9StandIn::Restore();
    }

    // GetRenderTarget adds a reference, which is dropped at once. The returned pointer is
    // therefore borrowed: compare it, but do not release it.
    IDirect3DSurface9* BoundTarget()
    {
        IDirect3DSurface9* surface = nullptr;
        m_device->GetRenderTarget(0, &surface);
        surface->Release();
        return surface;
    }

    D3DPRESENT_PARAMETERS m_parameters{};
    IDirect3D9* m_direct3D = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    IDirect3DSurface9* m_backBuffer = nullptr;
    IDirect3DSurface9* m_depth = nullptr;
    SwfDrawContext* m_context = nullptr;
    SwfPlayer* m_player = nullptr;
};

TEST_F(SwfDrawTest, MoviesDrawIntoTheSetSurfacesAtTheTileOrigin)
{
    ASSERT_EQ(SwfDrawSetRenderSurfaces(m_context, m_backBuffer, m_depth, 1280, 720), SWF_OK);
    // Cleared after the surfaces are set, so the viewport found below was set by the draw itself.
    D3D9StandIn::GetCallLog().Clear();
    ASSERT_EQ(SwfPlayerDraw(m_player), SWF_OK);

    EXPECT_THAT(SwfStandIn::GetDraws(), ElementsAre(SwfDrawRecord{1, 960, 540, m_backBuffer, m_depth, 1280, 720}));
    // The 960 x 540 display placed at (1280, 720) would reach 2240 x 1260; the 1920 x 1080 surface
    // leaves 1920 - 1280 = 640 by 1080 - 720 = 360.
    EXPECT_THAT(D3D9StandIn::GetCallLog().GetCalls("IDirect3DDevice9::SetViewport"),
                ElementsAre("IDirect3DDevice9::SetViewport(1280, 720, 640, 360, 0, 1)"))
        << "clipped to the surface";
    EXPECT_EQ(SwfStandIn::GetCounts().draws, 1u);
    SwfDrawEndFrame(m_context);
}

TEST_F(SwfDrawTest, TheEndOfTheFrameBindsTheSurfacesBoundBefore)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(256, 256, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture,
                                      nullptr),
              D3D_OK);
    IDirect3DSurface9* target = nullptr;
    texture->GetSurfaceLevel(0, &target);

    SwfDrawSetRenderSurfaces(m_context, target, nullptr, 0, 0);
    EXPECT_EQ(BoundTarget(), target);
    // The surfaces change twice more within the same frame, yet its end must bring back the back
    // buffer that was bound before the first change.
    SwfDrawSetRenderSurfaces(m_context, m_backBuffer, nullptr, 10, 10);
    SwfDrawSetRenderSurfaces(m_context, target, nullptr, 20, 20);
    SwfDrawEndFrame(m_context);
    EXPECT_EQ(BoundTarget(), m_backBuffer);

    target->Release();
    texture->Release();
}

TEST_F(SwfDrawTest, DeviceResourcesGoBeforeAResetAndComeBackWithTheNextDraw)
{
    SwfDrawSetRenderSurfaces(m_context, m_backBuffer, m_depth, 0, 0);
    SwfPlayerDraw(m_player);
    SwfDrawEndFrame(m_context);
    // Reset fails while default-pool resources or references to the device's own surfaces are
    // held, so the test gives up its own first. The refusal below is then down to the renderer
    // alone.
    m_depth->Release();
    m_backBuffer->Release();
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    EXPECT_EQ(m_device->Reset(&m_parameters), D3DERR_INVALIDCALL) << "the renderer still holds its vertex buffer";

    SwfDrawReleaseDeviceResources(m_context);
    ASSERT_EQ(m_device->Reset(&m_parameters), D3D_OK);
    // The reset replaced both surfaces, so the members are fetched again; the destructor releases
    // them.
    m_device->GetRenderTarget(0, &m_backBuffer);
    m_device->GetDepthStencilSurface(&m_depth);
    D3D9StandIn::GetCallLog().Clear();
    SwfDrawSetRenderSurfaces(m_context, m_backBuffer, m_depth, 0, 0);
    EXPECT_EQ(SwfPlayerDraw(m_player), SWF_OK);
    SwfDrawEndFrame(m_context);
    // The log was cleared after the reset, so this one buffer was created by the new frame.
    EXPECT_EQ(D3D9StandIn::GetCallLog().Count("IDirect3DDevice9::CreateVertexBuffer"), 1u);
}

TEST_F(SwfDrawTest, DrawingNeedsARendererAndSurfaces)
{
    // The context is already set as renderer here, so only the surfaces are lacking. Taking the
    // renderer away next yields a different error.
    EXPECT_EQ(SwfPlayerDraw(m_player), SWF_ERROR_NOT_READY) << "no surfaces set";
    SwfSetSwfDraw(nullptr);
    EXPECT_EQ(SwfPlayerDraw(m_player), SWF_ERROR_NO_RENDERER);
    EXPECT_TRUE(SwfStandIn::GetDraws().empty());
}
