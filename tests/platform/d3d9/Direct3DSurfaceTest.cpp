/*
 * Checks the memory behind surfaces and textures: how texels are laid out, which locks are
 * refused, and what clears, copies and resets leave in them. Most tests draw or write through one
 * object and read through another, for instance clearing the back buffer and locking a copy of it.
 * Surfaces obtained from the device or a texture are references that the test must release, both
 * to let a reset through and to satisfy the fixture's final count of live objects. The fixture's
 * back buffer is 8 x 4 texels of four bytes, and some offsets in the tests rely on that size.
 */
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"

#include <gtest/gtest.h>

#include <cstring>

class Direct3DSurfaceTest : public ::testing::Test
{
protected:
    Direct3DSurfaceTest()
    {
        D3D9StandIn::Restore();
        m_parameters.BackBufferWidth = 8;
        m_parameters.BackBufferHeight = 4;
        m_parameters.BackBufferFormat = D3DFMT_A8R8G8B8;
        m_parameters.EnableAutoDepthStencil = 1;
        m_parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        m_direct3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &m_parameters, &m_device);
    }

    ~Direct3DSurfaceTest() override
    {
        m_device->Release();
        m_direct3D->Release();
        // Fails any test that forgets to release an object, since the device and the Direct3D
        // object are already gone at this point.
        EXPECT_EQ(D3D9StandIn::GetLiveObjectCount(), 0);
        D3D9StandIn::Restore();
    }

    D3DPRESENT_PARAMETERS m_parameters{};
    IDirect3D9* m_direct3D = nullptr;
    IDirect3DDevice9* m_device = nullptr;
};

