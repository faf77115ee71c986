/*
 * Moves whole images into 2D, volume and cube textures and back, and checks textures that borrow
 * their device texture from a render target. Images go in through FromImage and return through
 * ToImage, with volume slices and cube faces stacked from top to bottom in one tall image.
 * Borrowing textures are also taken through a device reset, where they must let go of the old
 * device texture and find the new one afterwards.
 */
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/ColorBuffer.h"
#include "render/device/CubeRenderTarget.h"
#include "render/device/DepthBuffer.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderTarget.h"
#include "render/device/SamplerStateCache.h"
#include "render/device/Texture3D.h"
#include "render/device/TextureBase.h"
#include "render/device/TextureCube.h"
#include "render/images/Image.h"
#include "tests/render/device/DeviceFixture.h"

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;

namespace
{
// A 32-bit image whose bytes are index * 5 + 1.
std::unique_ptr<Image> PatternImage(std::int32_t width, std::int32_t height)
{
    auto image = std::make_unique<Image>();
    image->Create(width, height, 32);
    // The index runs on from row to row and the value wraps at 256: byte 51 gives 256, stored as
    // 0. As 5 is odd, no value repeats within 256 bytes in a row, so shifted or swapped rows show
    // up.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width * 4; ++x)
            image->GetRow(y)[x] = static_cast<std::uint8_t>((y * width * 4 + x) * 5 + 1);
    return image;
}

// Compares 4 bytes per pixel, row by row through GetRow, so padding between rows plays no part.
// Both images must be 32-bit, which is not checked here.
bool SamePixels(const Image& a, const Image& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (std::int32_t y = 0; y < a.GetHeight(); ++y)
        if (!std::equal(a.GetRow(y), a.GetRow(y) + a.GetWidth() * 4, b.GetRow(y)))
            return false;
    return true;
}

IDirect3DBaseTexture9* StageTexture(IDirect3DDevice9& device, std::uint32_t stage)
{
    IDirect3DBaseTexture9* texture = nullptr;
    device.GetTexture(stage, &texture);
    // GetTexture adds a reference when the stage holds a texture. It is given back, so the result
    // is good for comparing only.
    if (texture != nullptr)
        texture->Release();
    return texture;
}
} // namespace

class TextureImageTest : public DeviceFixture
{
protected:
    // The calls made by Open stay in the log, so a test that counts calls clears it first.
    TextureImageTest() { Open(); }
};

