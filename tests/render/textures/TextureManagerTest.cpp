/*
 * Checks that the texture manager keeps one counted object for each resolved path and fills it
 * from a prepared side file, else from the image, else with a shared placeholder. The tests write
 * small images and side files into a temporary folder reached as "[TX]", load them, and compare
 * texels, log messages and recorded device calls. Side files take part only after a test has
 * installed the path mapping. Image texels carry their own position as colour, so a texel read
 * back tells where it came from. Flat, cube and volume textures have tables and placeholders of
 * their own.
 */
#include "render/textures/TextureManager.h"
#include "render/textures/TextureReading.h"

#include "data/files/FileSystem.h"
#include "foundation/math/Vector4.h"
#include "foundation/text/PathUtil.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DTexture9.h"
#include "render/images/Image.h"
#include "render/images/ImagePixelRows.h"
#include "render/images/ImageWriterManager.h"
#include "tests/data/files/ShortcutFolder.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/render/textures/SideFileBytes.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <thread>

using ::testing::ElementsAre;

namespace
{
// In the order TexelAt returns: red 255, green 0, blue 255, alpha 255.
constexpr std::uint32_t MAGENTA = 0xFF00FFFF;

// The colour of a texel of a 2D texture level (bytes blue, green, red, alpha) as 0xRRGGBBAA.
std::uint32_t TexelAt(TextureManager::Texture& texture, std::int32_t level, std::int32_t x, std::int32_t y)
{
    TextureImpl& impl = *texture.GetImpl();
    EXPECT_TRUE(impl.Lock(Recti(), D3DLOCK_READONLY, level));
    // Rows are a pitch apart, which may be more than the width times 4, so the pitch of the locked
    // level is used. Texel (3, 1) lies at one pitch plus 12 bytes.
    const auto* texel = static_cast<const std::uint8_t*>(impl.GetBits()) + y * impl.GetPitch() + 4 * x;
    // Red is widened first, because a byte becomes a signed int in a shift, and 255 << 24 does not
    // fit in one.
    const std::uint32_t color = (std::uint32_t{texel[2]} << 24) | (texel[1] << 16) | (texel[0] << 8) | texel[3];
    // The colour is already copied, as the pointer to the bits holds only while the level is
    // locked.
    impl.Unlock(level);
    return color;
}

// The first bytes of a locked 2D level.
std::string LevelBytes(TextureManager::Texture& texture, std::int32_t level, std::size_t count)
{
    TextureImpl& impl = *texture.GetImpl();
    EXPECT_TRUE(impl.Lock(Recti(), D3DLOCK_READONLY, level));
    // The bytes are taken in one run from the start of the level, so count must not exceed its
    // size, and any padding between rows would be included.
    std::string bytes(static_cast<const char*>(impl.GetBits()), count);
    impl.Unlock(level);
    return bytes;
}

// The manager's messages without the trace lines of the file layer (which end in a line feed).
std::vector<std::string> ManagerMessages(const CapturedLog& log)
{
    std::vector<std::string> messages = log.Messages();
    // This drops messages of the manager too if they end in a line feed, such as the one about a
    // level of the wrong size; tests look for those in the log directly.
    std::erase_if(messages, [](const std::string& message) { return !message.empty() && message.back() == '\n'; });
    return messages;
}
} // namespace

// Each test gets its own open device, folder and manager, so no texture of one test is found by
// the next.
class TextureManagerTest : public DeviceFixture
{
protected:
    TextureManagerTest()
    {
        Open();
        m_manager = std::make_unique<TextureManager>();
    }

    ~TextureManagerTest() override
    {
        // The manager goes while the folder and the device still exist. A test may have destroyed
        // it already, and then this does nothing.
        m_manager.reset();
    }

