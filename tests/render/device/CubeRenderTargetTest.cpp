/*
 * Checks drawing into cube faces and into extra windows, and that both survive a device reset. A
 * RenderBuffer binds a target and opens the scene, and End or its destructor undoes that; static
 * getters report what is currently bound. The tests compare those reports with what the Direct3D
 * device itself says is bound.
 */
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DSwapChain9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/CubeRenderTarget.h"
#include "render/device/RenderBuffer.h"
#include "render/device/WindowSwapChain.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CubeRenderTargetTest : public DeviceFixture
{
protected:
    CubeRenderTargetTest() { Open(); }

    // GetRenderTarget adds a reference, which is dropped at once so that the reference counts
    // checked below are not disturbed. The result is only for comparing, and is null when nothing
    // is bound.
    IDirect3DSurface9* BoundTarget(std::uint32_t index)
    {
        IDirect3DSurface9* surface = nullptr;
        Direct3DDevice().GetRenderTarget(index, &surface);
        if (surface != nullptr)
            surface->Release();
        return surface;
    }

    IDirect3DSurface9* BoundDepth()
    {
        IDirect3DSurface9* surface = nullptr;
        Direct3DDevice().GetDepthStencilSurface(&surface);
        if (surface != nullptr)
            surface->Release();
        return surface;
    }
};

TEST_F(CubeRenderTargetTest, CreatesACubeOfRenderTargetFacesWithADepthSurface)
{
    ClearCalls();
    // The cube's edge comes from the width alone, 64, while the depth surface and the viewport
    // keep the full 64 x 32. The wide log prefix also catches the calls made on the texture and
    // surface interfaces.
    CubeRenderTarget target({64, 32, true}, D3DFMT_A8R8G8B8);
    EXPECT_THAT(Calls("IDirect3D"), ElementsAre("IDirect3DDevice9::CreateCubeTexture(64, 1, 0x00000001, 21, 0)",
                                                "IDirect3DCubeTexture9::GetCubeMapSurface(5, 0)",
                                                "IDirect3DSurface9::AddRef()", "IDirect3DDevice9::CreateDepthStencilSurface(64, 32, 75, 0, 0, 1)"));
    EXPECT_EQ(target.GetViewPort().width, 64u);
    EXPECT_EQ(target.GetViewPort().height, 32u);

    CubeRenderTarget withoutDepth({16, 16, false}, D3DFMT_A8R8G8B8);
    EXPECT_EQ(withoutDepth.GetDepthSurface(), nullptr);
}

TEST_F(CubeRenderTargetTest, BindingFacesInTurnHoldsOneFaceSurfaceAtATime)
{
    CubeRenderTarget target({32, 32, true}, D3DFMT_A8R8G8B8);
    // The arguments after the target are the render target index and the cube face. Construction
    // already binds and opens the scene, with no separate Begin.
    RenderBuffer binding(target, 0, 0);
    EXPECT_EQ(RenderBuffer::GetCurrentKind(), RenderBuffer::KIND_CUBE_TARGET);
    EXPECT_EQ(RenderBuffer::GetCurrentCubeTarget(), &target);
    EXPECT_TRUE(Device().IsInScene());
    IDirect3DSurface9* firstFace = target.GetFaceSurface();
    EXPECT_EQ(BoundTarget(0), firstFace);
    EXPECT_EQ(BoundDepth(), target.GetDepthSurface());

    binding.End();
    EXPECT_FALSE(Device().IsInScene());
    EXPECT_EQ(RenderBuffer::GetCurrentKind(), RenderBuffer::KIND_CONTEXT);
    EXPECT_EQ(RenderBuffer::GetCurrentCubeTarget(), nullptr);

    // The same binding object can be used again after End, here for face 3 at index 1.
    binding.Begin(target, 1, 3);
    EXPECT_EQ(BoundTarget(1), target.GetFaceSurface());
    EXPECT_NE(target.GetFaceSurface(), firstFace);
    IDirect3DSurface9* faces[6] = {};
    for (std::uint32_t face = 0; face < 6; ++face)
    {
        target.GetCubeTexture()->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(face), 0, &faces[face]);
        // Released straight away so that the counts below show only references held by others. The
        // texture still owns its faces, so the pointers stay valid.
        faces[face]->Release();
    }
    EXPECT_EQ(faces[3], target.GetFaceSurface());
    // Only the bound face is held. Had the switch kept face 0's surface, its count would be 1 here
    // too.
    for (std::uint32_t face = 0; face < 6; ++face)
        EXPECT_EQ(faces[face]->GetOutsideReferenceCount(), face == 3 ? 1u : 0u) << "face " << face;
}

TEST_F(CubeRenderTargetTest, AWindowSwapChainPresentsIntoItsWindow)
{
    Window tool(320, 200);
    ClearCalls();
    WindowSwapChain chain(&tool);
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateAdditionalSwapChain"),
                ElementsAre("IDirect3DDevice9::CreateAdditionalSwapChain(320, 200, 21, window)"));
    ASSERT_NE(chain.GetSwapChain(), nullptr);
    // The block ends the binding, and with it the scene, before the chain presents.
    EXPECT_EQ(chain.GetSwapChain()->GetWindow(), &tool);
    {
        RenderBuffer binding(chain);
        EXPECT_EQ(RenderBuffer::GetCurrentKind(), RenderBuffer::KIND_SWAP_CHAIN);
        EXPECT_TRUE(Device().IsInScene());
        EXPECT_EQ(BoundTarget(0), chain.GetBackBuffer());
    }
    EXPECT_FALSE(Device().IsInScene());
    chain.Present();
    EXPECT_EQ(chain.GetSwapChain()->GetPresentCount(), 1u);
}

TEST_F(CubeRenderTargetTest, ADeviceResetReleasesAndCreatesCubeTargetsAndSwapChainsAgain)
{
    Window tool(320, 200);
    CubeRenderTarget target({32, 32, true}, D3DFMT_A8R8G8B8);
    WindowSwapChain chain(&tool);
    ClearCalls();
    CapturedLog log;
    // Direct3D 9 refuses a reset while default-pool resources are alive, so the cube target and
    // the chain must have let go of theirs for it to succeed.
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    EXPECT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    EXPECT_THAT(log.Messages(), IsEmpty()) << "nothing held the reset up";
    // The log was cleared after both objects were built, so the single call of each kind is the
    // re-creation.
    EXPECT_EQ(Calls("IDirect3DDevice9::CreateCubeTexture").size(), 1u);
    EXPECT_EQ(Calls("IDirect3DDevice9::CreateAdditionalSwapChain").size(), 1u);
    EXPECT_NE(target.GetCubeTexture(), nullptr);
    EXPECT_NE(target.GetDepthSurface(), nullptr);
    EXPECT_NE(chain.GetBackBuffer(), nullptr);
}
