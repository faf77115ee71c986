#include "foundation/memory/Heap.h"
#include "foundation/memory/Memory.h"
#include "platform/swf/Swf.h"
#include "render/images/Image.h"
#include "render/images/ImagePixelRows.h"
#include "tests/ui/flash/FlashFixture.h"
#include "ui/flash/FlashManager.h"
#include "tests/support/SampleData.h"

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using FlashStartupTest = FlashFixture;

TEST_F(FlashStartupTest, TheHeapIsRegisteredAsHeap3OverItsOwnBlock)
{
    EXPECT_STREQ(Memory::GetHeapName(FlashFile::HEAP_ID), "Swf(Flash)");
    HeapStatistics statistics{};
    Memory::GetHeapStatistics(FlashFile::HEAP_ID, &statistics);
    EXPECT_EQ(statistics.total, FlashFile::HEAP_SIZE);

    // The players' memory comes from this heap, so Shutdown has to run before DestroyHeap, and
    // CreateHeap before Initialize on the way back. The total in the log line, 14680064, is 14 x
    // 1024 x 1024 bytes.
    FlashFile::Shutdown();
    FlashFile::DestroyHeap();
    EXPECT_EQ(Memory::GetHeap(FlashFile::HEAP_ID), nullptr);
    EXPECT_TRUE(m_log.Contains("FlashFile::DestroyHeap: Swf(Flash) total 14680064, used "));
    FlashFile::CreateHeap();
    FlashFile::Initialize();
}

TEST_F(FlashStartupTest, PlayerBlocksAreRoundedTo128BytesAndAlignedTo32InTheFlashHeap)
{
    const SwfAllocator& allocator = GetFlashManager().allocator;
    Heap* heap = Memory::GetHeap(FlashFile::HEAP_ID);
    // Sizes go up to the next multiple of 128 and exact multiples stay: 129 becomes 256, and 1000
    // becomes 8 x 128 = 1024.
    const std::pair<std::size_t, std::size_t> sizes[] = {{1, 128}, {128, 128}, {129, 256}, {1000, 1024}};
    for (const auto& [size, rounded] : sizes)
    {
        std::size_t actual = 0;
        void* block = allocator.allocate(allocator.userData, size, &actual);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(actual, rounded) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % FlashFile::PLAYER_BLOCK_ALIGNMENT, 0u) << size;
        EXPECT_EQ(Memory::GetOwnerHeap(block), heap) << size;
        // The heap may hand out more than was asked for, so only the lower bound is fixed, while
        // the size reported to the player has to be the rounded one exactly.
        EXPECT_GE(Memory::GetAllocationSize(block), rounded) << size;
        const std::size_t used = heap->GetUsedSize();
        allocator.free(allocator.userData, block);
        EXPECT_LT(heap->GetUsedSize(), used) << size;
    }
}

TEST_F(FlashStartupTest, MoviesLiveInTheFlashHeap)
{
    Heap* heap = Memory::GetHeap(FlashFile::HEAP_ID);
    const std::size_t usedBefore = heap->GetUsedSize();
    FlashFile* file = Create("[CP]/Gui/a.swf");
    const std::size_t usedByMovie = heap->GetUsedSize();
    EXPECT_GT(usedByMovie, usedBefore);
    FlashFile::Unload(file);
    // Unload only queues the player; its blocks return to the heap once the pending players are
    // destroyed. The check compares with the use while the movie was loaded, so memory that stays
    // allocated for other reasons does not matter.
    FlashFile::DestroyPendingPlayers();
    EXPECT_LT(heap->GetUsedSize(), usedByMovie) << "the player's blocks go back to the heap";
}

TEST_F(FlashStartupTest, InitializeSetsThePlayerUpInOrder)
{
    FlashFile::Shutdown();
    // Restore comes after Shutdown so that the exact match below sees the calls of Initialize
    // alone.
    SwfStandIn::Restore();
    FlashFile::Initialize();
    // The warning and trace callbacks are in place before the draw context and the fonts library
    // are made, so trouble in those steps can be reported. The context also has to exist before
    // SwfSetSwfDraw can hand it to the player.
    EXPECT_THAT(SwfStandIn::GetCallLog().GetCalls(),
                ElementsAre("SwfInit()", "SwfSetWarningCallback(callback)", "SwfSetTraceCallbackUTF8(callback)",
                            "SwfSetAS3ExternalFunctionCallbackUTF8(callback)",
                            "SwfSetRuntimeTranslationFunctionUTF16(callback, callback)", "SwfDrawCreateContext(device)",
                            "SwfDrawSetResourcePoolLimits(2, 5000, 4194304)", "SwfSetSwfDraw(context)",
                            "SwfLibraryCreateFromMemory(Fonts.swf, library 1)",
                            "SwfSetTextureSubstitutionCallbacks(callback, callback)"));
    EXPECT_EQ(SwfStandIn::GetLiveLibraryCount(), 1);
}

