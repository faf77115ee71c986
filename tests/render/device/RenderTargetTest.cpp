#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/ColorBuffer.h"
#include "render/device/DepthBuffer.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderTarget.h"
#include "render/device/RenderTargetObserver.h"
#include "render/device/SamplerStateCache.h"
#include "render/device/TextureBase.h"
#include "tests/render/device/DeviceFixture.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Gives the surface in a device slot for comparing addresses only. An empty slot makes the call
// fail and gives null.
IDirect3DSurface9* BoundTarget(IDirect3DDevice9& device, std::uint32_t index)
{
    IDirect3DSurface9* surface = nullptr;
    // GetRenderTarget adds a reference on success. Giving it back at once keeps the helper from
    // holding a surface over a reset, and the caller gets a pointer it does not own.
    if (device.GetRenderTarget(index, &surface) == D3D_OK)
        surface->Release();
    return surface;
}

// Works as BoundTarget does, for the one depth surface the device has: null when none is set,
// otherwise a pointer without a reference.
IDirect3DSurface9* BoundDepth(IDirect3DDevice9& device)
{
    IDirect3DSurface9* surface = nullptr;
    if (device.GetDepthStencilSurface(&surface) == D3D_OK)
        surface->Release();
    return surface;
}

// The first texel of a texture's level 0 as read back through the texture (bytes red, green, blue, alpha).
std::vector<std::uint8_t> FirstPixel(TextureBase<TextureImpl>& texture)
{
    std::vector<std::uint8_t> pixel(4);
    // Describes one row of 4 bytes holding one 32-bit pixel. A transfer is cut to what image and
    // level share, so this takes the top left texel from a texture of any size.
    texture.ToPixels(0, PixelRows{pixel.data(), 4, 1, 1, 32});
    return pixel;
}

// Writes down observer calls in the order they arrive. It stores the target's address without
// using the object, which matters for the destroyed event.
class Journal : public RenderTargetObserver
{
public:
    void OnRenderTargetCreated(RenderTarget* target) override { events.push_back({"created", target}); }
    void OnRenderTargetDestroyed(RenderTarget* target) override { events.push_back({"destroyed", target}); }

    // After a "destroyed" entry the pointer may only be compared, never followed.
    std::vector<std::pair<std::string, RenderTarget*>> events;
};
} // namespace

class RenderTargetTest : public DeviceFixture
{
protected:
    // Opening the device makes calls of its own. They are dropped here so that the counts in the
    // tests start from nothing.
    RenderTargetTest()
    {
        Open();
        ClearCalls();
    }

    RenderContext& Context() { return *Device().GetContext(); }
};

TEST_F(RenderTargetTest, TargetBracketsItsOwnSceneOnlyOutsideAnOpenOne)
{
    // The true asks for a depth buffer beside the colour buffer; tests that pass false get colour
    // only.
    RenderTarget target(64, 32, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, true, "shadow");
    {
        RenderBuffer binding(target, 0);
        EXPECT_EQ(RenderBuffer::GetCurrentKind(), RenderBuffer::KIND_RENDER_TARGET);
        EXPECT_EQ(RenderBuffer::GetCurrentRenderTarget(), &target);
        EXPECT_EQ(RenderTarget::GetBound(0), &target);
    }
    // Once the block ends the bookkeeping falls back to the context, and no render target counts
    // as current or bound.
    EXPECT_EQ(RenderBuffer::GetCurrentKind(), RenderBuffer::KIND_CONTEXT);
    EXPECT_EQ(RenderBuffer::GetCurrentRenderTarget(), nullptr);
    EXPECT_EQ(RenderTarget::GetBound(0), nullptr);
    // No scene was open, so the target had to begin one itself and end it when its binding ended.
    EXPECT_EQ(Calls("IDirect3DDevice9::BeginScene").size(), 1u);
    EXPECT_EQ(Calls("IDirect3DDevice9::EndScene").size(), 1u);

    ClearCalls();
    {
        // The frame opens the scene first. The nested target must then neither begin nor end one:
        // an EndScene from it would close the frame's scene halfway and show up as a second call
        // below.
        RenderBuffer frame(Context());
        {
            RenderBuffer nested(target, 0);
        }
        EXPECT_TRUE(Device().IsInScene()) << "the nested target left the frame's scene open";
    }
    // Exactly one pair is left, and it belongs to the frame.
    EXPECT_THAT(Calls("IDirect3DDevice9::BeginScene"), ElementsAre("IDirect3DDevice9::BeginScene()"));
    EXPECT_THAT(Calls("IDirect3DDevice9::EndScene"), ElementsAre("IDirect3DDevice9::EndScene()"));
}