    // A 32-bit image file in the folder: colour (x, y) = (x, y, 7, 255).
    void WriteImage(const std::string& name, std::int32_t width, std::int32_t height)
    {
        Image image;
        ASSERT_TRUE(image.Create(width, height, 32));
        // A name may contain folders, such as "Data/Common/big.tga", which have to exist before
        // the image is written.
        std::filesystem::create_directories(std::filesystem::path(m_folder / name).parent_path());
        for (std::int32_t y = 0; y < height; ++y)
        {
            for (std::int32_t x = 0; x < width; ++x)
            {
                // The casts keep the low eight bits, so in an image 300 wide the red value starts
                // again at 0 from x = 256.
                image.SetColor(x, y, Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255));
            }
        }
        ASSERT_TRUE(ImageWriterManager::GetInstance()->WriteImage(String((m_folder / name).c_str()), image));
    }

    // The manager keys its textures by the resolved path and logs that path, so expected messages
    // are built from it.
    String Resolved(const char* name) { return FileSystem::GetInstance()->ResolvePath(name); }

    // The application's mapping of texture paths to side files, made here for the tests ("Data" as a
    // whole folder, so a temporary folder whose name ends in "data" keeps its name).
    String SideFilePath(const String& path)
    {
        // For example, "[TX]\Data\Common\Textures\wall.tga" becomes the resolved
        // "[TX]\DvdPc\Pc\Textures\wall.q7". A path without these folders only changes its
        // extension.
        String mapped = FileSystem::GetInstance()->ResolvePath(path);
        mapped.ReplaceNoCase("\\Data\\", "\\DvdPc\\");
        mapped.ReplaceNoCase("\\Common\\", "\\Pc\\");
        return PathUtil::ReplaceExtension(mapped, "q7");
    }

    // The delegate is bound to the fixture, which owns the manager and so outlives its calls.
    void InstallSideFiles() { m_manager->SetSideFilePathDelegate(SideFilePathDelegate(this, &TextureManagerTest::SideFilePath)); }

    ShortcutFolder m_folder{"[TX]"};
    std::unique_ptr<TextureManager> m_manager;
};

// The shortcut form and the resolved form of a path lead to the same entry, which lives until its
// last count is released.
TEST_F(TextureManagerTest, ANameLoadedThroughItsShortcutAndResolvedIsOneTexture)
{
    WriteImage("wall.tga", 4, 2);
    CapturedLog log;
    TextureManager::Texture* first = m_manager->LoadTexture("[TX]\\wall.tga", 2);
    ASSERT_NE(first, nullptr);
    TextureManager::Texture* second = m_manager->LoadTexture(Resolved("[TX]\\wall.tga"), 2);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    // Column 3, row 1, then the constant blue 7 and alpha 255.
    EXPECT_EQ(TexelAt(*first, 0, 3, 1), 0x030107FFu);
    const std::string key = Resolved("[TX]\\wall.tga").GetCString();
    // The list is exact and in order, so the second load is shown to log only the attempt and the
    // new count, with no second "Added".
    EXPECT_THAT(ManagerMessages(log),
                ElementsAre("Trying to load texture '" + key + "'", "Added new texture: '" + key + "'",
                            "Trying to load texture '" + key + "'", "    Already loaded, ref. count is now: 2"));

    // Releasing the last count removes the entry; the next load reads the file again.
    first->Release();
    log.Clear();
    second->Release();
    EXPECT_THAT(ManagerMessages(log), ElementsAre("Removing texture '" + key + "'"));
    EXPECT_TRUE(m_manager->GetTextures().map.empty());
    // Earlier calls are forgotten, so the one CreateTexture below belongs to the load after the
    // entry was removed.
    ClearCalls();
    TextureManager::Texture* again = m_manager->LoadTexture("[TX]\\wall.tga", 2);
    EXPECT_EQ(Calls("IDirect3DDevice9::CreateTexture").size(), 1u);
    again->Release();
}

