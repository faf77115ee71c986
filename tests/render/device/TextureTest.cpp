/*
 * Covers 2D textures from creation to the sampler states they send, plus pixel transfer and the
 * sharing of their device part. Bind only records the wanted texture and sampler settings per
 * stage; FlushSamplerStates compares them with what was sent last and passes on the differences.
 * Tests therefore bind, flush and then read the call log, clearing it between steps. Pixel tests
 * send patterned rows in through FromPixels and read them back through ToPixels.
 */
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/SamplerStateCache.h"
#include "render/device/TextureBase.h"
#include "render/device/TextureFormat.h"
#include "tests/render/device/DeviceFixture.h"

#include <gmock/gmock.h>

#include <limits>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Pixels of the given depth, byte i of the buffer = i * 7 + 3 (mod 256), so that every byte differs
// from its neighbours.
struct TestImage
{
    TestImage(std::int32_t width, std::int32_t height, std::int32_t bits)
        : bytes(static_cast<std::size_t>(width * height * bits / 8))
    {
        // Byte 36 holds 255 and byte 37 wraps round to 6.
        for (std::size_t index = 0; index < bytes.size(); ++index)
            bytes[index] = static_cast<std::uint8_t>(index * 7 + 3);
        // Rows are packed: 4 pixels of 24 bits take 12 bytes. The view points into this object's
        // own buffer, so a copy of the object would still refer to the first one.
        rows = PixelRows{bytes.data(), width * bits / 8, width, height, bits};
    }

    std::vector<std::uint8_t> bytes;
    PixelRows rows{};
};
} // namespace

class TextureTest : public DeviceFixture
{
protected:
    TextureTest()
    {
        Open();
        // Sends whatever opening the device left pending, and only then is the log cleared. In the
        // other order those states would turn up in a test's first flush.
        FlushSamplerStates();
        ClearCalls();
    }

    // The calls that went to one stage.
    static std::vector<std::string> StageCalls(std::uint32_t stage)
    {
        std::vector<std::string> calls;
        // The opening bracket and the comma pin the number to the first argument, so stage 3
        // matches neither stage 13 nor a value of 3 further on.
        const std::string marker = "(" + std::to_string(stage) + ", ";
        for (const std::string& call : Calls("IDirect3DDevice9::Set"))
            if (call.find(marker) != std::string::npos)
                calls.push_back(call);
        return calls;
    }
};

TEST_F(TextureTest, AddressingAndMipFilterFollowSizeAndLevels)
{
    struct Case
    {
        std::int32_t width, height, levels;
        std::uint32_t address, mipFilter;
    };
    // Both sides must be powers of two for wrapping: 100 by 64 clamps, 128 by 64 wraps, and 0 by 0
    // clamps as well. The mip filter depends on the level count alone and is off for a single
    // level.
    const Case cases[] = {
        {100, 64, 2, D3DTADDRESS_CLAMP, D3DTEXF_LINEAR},
        {128, 64, 2, D3DTADDRESS_WRAP, D3DTEXF_LINEAR},
        {0, 0, 2, D3DTADDRESS_CLAMP, D3DTEXF_LINEAR},
        {128, 64, 1, D3DTADDRESS_WRAP, D3DTEXF_NONE},
    };
    for (const Case& c : cases)
    {
        auto* texture = new TextureBase<TextureImpl>(c.width, c.height, D3DFMT_A8R8G8B8, c.levels, 0);
        EXPECT_EQ(texture->GetAddressU(), c.address) << c.width << " x " << c.height;
        EXPECT_EQ(texture->GetAddressV(), c.address) << c.width << " x " << c.height;
        // The third direction wraps in all four cases, whatever the size.
        EXPECT_EQ(texture->GetAddressW(), D3DTADDRESS_WRAP);
        EXPECT_EQ(texture->GetMipFilter(), c.mipFilter) << c.levels << " levels";
        texture->Release();
    }
    // After the usage come the format, 21 for D3DFMT_A8R8G8B8, and the pool, 1 for
    // D3DPOOL_MANAGED.
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateTexture"),
                ElementsAre("IDirect3DDevice9::CreateTexture(100, 64, 2, 0x00000000, 21, 1)",
                            "IDirect3DDevice9::CreateTexture(128, 64, 2, 0x00000000, 21, 1)",
                            "IDirect3DDevice9::CreateTexture(0, 0, 2, 0x00000000, 21, 1)",
                            "IDirect3DDevice9::CreateTexture(128, 64, 1, 0x00000000, 21, 1)"));
}