TEST_F(FlashStartupTest, TheFallbackTextureIs32By32TransparentBlack)
{
    TextureBase<TextureImpl>* texture = GetFlashManager().fallbackTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetImpl()->GetWidth(), 32);
    EXPECT_EQ(texture->GetImpl()->GetHeight(), 32);
    EXPECT_EQ(texture->GetImpl()->GetFormat(), D3DFMT_A8R8G8B8);
    EXPECT_EQ(texture->GetImpl()->GetLevels(), 1);
    Image image;
    ASSERT_TRUE(image.Create(32, 32, 32));
    // Filling the image with 0xAB first makes a ToPixels that copies nothing fail the test, since
    // untouched memory could be zero by chance.
    std::fill_n(image.GetPixels(), 32 * 32 * 4, std::uint8_t{0xAB});
    ASSERT_TRUE(texture->ToPixels(0, ImagePixelRows(image)));
    EXPECT_TRUE(std::all_of(image.GetPixels(), image.GetPixels() + 32 * 32 * 4, [](std::uint8_t b) { return b == 0; }));
}

TEST_F(FlashStartupTest, AFontsLibraryThatFailsIsLoggedAndTheGameRunsOn)
{
    struct Case
    {
        const char* contents;
        const char* message;
    };
    // A missing file and one of three bytes end in the same code, 10, while a longer file that
    // does not start like a movie gives 11.
    const Case cases[] = {
        {nullptr, "Error creating Swf Flash Library: 10"},
        {"FWS", "Error creating Swf Flash Library: 10"},
        {"GIF89a, no movie", "Error creating Swf Flash Library: 11"},
    };
    for (const Case& row : cases)
    {
        // Each row starts the layer again, as the library is loaded in Initialize. The old file is
        // removed first, which leaves the null row without one.
        FlashFile::Shutdown();
        std::filesystem::remove(m_folder.Path() / "Common/Gui/Misc/Fonts.swf");
        if (row.contents != nullptr)
            m_folder.WriteFile("Common/Gui/Misc/Fonts.swf", row.contents);
        m_log.Clear();
        FlashFile::Initialize();
        EXPECT_TRUE(m_log.Contains(row.message)) << row.message;
        EXPECT_EQ(SwfStandIn::GetLiveLibraryCount(), 0);
        FlashFile* file = Create("[CP]/Gui/a.swf");
        EXPECT_NE(file, nullptr) << "movies play without the fonts";
        FlashFile::Unload(file);
    }
}

TEST_F(FlashStartupTest, Warnings202And104AreDroppedOthersLogged)
{
    FlashFile* file = Create("[CP]/Gui/a.swf");
    m_log.Clear();
    SwfStandIn::InjectWarning(file->GetPlayer(), 202, "frame skipped");
    SwfStandIn::InjectWarning(file->GetPlayer(), 104, "font substituted");
    SwfStandIn::InjectWarning(file->GetPlayer(), 315, "unknown tag");
    // A warning can come without a player, and it is logged like the others.
    SwfStandIn::InjectWarning(nullptr, 7, "out of handles");
    EXPECT_THAT(FlashMessages(), ElementsAre("Warning 315: unknown tag", "Warning 7: out of handles"));
    FlashFile::Unload(file);
}