TEST_F(Direct3DSurfaceTest, PitchAndLockedRectanglesFollowTheFormat)
{
    struct Case
    {
        D3DFORMAT format;
        std::uint32_t width;
        std::int32_t pitch;
        RECT rect;
        // Bytes from the start of the level to the first texel, or the first block, of the
        // rectangle.
        std::size_t offset;
    };
    // Plain formats use top * pitch + left * texel size: for A8R8G8B8 that is 1 * 40 + 2 * 4 = 48.
    // The DXT formats count in 4 x 4 blocks: a DXT1 width of 10 rounds up to 3 blocks of 8 bytes,
    // a pitch of 24, and texel (4, 4) is block (1, 1) at 24 + 8 = 32.
    const Case cases[] = {
        {D3DFMT_A8R8G8B8, 10, 40, {2, 1, 4, 3}, 40 + 8},
        {D3DFMT_L8, 10, 10, {2, 1, 4, 3}, 10 + 2},
        {D3DFMT_A16B16G16R16F, 10, 80, {1, 2, 2, 3}, 160 + 8},
        {D3DFMT_DXT1, 10, 24, {4, 4, 8, 8}, 24 + 8},
        {D3DFMT_DXT5, 16, 64, {0, 4, 4, 8}, 64},
    };
    for (const Case& c : cases)
    {
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(m_device->CreateTexture(c.width, 8, 1, 0, c.format, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT whole{};
        ASSERT_EQ(texture->LockRect(0, &whole, nullptr, 0), D3D_OK);
        EXPECT_EQ(whole.Pitch, c.pitch) << c.format;
        ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
        D3DLOCKED_RECT part{};
        ASSERT_EQ(texture->LockRect(0, &part, &c.rect, 0), D3D_OK);
        // The address from the first lock serves only as a base to measure from; nothing is read
        // through it after the unlock. This relies on both locks exposing the same storage.
        EXPECT_EQ(static_cast<std::uint8_t*>(part.pBits) - static_cast<std::uint8_t*>(whole.pBits),
                  static_cast<std::ptrdiff_t>(c.offset))
            << c.format;
        EXPECT_EQ(texture->LockRect(0, &part, nullptr, 0), D3DERR_INVALIDCALL) << "already locked";
        texture->UnlockRect(0);
        texture->Release();
    }
}

TEST_F(Direct3DSurfaceTest, LocksOutsideTheSurfaceOrThroughBlocksAreRefused)
{
    IDirect3DTexture9* texture = nullptr;
    // Zero levels asks for the full chain: 8, 4, 2 and 1 texels wide, which makes four.
    m_device->CreateTexture(8, 8, 0, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture, nullptr);
    EXPECT_EQ(texture->GetLevelCount(), 4u);
    D3DLOCKED_RECT locked{};
    // The edges are left, top, right, bottom, with right and bottom exclusive, so 9 is one texel
    // too far. Each of the three rectangles breaks one rule: the last is inside the surface and
    // aligned to blocks, but has no width.
    const RECT outside{0, 0, 9, 8};
    const RECT throughBlocks{2, 0, 6, 4};
    const RECT empty{4, 4, 4, 8};
    EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture->LockRect(0, &locked, &throughBlocks, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture->LockRect(0, &locked, &empty, 0), D3DERR_INVALIDCALL);
    // Levels count from 0, so 4 is the first that does not exist.
    EXPECT_EQ(texture->LockRect(4, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(locked.pBits, nullptr);
    ASSERT_EQ(texture->LockRect(3, &locked, nullptr, 0), D3D_OK) << "the 1 x 1 level is one block";
    EXPECT_EQ(locked.Pitch, 8);
    texture->UnlockRect(3);
    texture->Release();

    IDirect3DTexture9* refused = nullptr;
    // Format and size are fine here; a render target is refused because of the managed pool.
    EXPECT_EQ(m_device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &refused, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->CreateTexture(8, 8, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, &refused, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(refused, nullptr);
}

TEST_F(Direct3DSurfaceTest, RenderTargetReadsBackThroughASystemMemorySurface)
{
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    // No target has been set, so the clear goes to the back buffer, which is bound from the start.
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x80402010, 1.0f, 0);
    IDirect3DSurface9* copy = nullptr;
    // The copy must match the back buffer in size; the smaller surface further down is refused for
    // that reason.
    ASSERT_EQ(m_device->CreateOffscreenPlainSurface(8, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
    ASSERT_EQ(m_device->GetRenderTargetData(backBuffer, copy), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    std::uint32_t texel = 0;
    // Row 3 and byte 28, which is texel 7 of four bytes each, pick the last texel of the 8 x 4
    // surface. A copy that stopped short would miss it.
    std::memcpy(&texel, static_cast<std::uint8_t*>(locked.pBits) + locked.Pitch * 3 + 28, 4);
    EXPECT_EQ(texel, 0x80402010u);
    copy->UnlockRect();

    IDirect3DSurface9* small = nullptr;
    m_device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &small, nullptr);
    EXPECT_EQ(m_device->GetRenderTargetData(backBuffer, small), D3DERR_INVALIDCALL) << "sizes differ";
    EXPECT_EQ(m_device->GetRenderTargetData(copy, backBuffer), D3DERR_INVALIDCALL) << "not a render target";
    small->Release();
    copy->Release();
    backBuffer->Release();
}

TEST_F(Direct3DSurfaceTest, StretchRectCopiesWithTheNearestTexel)
{
    IDirect3DTexture9* source = nullptr;
    IDirect3DTexture9* target = nullptr;
    m_device->CreateTexture(2, 2, 1, D3DUSAGE_RENDERTARGET, D3DFMT_L8, D3DPOOL_DEFAULT, &source, nullptr);
    m_device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_L8, D3DPOOL_DEFAULT, &target, nullptr);
    D3DLOCKED_RECT locked{};
    source->LockRect(0, &locked, nullptr, 0);
    const std::uint8_t values[4] = {1, 2, 3, 4};
    // The two rows are copied separately because a row starts at a multiple of the pitch, which
    // need not equal the two bytes of texels.
    std::memcpy(locked.pBits, values, 2);
    std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + locked.Pitch, values + 2, 2);
    source->UnlockRect(0);

    IDirect3DSurface9* from = nullptr;
    IDirect3DSurface9* to = nullptr;
    source->GetSurfaceLevel(0, &from);
    target->GetSurfaceLevel(0, &to);
    // Null rectangles mean the whole surface, so 2 x 2 texels are stretched over 4 x 4 and each
    // source texel fills a 2 x 2 square. Rows 0 and 3 of the target therefore come from source
    // rows 0 and 1.
    ASSERT_EQ(m_device->StretchRect(from, nullptr, to, nullptr, D3DTEXF_POINT), D3D_OK);
    target->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
    const auto* row = static_cast<const std::uint8_t*>(locked.pBits);
    EXPECT_EQ(std::vector<std::uint8_t>(row, row + 4), (std::vector<std::uint8_t>{1, 1, 2, 2}));
    row += locked.Pitch * 3;
    EXPECT_EQ(std::vector<std::uint8_t>(row, row + 4), (std::vector<std::uint8_t>{3, 3, 4, 4}));
    // The lock was taken on the texture, yet the copy into its level surface is refused, because
    // both stand for the same texels.
    EXPECT_EQ(m_device->StretchRect(from, nullptr, to, nullptr, D3DTEXF_POINT), D3DERR_INVALIDCALL) << "target locked";
    target->UnlockRect(0);
    to->Release();
    from->Release();
    target->Release();
    source->Release();
}

TEST_F(Direct3DSurfaceTest, ClearedTexelsReachEveryCopyAndLock)
{
    // The back buffer cleared, grabbed whole into a texture, cleared again, then part of it copied
    // into the texture: each copy must carry the colour of its moment.
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    D3DSURFACE_DESC description{};
    backBuffer->GetDesc(&description);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(description.Width, description.Height, 1, D3DUSAGE_RENDERTARGET,
                                      description.Format, D3DPOOL_DEFAULT, &texture, nullptr),
              D3D_OK);
    IDirect3DSurface9* grab = nullptr;
    texture->GetSurfaceLevel(0, &grab);

    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF112233, 1.0f, 0);
    ASSERT_EQ(m_device->StretchRect(backBuffer, nullptr, grab, nullptr, D3DTEXF_POINT), D3D_OK);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF445566, 1.0f, 0);
    // Covers just texels (0, 0) and (1, 0). Their neighbours (2, 0) and (0, 1) are checked below
    // and must keep the first colour.
    const RECT corner{0, 0, 2, 1};
    ASSERT_EQ(m_device->StretchRect(backBuffer, &corner, grab, &corner, D3DTEXF_POINT), D3D_OK);

    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Captures the lock by reference, so after the texture is locked again the same helper reads
    // through the new pointer.
    const auto texelAt = [&](std::uint32_t x, std::uint32_t y) {
        std::uint32_t texel = 0;
        std::memcpy(&texel, static_cast<const std::uint8_t*>(locked.pBits) + locked.Pitch * y + 4 * x, 4);
        return texel;
    };
    EXPECT_EQ(texelAt(0, 0), 0xFF445566u);
    EXPECT_EQ(texelAt(1, 0), 0xFF445566u);
    EXPECT_EQ(texelAt(2, 0), 0xFF112233u);
    EXPECT_EQ(texelAt(0, 1), 0xFF112233u);
    EXPECT_EQ(texelAt(description.Width - 1, description.Height - 1), 0xFF112233u);
    texture->UnlockRect(0);

    // A clear of a locked target reaches the holder of the lock at once.
    IDirect3DSurface9* previousTarget = nullptr;
    // Remembered so that the back buffer can be bound again before the texture is released.
    m_device->GetRenderTarget(0, &previousTarget);
    m_device->SetRenderTarget(0, grab);
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF778899, 1.0f, 0);
    // Read through the pointer obtained before the clear, without locking again.
    EXPECT_EQ(texelAt(3, 2), 0xFF778899u);
    texture->UnlockRect(0);
    m_device->SetRenderTarget(0, previousTarget);

    previousTarget->Release();
    grab->Release();
    texture->Release();
    backBuffer->Release();
}

TEST_F(Direct3DSurfaceTest, ResetWaitsForHeldSurfacesAndThenBringsNewImplicitOnes)
{
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    IDirect3DSurface9* backBuffer = nullptr;
    m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    // The state allows a reset, so only the held back buffer stands in its way.
    EXPECT_EQ(m_device->Reset(&m_parameters), D3DERR_INVALIDCALL);
    backBuffer->Release();

    IDirect3DTexture9* managed = nullptr;
    m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed, nullptr);
    m_device->SetTexture(0, managed);
    m_parameters.BackBufferWidth = 16;
    ASSERT_EQ(m_device->Reset(&m_parameters), D3D_OK) << "managed textures do not hold a reset back";
    // Starts out non-null, so the null found below must have been written by GetTexture.
    IDirect3DBaseTexture9* bound = managed;
    m_device->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr) << "a reset clears the stages";
    managed->Release();

    // Has to be fetched again: the reset replaced the back buffer with one of the new width.
    m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    D3DSURFACE_DESC desc{};
    backBuffer->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 16u);
    IDirect3DSurface9* target = nullptr;
    m_device->GetRenderTarget(0, &target);
    // The reset also binds the new back buffer as render target and, as checked next, widens the
    // viewport to match it.
    EXPECT_EQ(target, backBuffer);
    D3DVIEWPORT9 viewport{};
    m_device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 16u);
    target->Release();
    backBuffer->Release();
}