TEST_F(TextureTest, BindingSendsOnlyChangedSamplerStatesAtTheFlush)
{
    auto* texture = new TextureBase<TextureImpl>(64, 64, D3DFMT_A8R8G8B8, 1, 0x1001);
    texture->SetBorderColorIndex(2);
    // Makes the cache forget what the device has, so the first flush must send the full set even
    // where a value matches the one sent before.
    InvalidateSamplerStates();
    ClearCalls();
    texture->Bind(3);
    EXPECT_THAT(Calls(""), IsEmpty()) << "nothing reaches the device before the flush";
    FlushSamplerStates();
    // The texture goes first, then 11 sampler states in a fixed order that this list pins down.
    // The second argument is the D3DSAMPLERSTATETYPE: 5 to 7 are the filters, 1 to 3 the
    // addressing, 11 is sRGB reading, and 4, the border colour, is white for table index 2.
    EXPECT_THAT(StageCalls(3),
                ElementsAre("IDirect3DDevice9::SetTexture(3, texture)", "IDirect3DDevice9::SetSamplerState(3, 5, 0x00000002)",
                            "IDirect3DDevice9::SetSamplerState(3, 6, 0x00000002)",
                            "IDirect3DDevice9::SetSamplerState(3, 7, 0x00000000)",
                            "IDirect3DDevice9::SetSamplerState(3, 10, 0x00000001)",
                            "IDirect3DDevice9::SetSamplerState(3, 1, 0x00000001)",
                            "IDirect3DDevice9::SetSamplerState(3, 2, 0x00000001)",
                            "IDirect3DDevice9::SetSamplerState(3, 3, 0x00000001)",
                            "IDirect3DDevice9::SetSamplerState(3, 11, 0x00000001)",
                            "IDirect3DDevice9::SetSamplerState(3, 9, 0x00000000)",
                            "IDirect3DDevice9::SetSamplerState(3, 8, 0x00000000)",
                            "IDirect3DDevice9::SetSamplerState(3, 4, 0xFFFFFFFF)"));

    ClearCalls();
    texture->Bind(3);
    FlushSamplerStates();
    EXPECT_THAT(Calls(""), IsEmpty()) << "the same sampler again sends nothing";

    // Only the 0x1000 bit changes, and with it state 11 falls from 1 to 0.
    texture->SetFlags(1);
    texture->SetMipLodBias(-0.5f);
    texture->Bind(3);
    FlushSamplerStates();
    // Float states travel as their bit pattern: 0xBF000000 is -0.5f.
    EXPECT_THAT(Calls(""), ElementsAre("IDirect3DDevice9::SetSamplerState(3, 11, 0x00000000)",
                                       "IDirect3DDevice9::SetSamplerState(3, 8, 0xBF000000)"));

    // The two float states compare as floats: -0 is the 0 sent already, and NaN differs even from NaN.
    texture->SetMipLodBias(0.0f);
    texture->Bind(3);
    FlushSamplerStates();
    ClearCalls();
    // A comparison of bits would see 0x80000000 against 0 and send both states again.
    texture->SetMipLodBias(-0.0f);
    texture->SetMaxMipLevel(-0.0f);
    texture->Bind(3);
    FlushSamplerStates();
    EXPECT_THAT(Calls(""), IsEmpty());
    texture->SetMipLodBias(std::numeric_limits<float>::quiet_NaN());
    // Two rounds, because the second one already has NaN as the value sent last and must send it
    // again all the same.
    for (int flush = 0; flush < 2; ++flush)
    {
        ClearCalls();
        texture->Bind(3);
        FlushSamplerStates();
        EXPECT_EQ(Calls("IDirect3DDevice9::SetSamplerState(3, 8,").size(), 1u) << "flush " << flush;
    }
    // Puts an ordinary number back, since a NaN left in place would add a call to the checks that
    // follow.
    texture->SetMipLodBias(-0.5f);
    texture->Bind(3);
    FlushSamplerStates();

    ClearCalls();
    texture->Unbind(3);
    FlushSamplerStates();
    // Unbinding clears the texture only; the sampler states of the stage are left as they are.
    EXPECT_THAT(Calls(""), ElementsAre("IDirect3DDevice9::SetTexture(3, null)"));

    ClearCalls();
    texture->Bind(3);
    // Invalidating between bind and flush must not lose the pending binding, only the memory of
    // what was sent.
    InvalidateSamplerStates();
    FlushSamplerStates();
    EXPECT_EQ(StageCalls(3).size(), 12u) << "every state again, and the texture";
    texture->Release();
}