TEST_F(RenderTargetTest, ColourBufferAloneClearsTheDepthSurfaceAndADepthBufferEndsWithItsOwn)
{
    ColorBuffer* colour = new ColorBuffer(32, 32, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, "colour");
    DepthBuffer* depth = new DepthBuffer(32, 32, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, "depth");
    {
        // A colour buffer bound alone must take away the depth surface, or a leftover one of
        // another size or sample type could be used with it.
        RenderBuffer binding(colour, 0);
        EXPECT_EQ(BoundTarget(Direct3DDevice(), 0), colour->GetSurface().GetSurface());
        EXPECT_EQ(BoundDepth(Direct3DDevice()), nullptr);
        EXPECT_EQ(RenderBuffer::GetCurrentKind(), RenderBuffer::KIND_BUFFERS);
    }
    {
        RenderBuffer binding(colour, depth, 0);
        EXPECT_EQ(BoundDepth(Direct3DDevice()), depth->GetSurface().GetSurface());
        EXPECT_EQ(RenderBuffer::GetCurrentDepthBuffer(), depth);
        EXPECT_EQ(RenderBuffer::GetCurrentKind(), RenderBuffer::KIND_BUFFERS);
    }
    // Only the bookkeeping forgets the depth buffer here. The call list below holds no null after
    // a surface, so the device keeps its depth surface when a binding ends.
    EXPECT_EQ(RenderBuffer::GetCurrentDepthBuffer(), nullptr);
    {
        RenderBuffer binding(depth, 0);
        EXPECT_EQ(BoundDepth(Direct3DDevice()), depth->GetSurface().GetSurface());
        EXPECT_EQ(RenderBuffer::GetCurrentDepthBuffer(), depth);
        EXPECT_EQ(RenderBuffer::GetCurrentKind(), RenderBuffer::KIND_BUFFERS);
    }
    // Both nulls come before the first surface. A binding with a depth buffer therefore finishes
    // with that buffer's surface set, whatever was cleared on the way.
    EXPECT_THAT(Calls("IDirect3DDevice9::SetDepthStencilSurface"),
                ElementsAre("IDirect3DDevice9::SetDepthStencilSurface(null)", "IDirect3DDevice9::SetDepthStencilSurface(null)",
                            "IDirect3DDevice9::SetDepthStencilSurface(surface)",
                            "IDirect3DDevice9::SetDepthStencilSurface(surface)"));
    // Buffers are reference counted. These calls give up the reference that came with new, and
    // delete is not used on them.
    colour->Release();
    depth->Release();
}

// Direct3D 9 does not accept a null render target in slot 0, so unbinding there can only change
// the bookkeeping, while slots 1 to 3 can really be emptied.
TEST_F(RenderTargetTest, UnbindingSlotZeroKeepsTheDevicesTargetAndOtherSlotsAreCleared)
{
    ColorBuffer* first = new ColorBuffer(16, 16, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, "first");
    ColorBuffer* second = new ColorBuffer(16, 16, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, "second");
    first->Bind(0);
    second->Bind(1);
    EXPECT_EQ(ColorBuffer::GetBound(1), second);
    first->Unbind();
    second->Unbind();
    // The device still holds the first buffer's surface although GetBound(0) already answers null.
    EXPECT_EQ(BoundTarget(Direct3DDevice(), 0), first->GetSurface().GetSurface());
    EXPECT_EQ(BoundTarget(Direct3DDevice(), 1), nullptr);
    EXPECT_EQ(ColorBuffer::GetBound(0), nullptr);
    EXPECT_EQ(ColorBuffer::GetBound(1), nullptr);

    ClearCalls();
    // 4 is the first index past the last slot and -1 the first one below slot 0. The empty filter
    // takes in every recorded call, so the refusal has to happen before the device is touched.
    first->Bind(4);
    first->Bind(-1);
    EXPECT_THAT(Calls(""), IsEmpty()) << "slots outside 0 to 3 are refused";
    // Slot 0 still holds the first buffer's surface, so the context's own target is put there
    // before the buffer is released.
    Context().Bind();
    first->Release();
    second->Release();
}

