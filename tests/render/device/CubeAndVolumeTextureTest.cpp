#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/SamplerStateCache.h"
#include "render/device/Texture3D.h"
#include "render/device/TextureBase.h"
#include "render/device/TextureCube.h"
#include "render/device/TextureLifetime.h"
#include "tests/render/device/DeviceFixture.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::ElementsAre;

namespace
{
// Stands for the texture manager: records which textures went.
class Forgetter : public TextureLifetimeObserver
{
public:
    void OnTextureDestroyed(TextureBase<TextureImpl>* texture) override { gone.push_back(texture); }
    void OnTextureCubeDestroyed(TextureCube* texture) override { gone.push_back(texture); }
    void OnTexture3DDestroyed(Texture3D* texture) override { gone.push_back(texture); }

    // Kept as untyped addresses so that three unrelated texture types share one list; they are
    // only compared, since the objects are going away.
    std::vector<const void*> gone;
};

// A 32-bit image whose pixel at (x, y) is (x, y, x + y, 200) with byte arithmetic.
struct GradientImage
{
    GradientImage(std::int32_t width, std::int32_t height) : bytes(static_cast<std::size_t>(width * height * 4))
    {
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
            {
                // Rows are packed without padding. The largest image here is 32 x 192, where x + y
                // reaches 31 + 191 = 222, so no byte wraps around.
                std::uint8_t* pixel = &bytes[static_cast<std::size_t>((y * width + x) * 4)];
                pixel[0] = static_cast<std::uint8_t>(x);
                pixel[1] = static_cast<std::uint8_t>(y);
                pixel[2] = static_cast<std::uint8_t>(x + y);
                pixel[3] = 200;
            }
        // Points into bytes, so that buffer must not be reallocated. A copy of the struct would
        // still refer to the original's pixels.
        rows = PixelRows{bytes.data(), width * 4, width, height, 32};
    }

    std::vector<std::uint8_t> bytes;
    PixelRows rows{};
};

// The first texel of a cube face as stored (bytes blue, green, red, alpha).
std::vector<std::uint8_t> FirstTexel(TextureCube& cube, std::int32_t face)
{
    cube.LockFace(Recti(), D3DLOCK_READONLY, face);
    const auto* texel = static_cast<const std::uint8_t*>(cube.GetBits());
    // Copied out before the unlock, because the bits may only be read while the face is locked.
    std::vector<std::uint8_t> bytes(texel, texel + 4);
    cube.UnlockFace(face);
    return bytes;
}
} // namespace

class CubeAndVolumeTextureTest : public DeviceFixture
{
protected:
    CubeAndVolumeTextureTest()
    {
        // Opening the device logs calls of its own; clearing afterwards leaves only those a test
        // causes.
        Open();
        ClearCalls();
    }
};

TEST_F(CubeAndVolumeTextureTest, SingleLevelCubeSamplesWithoutMipsOverAFullChain)
{
    // One level is asked for, yet the texture is created with level count 0, Direct3D's request
    // for a full chain: 32, 16, 8, 4, 2, 1 makes 6. The requested count still decides the mip
    // filter, none for 1 and linear for 6.
    auto* cube = new TextureCube(32, 32, D3DFMT_A8R8G8B8, 1, 0);
    EXPECT_EQ(cube->GetMipFilter(), D3DTEXF_NONE);
    EXPECT_EQ(cube->GetAddressU(), D3DTADDRESS_WRAP);
    EXPECT_EQ(cube->GetImpl()->GetTexture()->GetLevelCount(), 6u);
    auto* chained = new TextureCube(32, 32, D3DFMT_A8R8G8B8, 6, 0);
    EXPECT_EQ(chained->GetMipFilter(), D3DTEXF_LINEAR);
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateCubeTexture"),
                ElementsAre("IDirect3DDevice9::CreateCubeTexture(32, 0, 0x00000000, 21, 1)",
                            "IDirect3DDevice9::CreateCubeTexture(32, 0, 0x00000000, 21, 1)"));

    cube->Bind(2);
    // The binding is flushed before the device is asked which texture is in stage 2.
    FlushSamplerStates();
    IDirect3DBaseTexture9* bound = nullptr;
    Direct3DDevice().GetTexture(2, &bound);
    EXPECT_EQ(bound, cube->GetImpl()->GetTexture());
    // GetTexture adds a reference, which has to be given back.
    bound->Release();
    cube->Release();
    chained->Release();
    FlushSamplerStates();
}