TEST_F(TextureTest, BorderColourComesFromTheTableOrTheSamplersOwnColour)
{
    auto* texture = new TextureBase<TextureImpl>(4, 4, D3DFMT_A8R8G8B8, 1, 0);
    // Indices 0 to 2 pick transparent black, opaque black and white, while 3 and -1 fall back to
    // opaque black. 0x7FFFFFFF selects the sampler's own colour: alpha 0.5 * 255 = 127.5 is cut to
    // 0x7F and red becomes 0xFF, giving 0x7FFF0000.
    const std::pair<std::int32_t, std::uint32_t> cases[] = {
        {0, 0x00000000u}, {1, 0xFF000000u}, {2, 0xFFFFFFFFu}, {3, 0xFF000000u}, {-1, 0xFF000000u}, {0x7FFFFFFF, 0x7FFF0000u}};
    texture->SetBorderColor(Vector4(1.0f, 0.0f, 0.0f, 0.5f));
    for (const auto& [index, argb] : cases)
    {
        texture->SetBorderColorIndex(index);
        EXPECT_EQ(texture->GetBorderColorARGB(), argb) << "index " << index;
    }
    texture->Release();
}

TEST_F(TextureTest, TwentyFourBitUploadFillsAlphaAndThirtyTwoBitUploadReadsBackByteForByte)
{
    auto* texture = new TextureBase<TextureImpl>(4, 2, D3DFMT_A8R8G8B8, 1, 0);
    const TestImage rgb(4, 2, 24);
    ASSERT_TRUE(texture->FromPixels(rgb.rows, 0));
    // Writing locks with no flags, while reading back asks for a read-only lock that does not mark
    // the texture dirty.
    EXPECT_EQ(texture->GetLockFlags(), 0u);
    TestImage back(4, 2, 32);
    ASSERT_TRUE(texture->ToPixels(0, back.rows));
    EXPECT_EQ(texture->GetLockFlags(), D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE);
    // The source has 3 bytes per pixel and the result 4, so pixel 2 is compared from byte 6
    // against byte 8. The missing alpha must come out as 255.
    for (std::size_t pixel = 0; pixel < 8; ++pixel)
    {
        EXPECT_EQ(back.bytes[pixel * 4 + 0], rgb.bytes[pixel * 3 + 0]);
        EXPECT_EQ(back.bytes[pixel * 4 + 1], rgb.bytes[pixel * 3 + 1]);
        EXPECT_EQ(back.bytes[pixel * 4 + 2], rgb.bytes[pixel * 3 + 2]);
        EXPECT_EQ(back.bytes[pixel * 4 + 3], 255);
    }

    const TestImage rgba(4, 2, 32);
    ASSERT_TRUE(texture->FromPixels(rgba.rows, 0));
    TestImage again(4, 2, 32);
    ASSERT_TRUE(texture->ToPixels(0, again.rows));
    EXPECT_EQ(again.bytes, rgba.bytes);
    // In the texture the bytes are blue, green, red, alpha.
    IDirect3DSurface9* surface = nullptr;
    // Looks at the device texture directly, because a swap of red and blue made on both ways would
    // cancel out in the round trip above. GetSurfaceLevel adds a reference that is released below.
    texture->GetImpl()->GetTexture()->GetSurfaceLevel(0, &surface);
    D3DLOCKED_RECT locked{};
    surface->LockRect(&locked, nullptr, 0);
    const auto* texel = static_cast<const std::uint8_t*>(locked.pBits);
    EXPECT_THAT(std::vector<std::uint8_t>(texel, texel + 4), ElementsAre(rgba.bytes[2], rgba.bytes[1], rgba.bytes[0], rgba.bytes[3]));
    surface->UnlockRect();
    surface->Release();
    texture->Release();
}