// Pointers handed out for a stub have to stay valid, so a later load fills the same object instead
// of making another.
TEST_F(TextureManagerTest, AStubTakenFirstKeepsItsAddressWhenTheLoadFillsIt)
{
    WriteImage("late.tga", 8, 4);
    CapturedLog log;
    // A stub has an entry and a count but no device data. Its mip mode 0 is fixed here; the
    // requests below ask for mode 2 and do not change it.
    TextureManager::Texture* stub = m_manager->CreateTextureStub("[TX]\\late.tga", 0);
    ASSERT_NE(stub, nullptr);
    EXPECT_EQ(stub->GetImpl(), nullptr);
    TextureManager::Texture* sameStub = m_manager->CreateTextureStub("[TX]\\late.tga", 2);
    EXPECT_EQ(sameStub, stub);
    EXPECT_TRUE(log.Contains("    Stub already exists, ref. count is now: 2"));

    TextureManager::Texture* loaded = m_manager->LoadTexture("[TX]\\late.tga", 2);
    EXPECT_EQ(loaded, stub);
    EXPECT_EQ(stub->GetReferenceCount(), 3);
    ASSERT_NE(stub->GetImpl(), nullptr);
    EXPECT_EQ(stub->GetImpl()->GetWidth(), 8);
    EXPECT_EQ(stub->GetImpl()->GetHeight(), 4);
    EXPECT_EQ(stub->GetImpl()->GetLevels(), 1) << "the stub's mip mode 0 holds";
    EXPECT_EQ(m_manager->GetTextures().map.size(), 1u);
    EXPECT_TRUE(log.Contains("Added new texture: '" + std::string(Resolved("[TX]\\late.tga").GetCString()) + "'"));

    log.Clear();
    // Once filled, the same request logs "Already loaded" instead of "Stub already exists", and it
    // still adds a count.
    EXPECT_EQ(m_manager->CreateTextureStub("[TX]\\late.tga", 2), stub);
    EXPECT_THAT(ManagerMessages(log), ElementsAre("Trying to create texture stub '" + std::string(Resolved("[TX]\\late.tga").GetCString()) + "'",
                                            "    Already loaded, ref. count is now: 4"));
    // Four counts are held: two from stub requests, one from the load and one from the request
    // after it.
    for (int i = 0; i < 4; ++i)
    {
        stub->Release();
    }
}

// Modes 1 and 2 build a chain when both sides are powers of two; for other sizes both give one
// level, and only mode 1 warns. Mode 0 gives one level.
TEST_F(TextureManagerTest, MipModesDecideTheLevelsAndEachLevelIsTheBoxReductionOfTheLast)
{
    WriteImage("odd.tga", 300, 200);
    WriteImage("wide.tga", 256, 64);
    // The 7 levels of the 256 x 64 image run down to 4 x 1: the chain ends when the shorter side
    // reaches 1.
    const struct
    {
        const char* name;
        std::int32_t mipMode;
        std::int32_t levels;
        bool warned;
    } cases[] = {
        {"[TX]\\odd.tga", 1, 1, true},
        {"[TX]\\odd.tga", 2, 1, false},
        {"[TX]\\wide.tga", 2, 7, false},
        {"[TX]\\wide.tga", 1, 7, false},
        {"[TX]\\wide.tga", 0, 1, false},
    };
    for (const auto& c : cases)
    {
        CapturedLog log;
        TextureManager::Texture* texture = m_manager->LoadTexture(c.name, c.mipMode);
        EXPECT_EQ(texture->GetImpl()->GetLevels(), c.levels) << c.name << " mode " << c.mipMode;
        const std::string warning = "MipMaps are not supported for non power of 2 textures! ('" +
                                    std::string(Resolved(c.name).GetCString()) + "' (300x200))";
        EXPECT_EQ(log.Contains(warning), c.warned) << c.name << " mode " << c.mipMode;
        if (c.levels == 7)
        {
            // Level 1 texel (5, 3) is the mean of (10..11, 6..7): x 10.5 and y 6.5, truncated.
            EXPECT_EQ(TexelAt(*texture, 1, 5, 3), 0x0A0607FFu);
            // Each level truncates its means, so the first texel's x value goes 0, 1, 3, 7, 15, 31
            // over levels 1 to 6, and 31 is 0x1F. The same holds for y.
            EXPECT_EQ(TexelAt(*texture, 6, 0, 0), 0x1F1F07FFu);
        }
        // Without the release the next case of this name would get the same object, with the
        // levels of this mode.
        texture->Release();
    }
}