TEST_F(RenderTargetTest, MultipleColourBuffersGoToConsecutiveSlots)
{
    // This constructor takes a depth format of its own in place of the yes or no flag.
    RenderTarget target(16, 16, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, "gbuffer");
    ColorBuffer* normals = new ColorBuffer(16, 16, D3DFMT_A16B16G16R16F, D3DMULTISAMPLE_NONE, "normals");
    target.SetColorBuffer(normals, 1);
    // The target holds its own reference from SetColorBuffer on, so the test can drop its one and
    // still use the pointer below while the target lives.
    normals->Release();
    EXPECT_EQ(target.GetColorBufferCount(), 2);
    EXPECT_EQ(target.GetColorBuffer(2), nullptr);
    // The argument is the slot of colour buffer 0, and the others follow it: buffer 0 goes to slot
    // 1 and buffer 1 to slot 2.
    target.Bind(1);
    EXPECT_EQ(BoundTarget(Direct3DDevice(), 1), target.GetColorBuffer(0)->GetSurface().GetSurface());
    EXPECT_EQ(BoundTarget(Direct3DDevice(), 2), normals->GetSurface().GetSurface());
    EXPECT_EQ(BoundDepth(Direct3DDevice()), target.GetDepthBuffer()->GetSurface().GetSurface());
    target.Unbind();
    // Neither slot is slot 0, so both are really emptied on the device.
    EXPECT_EQ(BoundTarget(Direct3DDevice(), 1), nullptr);
    EXPECT_EQ(BoundTarget(Direct3DDevice(), 2), nullptr);
    // Adding a second colour buffer makes no second depth surface. The one made is 16 by 16 in
    // D3DFMT_D24S8, whose value is 75.
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateDepthStencilSurface"),
                ElementsAre("IDirect3DDevice9::CreateDepthStencilSurface(16, 16, 75, 0, 0, 1)"));
}

TEST_F(RenderTargetTest, TargetTextureSamplesWhatWasDrawnAndSurvivesAReset)
{
    RenderTarget target(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, false, "mirror");
    TextureBase<TextureImpl>* texture = target.GetTexture();
    EXPECT_EQ(target.GetTexture(), texture) << "made once";
    // An ordinary texture with power of two sides wraps, but a target's texture clamps even at 8
    // by 8. It has a single level, hence no mip filter.
    EXPECT_EQ(texture->GetAddressU(), D3DTADDRESS_CLAMP);
    EXPECT_EQ(texture->GetMipFilter(), D3DTEXF_NONE);
    {
        RenderBuffer binding(target, 0);
        // The colour is read as red, green, blue, alpha from the top byte down, not in Direct3D's
        // alpha-first order: 0x11223344 comes back as red 0x11 and alpha 0x44.
        Device().Clear(D3DCLEAR_TARGET, 0x11223344, 1.0f, 0);
    }
    EXPECT_THAT(FirstPixel(*texture), ElementsAre(0x11, 0x22, 0x33, 0x44));
    IDirect3DTexture9* before = texture->GetImpl()->GetTexture();
    // The texture lends out the colour buffer's own device texture, so what is drawn can be
    // sampled without a copy.
    EXPECT_EQ(before, target.GetColorBuffer(0)->GetSurface().GetTexture());

    // A Direct3D 9 reset fails while default pool resources are still held. Reaching Ok therefore
    // shows that target and texture both let go of theirs in time.
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    ASSERT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    ASSERT_EQ(D3D9StandIn::GetDeviceState(), D3D9StandIn::DeviceState::Ok) << "nothing held the reset back";
    EXPECT_EQ(target.GetTexture(), texture) << "not created again";
    // The wrapper object lives through the reset but the device texture under it does not, so the
    // pointer has to be asked for again.
    IDirect3DTexture9* after = texture->GetImpl()->GetTexture();
    EXPECT_EQ(after, target.GetColorBuffer(0)->GetSurface().GetTexture());
    ASSERT_NE(after, nullptr);
    EXPECT_THAT(FirstPixel(*texture), ElementsAre(0, 0, 0, 0)) << "the re-created texture starts empty";

    ClearCalls();
    texture->Bind(0);
    // Bind only notes the texture; the device hears of it at the flush.
    FlushSamplerStates();
    IDirect3DBaseTexture9* bound = nullptr;
    Direct3DDevice().GetTexture(0, &bound);
    EXPECT_EQ(bound, after);
    // GetTexture added a reference, which is given back here.
    bound->Release();
    // Emptying the stage needs the flush as well. It is done while the target still exists, so the
    // device is not left with its texture.
    texture->Unbind(0);
    FlushSamplerStates();
}

TEST_F(RenderTargetTest, GrabBackBufferCopiesOncePerDrawing)
{
    {
        RenderBuffer frame(Context());
        Device().Clear(D3DCLEAR_TARGET, 0xFF000080, 1.0f, 0);
    }
    // Ending a frame marks the back buffer changed, and a grab copies only while that mark is set.
    EXPECT_TRUE(Context().IsBackBufferChanged());
    TextureBase<TextureImpl>* texture = Context().GrabBackBuffer();
    EXPECT_EQ(Context().GrabBackBuffer(), texture);
    // Two grabs made one copy, of the full 640 by 480 back buffer with point filtering (1).
    EXPECT_THAT(Calls("IDirect3DDevice9::StretchRect"),
                ElementsAre("IDirect3DDevice9::StretchRect(surface, 0 0 640 480, surface, 0 0 640 480, 1)"));
    EXPECT_EQ(texture->GetImpl()->GetKind(), TextureImpl::BACK_BUFFER);
    EXPECT_THAT(FirstPixel(*texture), ElementsAre(0xFF, 0x00, 0x00, 0x80));

    ClearCalls();
    {
        // Nothing is drawn here: binding the context and ending the frame is enough to set the
        // mark again.
        RenderBuffer frame(Context());
    }
    Context().GrabBackBuffer();
    EXPECT_EQ(Calls("IDirect3DDevice9::StretchRect").size(), 1u) << "drawing again marks the back buffer changed";
}