// Both four-byte formats go in and come back out.
TEST_F(CubeAndVolumeTextureTest, TallImageFillsTheSixFacesTopBandFirst)
{
    for (const D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8})
    {
        SCOPED_TRACE(static_cast<int>(format));
        auto* cube = new TextureCube(32, 32, format, 1, 0);
        // 192 rows are six bands of 32. Face 1 starts at row 32, whose first pixel is (0, 32, 32,
        // 200); the transfer swaps the first and third bytes, so it is stored as (32, 32, 0, 200).
        const GradientImage image(32, 192);
        ASSERT_TRUE(cube->FromPixels(image.rows));
        EXPECT_EQ(cube->GetLockFlags(), 0u);
        EXPECT_THAT(FirstTexel(*cube, 0), ElementsAre(0, 0, 0, 200)) << "+X takes the top band";
        EXPECT_THAT(FirstTexel(*cube, 1), ElementsAre(32, 32, 0, 200));
        EXPECT_THAT(FirstTexel(*cube, 5), ElementsAre(160, 160, 0, 200)) << "-Z takes the bottom band";

        GradientImage back(32, 192);
        // Wipes the gradient the constructor wrote; otherwise the comparison below would pass even
        // if nothing were read back.
        std::fill(back.bytes.begin(), back.bytes.end(), 0);
        ASSERT_TRUE(cube->ToPixels(back.rows));
        EXPECT_EQ(cube->GetLockFlags(), D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE);
        EXPECT_EQ(back.bytes, image.bytes);
        cube->Release();
    }
}

TEST_F(CubeAndVolumeTextureTest, CubeTransfersStayInsideImageAndFaces)
{
    // Faces are 8 texels square, but the bands are 16 rows high. Face 1 therefore starts at row
    // 16, and face 2 would start at row 32, past the image's 20 rows, so it keeps its zeros.
    auto* cube = new TextureCube(8, 16, D3DFMT_A8R8G8B8, 1, 0);
    const GradientImage shortImage(64, 20); // face 0 from rows 0-15 (8 of them fit), face 1 from rows 16-19
    ASSERT_TRUE(cube->FromPixels(shortImage.rows));
    EXPECT_THAT(FirstTexel(*cube, 1), ElementsAre(16, 16, 0, 200));
    EXPECT_THAT(FirstTexel(*cube, 2), ElementsAre(0, 0, 0, 0)) << "no rows left for face 2";

    // Transfers handle four-byte formats; a one-byte format is refused in both directions.
    auto* luminance = new TextureCube(8, 8, D3DFMT_L8, 1, 0);
    EXPECT_FALSE(luminance->FromPixels(shortImage.rows));
    GradientImage back(64, 20);
    EXPECT_FALSE(luminance->ToPixels(back.rows));
    auto* stub = new TextureCube();
    EXPECT_FALSE(stub->FromPixels(shortImage.rows));
    // A default-constructed cube has no implementation. The swap hands it the real one and leaves
    // the other cube with null, and both can still be released.
    stub->SwapImpl(*cube);
    EXPECT_EQ(cube->GetImpl(), nullptr);
    EXPECT_NE(stub->GetImpl(), nullptr);
    stub->Release();
    luminance->Release();
    cube->Release();
}