// A name without data still gets an object and an entry of its own; only the device data behind it
// is shared with the placeholder.
TEST_F(TextureManagerTest, ANameWithoutDataSharesTheMagentaPlaceholderAndCountsLikeAnyOther)
{
    CapturedLog log;
    TextureManager::Texture* missing = m_manager->LoadTexture("[TX]\\nothing.tga", 2);
    ASSERT_NE(missing, nullptr);
    TextureManager::Texture* placeholder = m_manager->GetMissingTexture();
    EXPECT_NE(missing, placeholder);
    EXPECT_EQ(missing->GetImpl(), placeholder->GetImpl());
    EXPECT_EQ(TexelAt(*missing, 0, 5, 9), MAGENTA);
    EXPECT_TRUE(log.Contains("Texture '" + std::string(Resolved("[TX]\\nothing.tga").GetCString()) + "' could not be loaded."));
    // The failed name stays in the table, so asking again returns the same object and adds a
    // count.
    EXPECT_EQ(m_manager->LoadTexture("[TX]\\nothing.tga", 2), missing);
    EXPECT_EQ(missing->GetReferenceCount(), 2);
    missing->Release();
    missing->Release();
    // GetMissingTexture handed out a count, which goes back here.
    placeholder->Release();

    // The same name is used for all three kinds, and each finds the placeholder of its own kind.
    TextureCube* cube = m_manager->LoadCubeTexture("[TX]\\nothing.tga", 2);
    EXPECT_EQ(cube->GetImpl(), m_manager->GetCubeTextures().placeholder->GetImpl());
    Texture3D* volume = m_manager->LoadTexture3D("[TX]\\nothing.tga", 2);
    EXPECT_EQ(volume->GetImpl(), m_manager->GetVolumeTextures().placeholder->GetImpl());
    cube->Release();
    volume->Release();
}

TEST_F(TextureManagerTest, SideFilesAreFoundThroughTheApplicationsMappingAndCopiedLevelByLevel)
{
    // The image exists as well, so the letters read back below show that the side file is
    // preferred.
    WriteImage("Data/Common/Textures/wall.tga", 4, 4);
    // The levels of a 4 x 4 texture with 4 bytes per texel take 4 * 4 * 4 = 64, 2 * 2 * 4 = 16 and
    // 4 bytes. A letter for each level would reveal a copy from the wrong offset.
    const std::string levels = std::string(64, 'a') + std::string(16, 'b') + std::string(4, 'c');
    // The fields are format, width, height, level count, flags and the level sizes.
    m_folder.WriteFile("DvdPc/Pc/Textures/wall.q7", SideFileBytes({21, 4, 4, 3, 1, {64, 16, 4}}, levels));
    InstallSideFiles();
    // The mapping is checked by itself first, so that a failure below points at the loading.
    EXPECT_EQ(SideFilePath("[TX]\\Data\\Common\\Textures\\wall.tga"), Resolved("[TX]\\DvdPc\\Pc\\Textures\\wall.q7"));

    CapturedLog log;
    TextureManager::Texture* texture = m_manager->LoadTexture("[TX]\\Data\\Common\\Textures\\wall.tga", 2);
    ASSERT_NE(texture->GetImpl(), nullptr);
    EXPECT_EQ(texture->GetImpl()->GetLevels(), 3);
    EXPECT_EQ(LevelBytes(*texture, 0, 64), std::string(64, 'a'));
    EXPECT_EQ(LevelBytes(*texture, 1, 16), std::string(16, 'b'));
    EXPECT_EQ(LevelBytes(*texture, 2, 4), std::string(4, 'c'));
    // The flags come from the header of the side file.
    EXPECT_EQ(texture->GetFlags(), 1u);
    EXPECT_TRUE(log.Contains("    Found .q7 file '" + std::string(Resolved("[TX]\\DvdPc\\Pc\\Textures\\wall.q7").GetCString()) + "'"));
    EXPECT_TRUE(log.Contains("Info: Width: 4   Height: 4   Format:  (21)   MipLevels: 3   Flags: 1"));
    EXPECT_TRUE(log.Contains("    Added new texture: '" + std::string(Resolved("[TX]\\Data\\Common\\Textures\\wall.tga").GetCString()) + "'"));
    texture->Release();

    // Without a side file the image follows.
    WriteImage("Data/Common/Textures/plain.tga", 2, 2);
    log.Clear();
    texture = m_manager->LoadTexture("[TX]\\Data\\Common\\Textures\\plain.tga", 0);
    EXPECT_TRUE(log.Contains("Corresponding .q7 file for texture '" +
                             std::string(Resolved("[TX]\\Data\\Common\\Textures\\plain.tga").GetCString()) + "' could not be found!"));
    EXPECT_EQ(TexelAt(*texture, 0, 1, 1), 0x010107FFu);
    texture->Release();
}