TEST_F(TextureTest, LevelOneOfA256By128TextureReadsBackAs128By64)
{
    // The 0 asks for the full mip chain, so level 1 exists.
    auto* texture = new TextureBase<TextureImpl>(256, 128, D3DFMT_A8R8G8B8, 0, 0);
    EXPECT_EQ(texture->GetImpl()->GetLevelWidth(1), 128);
    EXPECT_EQ(texture->GetImpl()->GetLevelHeight(1), 64);
    const TestImage level1(128, 64, 32);
    ASSERT_TRUE(texture->FromPixels(level1.rows, 1));
    TestImage back(128, 64, 32);
    ASSERT_TRUE(texture->ToPixels(1, back.rows));
    EXPECT_EQ(back.bytes, level1.bytes);
    // One lock for writing and one for reading, both on level 1 and for the whole level (null
    // rectangle).
    EXPECT_THAT(Calls("IDirect3DTexture9::LockRect"), ElementsAre("IDirect3DTexture9::LockRect(1, null, 0x00000000)",
                                                                 "IDirect3DTexture9::LockRect(1, null, 0x00008010)"));
    texture->Release();
}

TEST_F(TextureTest, TransfersCopyOnlyWhatBothTheImageAndTheLevelCover)
{
    auto* texture = new TextureBase<TextureImpl>(4, 4, D3DFMT_A8R8G8B8, 1, 0);
    const TestImage large(16, 16, 32);
    // Only the top left 4 by 4 pixels of the larger image fit.
    ASSERT_TRUE(texture->FromPixels(large.rows, 0));
    TestImage small(2, 2, 32);
    ASSERT_TRUE(texture->ToPixels(0, small.rows));
    EXPECT_THAT(std::vector<std::uint8_t>(small.bytes.begin(), small.bytes.begin() + 8),
                ElementsAre(large.bytes[0], large.bytes[1], large.bytes[2], large.bytes[3], large.bytes[4], large.bytes[5],
                            large.bytes[6], large.bytes[7]));
    // Byte 8 starts row 1 of an image 2 pixels wide, and byte 64 starts row 1 of one 16 pixels
    // wide. Stepping with the wrong row length would fetch another byte.
    EXPECT_EQ(small.bytes[8], large.bytes[64]) << "row 1 of the image starts at row 1 of the texture";

    // Only one lock is made to fail, so the second refusal comes from the missing level alone.
    D3D9StandIn::FailNextLocks(1);
    EXPECT_FALSE(texture->FromPixels(large.rows, 0));
    EXPECT_FALSE(texture->FromPixels(large.rows, 1)) << "a level the texture does not have";
    texture->Release();
}