TEST_F(CubeAndVolumeTextureTest, OneSliceVolumeUploadEqualsATwoDimensionalUpload)
{
    const GradientImage image(16, 8);
    auto* volume = new Texture3D(16, 8, 1, D3DFMT_A8R8G8B8, 1, 0);
    EXPECT_EQ(volume->GetMipFilter(), D3DTEXF_NONE);
    ASSERT_TRUE(volume->FromPixels(image.rows));
    auto* flat = new TextureBase<TextureImpl>(16, 8, D3DFMT_A8R8G8B8, 1, 0);
    ASSERT_TRUE(flat->FromPixels(image.rows, 0));

    ASSERT_TRUE(volume->Lock(Vector3i(), Vector3i(), D3DLOCK_READONLY));
    const auto* slice = static_cast<const std::uint8_t*>(volume->GetImpl()->GetBits());
    // Copies 16 * 8 * 4 = 512 bytes in one run, which relies on rows being packed at 64 bytes in
    // both textures.
    const std::vector<std::uint8_t> volumeTexels(slice, slice + 16 * 8 * 4);
    volume->Unlock();
    ASSERT_TRUE(flat->GetImpl()->Lock(Recti(), D3DLOCK_READONLY, 0));
    const auto* level = static_cast<const std::uint8_t*>(flat->GetImpl()->GetBits());
    EXPECT_EQ(volumeTexels, std::vector<std::uint8_t>(level, level + 16 * 8 * 4));
    flat->GetImpl()->Unlock(0);
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateVolumeTexture"),
                ElementsAre("IDirect3DDevice9::CreateVolumeTexture(16, 8, 1, 0, 0x00000000, 21, 1)"));
    volume->Release();
    flat->Release();
}

TEST_F(CubeAndVolumeTextureTest, VolumeSlicesComeFromStackedBandsAndReadBack)
{
    auto* volume = new Texture3D(4, 4, 3, D3DFMT_A8R8G8B8, 2, 0);
    const GradientImage image(4, 12);
    ASSERT_TRUE(volume->FromPixels(image.rows));
    ASSERT_TRUE(volume->Lock(Vector3i(), Vector3i(), D3DLOCK_READONLY));
    const auto* bits = static_cast<const std::uint8_t*>(volume->GetImpl()->GetBits());
    // Slice 2 begins at image row 8, whose first pixel (0, 8, 8, 200) is stored as (8, 8, 0, 200).
    // The slice pitch, not a computed size, gives its address.
    const auto* thirdSlice = bits + 2 * volume->GetImpl()->GetSlicePitch();
    EXPECT_THAT(std::vector<std::uint8_t>(thirdSlice, thirdSlice + 4), ElementsAre(8, 8, 0, 200));
    volume->Unlock();

    GradientImage back(4, 12);
    std::fill(back.bytes.begin(), back.bytes.end(), 0);
    ASSERT_TRUE(volume->ToPixels(back.rows));
    EXPECT_EQ(back.bytes, image.bytes);

    // The second corner is exclusive: (1, 1, 1) to (3, 3, 2) covers 2 x 2 x 1 texels. The log
    // lists left, top, right, bottom, then front and back.
    ASSERT_TRUE(volume->Lock(Vector3i(1, 1, 1), Vector3i(3, 3, 2), 0)) << "a sub-box from corner to corner";
    volume->Unlock();
    EXPECT_THAT(Calls("IDirect3DVolumeTexture9::LockBox").back(),
                "IDirect3DVolumeTexture9::LockBox(0, 1, 1, 3, 3, 1, 2, 0x00000000)");
    volume->Release();
}

TEST_F(CubeAndVolumeTextureTest, TheInstalledObserverHearsOfEveryTextureThatGoes)
{
    Forgetter forgetter;
    TextureLifetimeObserver::Install(&forgetter);
    auto* flat = new TextureBase<TextureImpl>();
    auto* cube = new TextureCube();
    auto* volume = new Texture3D();
    // Taken before the releases, while the pointers are still valid; the order matches the release
    // order, because the lists are compared element by element.
    const std::vector<const void*> expected = {flat, cube, volume};
    flat->Release();
    cube->Release();
    volume->Release();
    // Uninstalled before the local observer goes out of scope, so no later texture can report to a
    // dead object.
    TextureLifetimeObserver::Install(nullptr);
    EXPECT_EQ(forgetter.gone, expected);
}