TEST_F(RenderTargetTest, AGrabTheDeviceRefusesIsTriedAgainByTheNextGrab)
{
    {
        RenderBuffer frame(Context());
        Device().Clear(D3DCLEAR_TARGET, 0x00FF00FF, 1.0f, 0);
    }
    // Turns down just one request for the back buffer, so the first grab fails and the second one
    // works.
    D3D9StandIn::RefuseBackBuffers(1);
    Context().GrabBackBuffer();
    // The mark may be cleared only after a copy was really made. Cleared earlier, the next grab
    // would hand out old pixels.
    EXPECT_TRUE(Context().IsBackBufferChanged());
    EXPECT_THAT(Calls("IDirect3DDevice9::StretchRect"), IsEmpty());
    EXPECT_THAT(FirstPixel(*Context().GrabBackBuffer()), ElementsAre(0x00, 0xFF, 0x00, 0xFF));
    EXPECT_FALSE(Context().IsBackBufferChanged());
}

TEST_F(RenderTargetTest, ContextBindsTheNewBackBufferAfterAReset)
{
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    ASSERT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    ASSERT_EQ(D3D9StandIn::GetDeviceState(), D3D9StandIn::DeviceState::Ok);
    // The reset replaces the back buffer, so the context has to wrap the new surface. Its colour
    // buffer and its render target must both lead to that one.
    IDirect3DSurface9* after = Context().GetBackBufferSurface();
    EXPECT_NE(after, nullptr);
    EXPECT_EQ(Context().GetColorBuffer()->GetSurface().GetSurface(), after);
    EXPECT_EQ(Context().GetRenderTarget()->GetColorBuffer(0), Context().GetColorBuffer());
    {
        RenderBuffer frame(Context());
        EXPECT_EQ(BoundTarget(Direct3DDevice(), 0), after);
        EXPECT_EQ(BoundDepth(Direct3DDevice()), Context().GetDepthStencilSurface());
    }
    // Clears between two frames. Slot 0 keeps its surface after an unbind, so the colour still
    // lands in the new back buffer, and the empty frame that follows marks it changed for the
    // grab.
    Device().Clear(D3DCLEAR_TARGET, 0x00FF00FF, 1.0f, 0);
    {
        RenderBuffer frame(Context());
    }
    EXPECT_THAT(FirstPixel(*Context().GrabBackBuffer()), ElementsAre(0x00, 0xFF, 0x00, 0xFF));
}

TEST_F(RenderTargetTest, ObserversHearOfEveryTargetMadeAndGone)
{
    Journal journal;
    // The list keeps a pointer to a local object, so the journal has to be removed before it goes
    // out of scope.
    RenderTargetObserver::GetObservers().Add(&journal);
    auto* target = new RenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, false, "observed");
    delete target;
    RenderTargetObserver::GetObservers().Remove(&journal);
    ASSERT_EQ(journal.events.size(), 2u);
    EXPECT_EQ(journal.events[0].first, "created");
    EXPECT_EQ(journal.events[1].first, "destroyed");
    // The target is already deleted; only the two addresses are compared.
    EXPECT_EQ(journal.events[0].second, journal.events[1].second);
}

TEST_F(RenderTargetTest, ReleaseGivesUpTheSurfacesAndLeavesTheDestructorNothingToFree)
{
    RenderTarget target(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, true, "reflection");
    // Makes the texture first, so that Release has one to give up along with the two buffers.
    ASSERT_NE(target.GetTexture(), nullptr);
    ColorBuffer* colour = target.GetColorBuffer(0);
    DepthBuffer* depth = target.GetDepthBuffer();
    // The extra references keep both buffers alive past the Release, so that their counts can
    // still be read.
    colour->AddReference();
    depth->AddReference();

    target.Release();
    EXPECT_EQ(colour->GetReferenceCount(), 1) << "only the test's reference is left";
    EXPECT_EQ(depth->GetReferenceCount(), 1);
    EXPECT_EQ(target.GetColorBufferCount(), 0);
    EXPECT_EQ(target.GetDepthBuffer(), nullptr);
    EXPECT_EQ(target.GetTexture(), nullptr) << "nothing left to make a texture over";
    // A second Release meets an emptied target and must find nothing to do. The destructor meets
    // the same state at the end of the test.
    target.Release();
    colour->Release();
    depth->Release();
}