// A side file that cannot be used must not cost the texture: the reason is logged and the image of
// the same name is read.
TEST_F(TextureManagerTest, SideFilesWhoseLevelsDoNotFitAreRefusedAndTheImageIsUsed)
{
    WriteImage("Data/Common/big.tga", 4, 4);
    WriteImage("Data/Common/short.tga", 4, 4);
    // Level 0 of a 4 x 4 A8R8G8B8 texture holds 64 bytes.
    m_folder.WriteFile("DvdPc/Pc/big.q7", SideFileBytes({21, 4, 4, 1, 1, {80}}, std::string(80, 'x')));
    // One byte short: the table promises 64 bytes and the file ends after 63.
    m_folder.WriteFile("DvdPc/Pc/short.q7", SideFileBytes({21, 4, 4, 1, 1, {64}}, std::string(63, 'x')));
    // Sides no device creates: one whose bytes would take gigabytes, one whose row pitch wraps 32 bits.
    for (const std::uint32_t width : {1u << 28, 1u << 30})
    {
        // A row of 2^28 texels of 4 bytes takes 2^30 bytes, so four rows take 4 GiB. A row of 2^30
        // texels takes 2^32 bytes, which wraps to 0 in 32 bits.
        const std::string name = "Data/Common/wide" + std::to_string(width);
        WriteImage(name + ".tga", 4, 4);
        m_folder.WriteFile("DvdPc/Pc/wide" + std::to_string(width) + ".q7", SideFileBytes({21, width, 4, 1, 1, {64}}, std::string(64, 'x')));
    }
    InstallSideFiles();

    CapturedLog log;
    TextureManager::Texture* big = m_manager->LoadTexture("[TX]\\Data\\Common\\big.tga", 0);
    TextureManager::Texture* cut = m_manager->LoadTexture("[TX]\\Data\\Common\\short.tga", 0);
    // The numbers in these names are 2^28 and 2^30 in decimal, as the loop above wrote them.
    for (const char* wide : {"[TX]\\Data\\Common\\wide268435456.tga", "[TX]\\Data\\Common\\wide1073741824.tga"})
    {
        TextureManager::Texture* texture = m_manager->LoadTexture(wide, 0);
        // Texel (3, 2) of the image. The side file's letters would give 0x78 in each byte.
        EXPECT_EQ(TexelAt(*texture, 0, 3, 2), 0x030207FFu) << wide;
        texture->Release();
    }
    // Two separate checks speak here: the size in the table has to match what the texture level
    // takes, and the file has to hold as many bytes as the table says.
    EXPECT_TRUE(log.Contains("TextureManager: level 0 of '" + std::string(Resolved("[TX]\\DvdPc\\Pc\\big.q7").GetCString()) +
                             "' holds 80 bytes, the texture level takes 64\n"));
    EXPECT_TRUE(log.Contains("TextureSideFile: level 0 of '" + std::string(Resolved("[TX]\\DvdPc\\Pc\\short.q7").GetCString()) +
                             "' needs 64 bytes, the file holds 63 more\n"));
    EXPECT_EQ(TexelAt(*big, 0, 3, 2), 0x030207FFu);
    EXPECT_EQ(TexelAt(*cut, 0, 3, 2), 0x030207FFu);
    big->Release();
    cut->Release();
}