TEST_F(FlashStartupTest, ShutdownDestroysEveryPlayerAndLibraryThenTheLibraryAndRenderer)
{
    FlashFile* shown = Shown("[CP]/Gui/a.swf", 1);
    FlashFile* hidden = Create("[CP]/Gui/b.swf");
    FlashFile* unloaded = Create("[CP]/Gui/c.swf");
    // The numbers are read while all three movies are loaded, because the expected calls need them
    // after the players are gone.
    const std::uint32_t numbers[] = {Number(shown), Number(hidden), Number(unloaded)};
    FlashFile::Unload(unloaded);
    ClearLogs();
    m_log.Clear();

    FlashFile::Shutdown();
    // The movie already waiting for destruction goes first, then the shown and the hidden one. The
    // library follows the players, and the draw context outlives SwfShutdown. The game's log names
    // only the movie that was waiting.
    EXPECT_THAT(SwfStandIn::GetCallLog().GetCalls(),
                ElementsAre("SwfPlayerDestroy(player " + std::to_string(numbers[2]) + ")",
                            "SwfPlayerDestroy(player " + std::to_string(numbers[0]) + ")",
                            "SwfPlayerDestroy(player " + std::to_string(numbers[1]) + ")", "SwfLibraryDestroy(library 1)",
                            "SwfShutdown()", "SwfDrawDestroyContext(context)"));
    EXPECT_THAT(FlashMessages(), ElementsAre("DESTROYING UNLOADING FLASH FILE '[CP]/Gui/c.swf'"));
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), 0);
    EXPECT_FALSE(FlashFile::IsLoaded("[CP]/Gui/a.swf"));
    FlashFile::Initialize();
}

TEST_F(FlashStartupTest, DeviceEventsReleaseTheRenderersResourcesBeforeAReset)
{
    struct Case
    {
        int level;
        bool answer;
        std::size_t releases;
    };
    // Of the levels tried, 0, 1 and 2 are accepted and only 1 releases the renderer's resources; 3
    // and -1, on either side of that range, are answered with false.
    const Case cases[] = {{0, true, 0}, {1, true, 1}, {2, true, 0}, {3, false, 0}, {-1, false, 0}};
    for (const Case& row : cases)
    {
        ClearLogs();
        EXPECT_EQ(FlashFile::OnDeviceEvent(static_cast<RenderDevice::DeviceCooperativeLevel>(row.level)), row.answer)
            << row.level;
        EXPECT_EQ(SwfStandIn::GetCallLog().Count("SwfDrawReleaseDeviceResources"), row.releases) << row.level;
    }
}

TEST_F(FlashStartupTest, ADeviceResetDuringPlayLeavesEveryMovieIntact)
{
    FlashFile* back = Shown("[CP]/Gui/a.swf", 1);
    FlashFile* front = Shown("[CP]/Gui/b.swf", 2);
    Draw();
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::NotReset);
    {
        // Direct3D 9 refuses a reset while resources in the default pool are alive, so getting
        // DeviceReset here shows that the renderer released its own. The inner block ends the lock
        // before the movies tick and draw.
        DeviceLock lock;
        ASSERT_EQ(m_device.CheckCooperativeLevel(), RenderDevice::DeviceReset) << "the renderer let go of its resources";
    }
    // Clearing here limits the vertex buffer count and the drawn players to what happens after the
    // reset.
    ClearLogs();
    FlashFile::TickAll();
    Draw();
    EXPECT_TRUE(FlashFile::IsLoaded("[CP]/Gui/a.swf"));
    EXPECT_TRUE(FlashFile::IsLoaded("[CP]/Gui/b.swf"));
    EXPECT_THAT(Drawn(), ElementsAre(Number(back), Number(front)));
    EXPECT_EQ(D3D9StandIn::GetCallLog().Count("IDirect3DDevice9::CreateVertexBuffer"), 1u)
        << "the renderer makes its resources again";
    FlashFile::Unload(back);
    FlashFile::Unload(front);
}

TEST_F(FlashStartupTest, TheSampleDataHoldsAFontsLibraryThePlayerLoads)
{
    FlashFile::Shutdown();
    // Pointing the shortcut at the sample data makes Initialize load the library from there. The
    // shortcut is set back between a Shutdown and an Initialize, so the layer ends up running on
    // the test folder's file again.
    FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc").c_str());
    m_log.Clear();
    FlashFile::Initialize();
    EXPECT_EQ(SwfStandIn::GetLiveLibraryCount(), 1);
    EXPECT_THAT(FlashMessages(), IsEmpty());
    FlashFile::Shutdown();
    FileSystem::GetInstance()->AddShortcut("[PP]", m_folder.Path().c_str());
    FlashFile::Initialize();
}