TEST_F(TextureImageTest, ImagesGoIntoTexturesAndComeBackAtTheLevelsSize)
{
    // A level count of 0 asks Direct3D for the full mip chain, which the level 1 read below needs.
    auto* texture = new TextureBase<TextureImpl>(16, 8, D3DFMT_A8R8G8B8, 0, 0);
    const std::unique_ptr<Image> picture = PatternImage(16, 8);
    ASSERT_TRUE(texture->FromImage(*picture, 0));
    // ToImage hands over a new image that the caller has to free.
    std::unique_ptr<Image> back(texture->ToImage(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetBitsPerPixel(), 32);
    EXPECT_TRUE(SamePixels(*back, *picture));

    std::unique_ptr<Image> level1(texture->ToImage(1));
    // Sizes are shifted right by the level: 16 by 8 becomes 8 by 4 at level 1.
    EXPECT_EQ(level1->GetWidth(), 8);
    EXPECT_EQ(level1->GetHeight(), 4);
    // A negative level gives no image at all, while one past the chain gives an empty image.
    EXPECT_EQ(texture->ToImage(-1), nullptr);
    std::unique_ptr<Image> beyond(texture->ToImage(31));
    ASSERT_NE(beyond, nullptr) << "a level past the chain is the size shifted to nothing";
    EXPECT_EQ(beyond->GetWidth(), 0);
    EXPECT_EQ(beyond->GetHeight(), 0);
    texture->Release();

    // Other formats give an image of the size without pixels, read back under the same lock; a stub
    // gives none.
    auto* luminance = new TextureBase<TextureImpl>(4, 4, D3DFMT_L8, 1, 0);
    ClearCalls();
    std::unique_ptr<Image> empty(luminance->ToImage(0));
    EXPECT_EQ(empty->GetBitsPerPixel(), 0);
    EXPECT_EQ(empty->GetPixels(), nullptr);
    EXPECT_EQ(luminance->GetLockFlags(), D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE);
    // 0x8010 is the two lock flags above put together. The level is locked and unlocked once,
    // although no pixels are copied out.
    EXPECT_THAT(Calls("IDirect3DTexture9::"), ElementsAre("IDirect3DTexture9::LockRect(0, null, 0x00008010)",
                                                         "IDirect3DTexture9::UnlockRect(0)"));
    luminance->Release();
    // A default-constructed texture is a stub without a device part.
    auto* stub = new TextureBase<TextureImpl>();
    EXPECT_EQ(stub->ToImage(0), nullptr);
    stub->Release();
}

TEST_F(TextureImageTest, VolumesAndCubesTakeStackedImages)
{
    auto* volume = new Texture3D(4, 2, 3, D3DFMT_A8R8G8B8, 1, 0);
    // Three slices of 4 by 2 make an image of 4 by 6, with slice z starting at row z * 2.
    const std::unique_ptr<Image> slices = PatternImage(4, 6);
    ASSERT_TRUE(volume->FromImage(*slices));
    std::unique_ptr<Image> back(volume->ToImage());
    EXPECT_TRUE(SamePixels(*back, *slices));
    volume->Release();

    auto* luminance = new Texture3D(4, 2, 3, D3DFMT_L8, 1, 0);
    ClearCalls();
    std::unique_ptr<Image> empty(luminance->ToImage());
    EXPECT_EQ(empty->GetBitsPerPixel(), 0);
    // The height still counts all slices, 2 * 3, though the image has no pixels.
    EXPECT_EQ(empty->GetHeight(), 6);
    EXPECT_EQ(luminance->GetLockFlags(), D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE);
    EXPECT_EQ(Calls("IDirect3DVolumeTexture9::LockBox").size(), 3u) << "each slice locks the volume";
    EXPECT_EQ(Calls("IDirect3DVolumeTexture9::UnlockBox").size(), 3u);
    luminance->Release();
    auto* stub = new Texture3D();
    // Unlike the 2D texture, a volume stub answers with an image without pixels, not with null.
    std::unique_ptr<Image> nothing(stub->ToImage());
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(nothing->GetBitsPerPixel(), 0);
    stub->Release();

    auto* cube = new TextureCube(4, 4, D3DFMT_A8R8G8B8, 1, 0);
    // Six faces of 4 by 4 make an image 24 rows high, with face f starting at row f * 4.
    const std::unique_ptr<Image> faces = PatternImage(4, 24);
    ASSERT_TRUE(cube->FromImage(*faces));
    Image cubeBack;
    // The cube fills an image supplied by the caller, so it is created at the full stacked size
    // beforehand.
    cubeBack.Create(4, 24, 32);
    ASSERT_TRUE(cube->ToImage(cubeBack));
    EXPECT_TRUE(SamePixels(cubeBack, *faces));
    cube->Release();
}

TEST_F(TextureImageTest, ACubeTextureSamplesWhatWasDrawnIntoACubeTargetAcrossAReset)
{
    CubeRenderTarget target({4, 4, false}, D3DFMT_A8R8G8B8);
    auto* cube = new TextureCube(target, false);
    EXPECT_EQ(cube->GetImpl()->GetKind(), TextureCubeImpl::RENDER_TARGET);
    EXPECT_EQ(cube->GetMipFilter(), D3DTEXF_NONE);
    // The cube texture borrows the target's own device texture and makes none itself.
    EXPECT_EQ(cube->GetImpl()->GetTexture(), target.GetCubeTexture());
    {
        // The arguments after the target are slot 0 and face 1, so only that face gets the colour.
        RenderBuffer binding(target, 0, 1);
        Device().Clear(D3DCLEAR_TARGET, 0x10203040, 1.0f, 0);
    }
    Image faces;
    faces.Create(4, 24, 32);
    ASSERT_TRUE(cube->ToImage(faces));
    EXPECT_THAT(std::vector<std::uint8_t>(faces.GetRow(4), faces.GetRow(4) + 4), ElementsAre(0x10, 0x20, 0x30, 0x40))
        << "face 1 starts at row 4";

    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    ASSERT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
    EXPECT_EQ(D3D9StandIn::GetDeviceState(), D3D9StandIn::DeviceState::Ok) << "the cube held nothing over the reset";
    EXPECT_EQ(cube->GetImpl()->GetTexture(), target.GetCubeTexture());
    // Without this, two null pointers would satisfy the line above.
    EXPECT_NE(cube->GetImpl()->GetTexture(), nullptr);
    cube->Release();
}

TEST_F(TextureImageTest, DepthTexturesAreMadeOnceAndBindAnEmptyStage)
{
    {
        RenderTarget target(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, true, "shadow");
        TextureBase<TextureImpl>* depth = target.GetDepthTexture();
        ASSERT_NE(depth, nullptr);
        EXPECT_EQ(target.GetDepthTexture(), depth);
        // The wrapper exists but has no device texture: a Direct3D 9 depth surface created on its
        // own belongs to no texture that could be sampled.
        EXPECT_EQ(depth->GetImpl()->GetKind(), TextureImpl::BORROWED);
        EXPECT_EQ(depth->GetImpl()->GetTexture(), nullptr);
        EXPECT_EQ(target.GetDepthBuffer()->GetTexture()->GetImpl()->GetTexture(), nullptr);
        depth->Bind(0);
        FlushSamplerStates();
        // Binding such a texture leaves the stage empty, so nothing bound there earlier is sampled
        // by mistake.
        EXPECT_EQ(StageTexture(Direct3DDevice(), 0), nullptr);
        depth->Unbind(0);

        // Over the target itself: colour buffer 0's texture, or nothing for its depth.
        auto* colour = new TextureBase<TextureImpl>(target, false);
        EXPECT_EQ(colour->GetImpl()->GetTexture(), target.GetColorBuffer(0)->GetSurface().GetTexture());
        // The true picks the target's depth: the format is then D3DFMT_R32F and there is no device
        // texture behind it.
        auto* overDepth = new TextureBase<TextureImpl>(target, true);
        EXPECT_EQ(overDepth->GetImpl()->GetFormat(), D3DFMT_R32F);
        EXPECT_EQ(overDepth->GetImpl()->GetTexture(), nullptr);
        overDepth->Release();

        // The reset happens while colour still exists, so it has to give its borrowed texture back
        // for the reset to succeed.
        D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
        ASSERT_EQ(Device().CheckCooperativeLevel(), RenderDevice::DeviceReset);
        EXPECT_EQ(D3D9StandIn::GetDeviceState(), D3D9StandIn::DeviceState::Ok);
        EXPECT_NE(target.GetDepthBuffer()->GetSurface().GetSurface(), nullptr) << "depth surface created again";
        EXPECT_EQ(colour->GetImpl()->GetTexture(), target.GetColorBuffer(0)->GetSurface().GetTexture());
        // Released inside the block because it was made over the target, which is destroyed at the
        // closing brace.
        colour->Release();
    }
    CubeRenderTarget cubeTarget({4, 4, false}, D3DFMT_A8R8G8B8);
    // The helper is the part that fetches the borrowed texture, and the TextureImpl takes
    // ownership of it.
    auto* overCube = new TextureImpl(TextureImpl::BORROWED, 4, 4, D3DFMT_A8R8G8B8,
                                     std::make_unique<TextureImpl::AcquireReleaseHelperRTCube>(cubeTarget));
    EXPECT_EQ(overCube->GetTexture(), nullptr) << "a cube target lends no 2D texture";
    overCube->Release();
}