TEST_F(TextureManagerTest, ACubeSideFileWhoseHeightIsNoSixFacesIsTakenAsItStands)
{
    // A height of 13 is not a multiple of six, and the edge comes out as 2. The 48 bytes give each
    // face 8, half of the 16 a 2 x 2 face takes, so only 8 are compared below.
    m_folder.WriteFile("DvdPc/Pc/tall.q7", SideFileBytes({21, 2, 13, 1, 1, {48}}, std::string(48, 'f')));
    InstallSideFiles();
    ClearCalls();
    TextureCube* tall = m_manager->LoadCubeTexture("[TX]\\Data\\Common\\tall.tga", 0);
    // The recorded arguments are edge length, level count (0 asks for the full chain), usage,
    // format and pool.
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateCubeTexture"), ElementsAre("IDirect3DDevice9::CreateCubeTexture(2, 0, 0x00000000, 21, 1)"));
    ASSERT_TRUE(tall->LockFace(Recti(), D3DLOCK_READONLY, 5));
    EXPECT_EQ(std::string(static_cast<const char*>(tall->GetBits()), 8), std::string(8, 'f'));
    tall->UnlockFace(5);
    tall->Release();
}

// Covers the layouts that lead to a cube or a volume: six faces in a side file, six bands stacked
// in an image, and 128 slices stacked in an image.
TEST_F(TextureManagerTest, CubesComeFromSideFilesOrSixFaceImagesAndVolumesFrom128Slices)
{
    // A cube side file of edge 4: height 24 in the header, level 0 of the six faces in one entry.
    std::string faces;
    for (char face = 0; face < 6; ++face)
    {
        // Each face is filled with its own digit, so the bytes read back name the face they were
        // stored for.
        faces += std::string(64, static_cast<char>('0' + face));
    }
    // The table lists three levels, but only the 384 bytes of level 0 follow. The load succeeds,
    // so the sizes of the later levels are not held against the file.
    m_folder.WriteFile("DvdPc/Pc/sky.q7", SideFileBytes({21, 4, 24, 3, 1, {6 * 64, 100, 100}}, faces));
    InstallSideFiles();
    ClearCalls();
    TextureCube* sky = m_manager->LoadCubeTexture("[TX]\\Data\\Common\\sky.tga", 2);
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateCubeTexture"), ElementsAre("IDirect3DDevice9::CreateCubeTexture(4, 0, 0x00000000, 21, 1)"));
    EXPECT_EQ(sky->GetMipFilter(), 0u);
    ASSERT_TRUE(sky->LockFace(Recti(), D3DLOCK_READONLY, 5));
    // Face 5 comes last, so its digit shows that the copy started 5 * 64 = 320 bytes into the
    // level.
    EXPECT_EQ(std::string(static_cast<const char*>(sky->GetBits()), 64), std::string(64, '5'));
    sky->UnlockFace(5);
    sky->Release();

    // Without the mapping, the loads below read the images.
    m_manager->ClearSideFilePathDelegate();
    WriteImage("box.tga", 2, 12);
    TextureCube* box = m_manager->LoadCubeTexture("[TX]\\box.tga", 2);
    EXPECT_EQ(box->GetWidth(), 2);
    EXPECT_EQ(box->GetHeight(), 2);
    Image back;
    ASSERT_TRUE(back.Create(2, 12, 32));
    // ToPixels stacks the six faces into the image again, in the layout they were read from.
    ASSERT_TRUE(box->ToPixels(ImagePixelRows(back)));
    // Row 11 is 5 * 2 + 1, the second row of the sixth face.
    EXPECT_EQ(back.GetColor(1, 11).GetPacked(), 0x010B07FFu) << "the bottom band is face -Z";
    box->Release();

    // An image taller than six square faces gives a cube of its width, each face cut from a sixth of the
    // image's height; one too short for them gives the placeholder, not a cube of its width.
    WriteImage("tall.tga", 2, 18);
    ClearCalls();
    TextureCube* tall = m_manager->LoadCubeTexture("[TX]\\tall.tga", 2);
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateCubeTexture"), ElementsAre("IDirect3DDevice9::CreateCubeTexture(2, 0, 0x00000000, 21, 1)"));
    Image tallBack;
    ASSERT_TRUE(tallBack.Create(2, 18, 32));
    ASSERT_TRUE(tall->ToPixels(ImagePixelRows(tallBack)));
    // A sixth of the image is 18 / 6 = 3 rows, of which a 2 x 2 face fills two. The second face
    // starts at row 3, so its row 1 is image row 4.
    EXPECT_EQ(tallBack.GetColor(1, 4).GetPacked(), 0x010407FFu) << "row 1 of face -X";
    tall->Release();

    // A sixth of the height is 12 / 6 = 2 rows, fewer than the 8 a square face of this width
    // needs.
    WriteImage("flat.tga", 8, 12);
    CapturedLog log;
    TextureCube* flat = m_manager->LoadCubeTexture("[TX]\\flat.tga", 2);
    EXPECT_EQ(flat->GetImpl(), m_manager->GetCubeTextures().placeholder->GetImpl());
    EXPECT_TRUE(log.Contains("Texture '" + std::string(Resolved("[TX]\\flat.tga").GetCString()) +
                             "' of 8 x 12 pixels is too short for six square faces."));
    flat->Release();

    // The slices are stacked in the image: 256 / 128 = 2 rows each, which gives a volume of 2 x 2
    // x 128.
    WriteImage("fog.tga", 2, 256);
    ClearCalls();
    Texture3D* fog = m_manager->LoadTexture3D("[TX]\\fog.tga", 2);
    EXPECT_THAT(Calls("IDirect3DDevice9::CreateVolumeTexture"),
                ElementsAre("IDirect3DDevice9::CreateVolumeTexture(2, 2, 128, 0, 0x00000000, 21, 1)"));
    EXPECT_EQ(fog->GetDepth(), 128);
    fog->Release();
}