TEST_F(TextureTest, TexturesOfOtherFormatsTakeNoImageAndGiveNone)
{
    auto* texture = new TextureBase<TextureImpl>(4, 4, D3DFMT_L8, 1, 0);
    const TestImage image(4, 4, 32);
    EXPECT_FALSE(texture->FromPixels(image.rows, 0)) << "four-byte texels would run past the level's rows";
    TestImage back(4, 4, 32);
    EXPECT_FALSE(texture->ToPixels(0, back.rows));
    // The format is turned down before the texture is locked at all.
    EXPECT_THAT(Calls("IDirect3DTexture9::LockRect"), IsEmpty());
    texture->Release();

    auto* stub = new TextureBase<TextureImpl>();
    EXPECT_EQ(stub->GetImpl(), nullptr);
    EXPECT_FALSE(stub->FromPixels(image.rows, 0));
    stub->Bind(0);
    FlushSamplerStates();
    EXPECT_THAT(Calls("IDirect3DDevice9::SetTexture"), IsEmpty()) << "a stub binds no texture";
    stub->Release();
}

TEST_F(TextureTest, ATextureGoneBeforeTheFlushIsNotHandedToTheDevice)
{
    auto* texture = new TextureBase<TextureImpl>(8, 8, D3DFMT_A8R8G8B8, 1, 0);
    texture->Bind(5);
    // The binding is still only a note at this point. It has to be dropped together with the
    // texture, or the flush would use a pointer to a deleted object.
    texture->Release();
    ClearCalls();
    FlushSamplerStates();
    EXPECT_THAT(Calls("IDirect3DDevice9::SetTexture"), IsEmpty());
}

TEST_F(TextureTest, SetImplSharesTheDevicePart)
{
    auto* stub = new TextureBase<TextureImpl>();
    auto* loaded = new TextureBase<TextureImpl>(8, 8, D3DFMT_A8R8G8B8, 1, 0);
    TextureImpl* impl = loaded->GetImpl();
    stub->SetImpl(impl);
    // Both textures now hold a reference to the same device part, so either can go first.
    EXPECT_EQ(impl->GetReferenceCount(), 2);
    loaded->Release();
    EXPECT_EQ(impl->GetReferenceCount(), 1);
    // Drops the last reference and with it the device texture; impl must not be used after this.
    // The single Release in the log shows that it was freed once.
    stub->SetImpl(nullptr);
    stub->Release();
    EXPECT_THAT(Calls("IDirect3DTexture9::Release"), ElementsAre("IDirect3DTexture9::Release()"));
}

TEST_F(TextureTest, UnlockReachesTheDeviceTextureEvenAfterARefusedLock)
{
    auto* texture = new TextureBase<TextureImpl>(4, 4, D3DFMT_A8R8G8B8, 1, 0);
    D3D9StandIn::FailNextLocks(1);
    EXPECT_FALSE(texture->GetImpl()->Lock(Recti{}, 0, 0));
    // Unlock does not keep track of whether the lock worked; it passes the call on regardless.
    texture->GetImpl()->Unlock(0);
    EXPECT_THAT(Calls("IDirect3DTexture9::UnlockRect"), ElementsAre("IDirect3DTexture9::UnlockRect(0)"));
    texture->Release();
}

TEST(TextureFormat, MipLevelCountHalvesWhileBothSidesAreAboveOne)
{
    // Counting stops as soon as one side reaches 1: 256x64, 128x32, 64x16, 32x8, 16x4, 8x2, 4x1
    // makes 7. That is shorter than a full Direct3D chain, which goes on down to 1x1.
    EXPECT_EQ(MipLevelCount(256, 64), 7);
    // One side is 1 from the start, so there is just the base level.
    EXPECT_EQ(MipLevelCount(1, 256), 1);
    EXPECT_EQ(MipLevelCount(2, 2), 2);
    EXPECT_STREQ(GetFormatName(D3DFMT_DXT1), "");
}