// Unloading drops the device data but keeps the object, its count and its entry, so pointers held
// elsewhere stay good until the reload.
TEST_F(TextureManagerTest, UnloadLeavesAStubThatReloadFillsAgain)
{
    WriteImage("swap.tga", 4, 4);
    TextureManager::Texture* texture = m_manager->LoadTexture("[TX]\\swap.tga", 2);
    m_manager->UnloadTexture(texture);
    EXPECT_EQ(texture->GetImpl(), nullptr);
    EXPECT_EQ(texture->GetReferenceCount(), 1);
    EXPECT_EQ(m_manager->GetTextures().map.size(), 1u);
    m_manager->ReloadTexture(texture);
    ASSERT_NE(texture->GetImpl(), nullptr);
    // The reload takes no mip mode; the three levels of 4, 2 and 1 texels show that mode 2 of the
    // first load still holds.
    EXPECT_EQ(texture->GetImpl()->GetLevels(), 3);
    EXPECT_EQ(texture->GetReferenceCount(), 1);
    texture->Release();
}

// Textures still held when the manager goes are logged and destroyed with it, and one held twice
// is reported once, with its count.
TEST_F(TextureManagerTest, ShutdownReportsEachTextureStillHeldOnceAndDestroysIt)
{
    WriteImage("kept.tga", 4, 4);
    TextureManager::Texture* kept = m_manager->LoadTexture("[TX]\\kept.tga", 2);
    // The returned pointer is not needed: this call is there for the second count, which the dump
    // and the shutdown report.
    m_manager->LoadTexture("[TX]\\kept.tga", 2);
    // A created texture has no path, so it is kept in a list beside the map. The dump below leaves
    // it out, while the shutdown reports it by size and format.
    TextureManager::Texture* created = m_manager->CreateTexture(8, 4, D3DFMT_A8R8G8B8, 1);
    EXPECT_THAT(m_manager->GetTextures().created, ElementsAre(created));

    CapturedLog log;
    m_manager->DumpLoadedTextures();
    const std::string key = Resolved("[TX]\\kept.tga").GetCString();
    EXPECT_THAT(ManagerMessages(log), ElementsAre("=======================================", "Dump Loaded Textures:",
                                            "[0] " + key + " (size: 4x4) 2", "======================================="));
    log.Clear();
    char address[32];
    // The text is made before the manager goes, because the object is destroyed with it. It has at
    // least eight hexadecimal digits, as in the log message.
    std::snprintf(address, sizeof(address), "0x%08llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(kept)));
    m_manager.reset();
    EXPECT_THAT(ManagerMessages(log), ElementsAre("Loaded texture <" + key + "> (" + address + ") was not deleted! (ref. count: 2)",
                                            "Removing texture '" + key + "'",
                                            "Created texture <8 x 4, format: 21> was not deleted!"));
}

TEST_F(TextureManagerTest, TextureExistsAsksForTheSideFileOrTheNamedFile)
{
    WriteImage("Data/Common/only.tga", 2, 2);
    // This name has a side file but no image, so the answer for it depends on the mapping.
    m_folder.WriteFile("DvdPc/Pc/prepared.q7", SideFileBytes({21, 1, 1, 1, 1, {4}}, "abcd"));
    EXPECT_TRUE(m_manager->TextureExists("[TX]\\Data\\Common\\only.tga"));
    EXPECT_FALSE(m_manager->TextureExists("[TX]\\Data\\Common\\prepared.tga"));
    InstallSideFiles();
    // The mapping adds a place to look: an image without a side file still counts as existing.
    EXPECT_TRUE(m_manager->TextureExists("[TX]\\Data\\Common\\only.tga"));
    EXPECT_TRUE(m_manager->TextureExists("[TX]\\Data\\Common\\prepared.tga"));
    EXPECT_FALSE(m_manager->TextureExists("[TX]\\Data\\Common\\neither.tga"));
}

// Whichever thread reaches a name first, both have to end with the same object, filled and counted
// twice.
TEST_F(TextureManagerTest, AStubAndALoadOfTheSameNameOnTwoThreadsEndWithOneObject)
{
    constexpr int NAMES = 16;
    for (int i = 0; i < NAMES; ++i)
    {
        WriteImage("race" + std::to_string(i) + ".tga", 2, 2);
    }
    std::vector<TextureManager::Texture*> stubs(NAMES);
    std::vector<TextureManager::Texture*> loads(NAMES);
    std::thread stubber([&] {
        // Both threads go through the names in the same order, which makes them likely to meet on
        // the same name. Each writes only to its own vector.
        for (int i = 0; i < NAMES; ++i)
        {
            stubs[i] = m_manager->CreateTextureStub(String::Format("[TX]\\race%d.tga", i), 2);
        }
    });
    std::thread loader([&] {
        for (int i = 0; i < NAMES; ++i)
        {
            loads[i] = m_manager->LoadTexture(String::Format("[TX]\\race%d.tga", i), 2);
        }
    });
    // Both threads have to end before their vectors are read.
    stubber.join();
    loader.join();
    for (int i = 0; i < NAMES; ++i)
    {
        EXPECT_EQ(stubs[i], loads[i]);
        EXPECT_EQ(loads[i]->GetReferenceCount(), 2);
        // The data has to be there even where the stub came first, since the load then fills it.
        EXPECT_NE(loads[i]->GetImpl(), nullptr);
        stubs[i]->Release();
        loads[i]->Release();
    }
    // All counts are returned, so an entry left here would mean that a name had been entered twice
    // or a count lost.
    EXPECT_TRUE(m_manager->GetTextures().map.empty());
}

TEST_F(TextureManagerTest, WithoutAPlaceholderANameWithoutDataGivesAStubWithoutDeviceData)
{
    // What a manager whose placeholders the heap could not give hands out for a name without data.
    const String key = Resolved("[TX]\\nothing.tga");
    CapturedLog log;
    // The reading functions are called directly, with an empty delegate and a null placeholder, so
    // there is neither a side file nor shared data to fall back on.
    TextureManager::Texture* texture = ReadTexture(key, 2, SideFilePathDelegate(), nullptr);
    TextureCube* cube = ReadCubeTexture(key, SideFilePathDelegate(), nullptr);
    Texture3D* volume = ReadTexture3D(key, nullptr);
    // The objects themselves still have to exist: callers get a stub to hold and release, not
    // null.
    ASSERT_TRUE(texture != nullptr && cube != nullptr && volume != nullptr);
    EXPECT_EQ(texture->GetImpl(), nullptr);
    EXPECT_EQ(cube->GetImpl(), nullptr);
    EXPECT_EQ(volume->GetImpl(), nullptr);
    texture->Release();
    cube->Release();
    volume->Release();
}
