#include "platform/swf/Swf.h"
#include "platform/swf/SwfFormat.h"
#include "tests/ui/flash/FlashFixture.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;

using FlashLoadingTest = FlashFixture;

TEST_F(FlashLoadingTest, LoadedMoviesAreListedStartHiddenAtTheOriginAndArePlaying)
{
    WriteMovie("Common/Gui/hud/HudTime.swf");
    WriteMovie("Common/Gui/hud/HudScore.swf");
    FlashFile* time = FlashFile::Load("[CP]/Gui/hud/HudTime.swf");
    // Drops what the first load logged, so the lists below belong to the second load alone.
    m_log.Clear();
    ClearLogs();
    FlashFile* score = FlashFile::Load("[CP]/Gui/hud/HudScore.swf");
    ASSERT_NE(score, nullptr);

    // The listing is printed before the new movie joins it, so it names only the movie that was
    // already loaded.
    EXPECT_THAT(FlashMessages(), ElementsAre("LOADED FLASH FILES (loading [CP]/Gui/hud/HudScore.swf):",
                                              "[CP]/Gui/hud/HudTime.swf", "CREATED FLASH FILE [CP]/Gui/hud/HudScore.swf"));
    const std::string player = "(player " + std::to_string(Number(score)) + ")";
    // No prefix is given, so this is the whole call log: create, initialise, play, in that order
    // and nothing else.
    EXPECT_THAT(SwfStandIn::GetCallLog().GetCalls(),
                ElementsAre("SwfPlayerCreateFromMemory" + player, "SwfPlayerInitializeAndTickRS" + player,
                            "SwfPlayerPlay" + player));
    EXPECT_STREQ(score->GetName().GetCString(), "[CP]/Gui/hud/HudScore.swf");
    EXPECT_EQ(score->GetRootPath(), SwfPlayerRootPath(score->GetPlayer()));
    EXPECT_FALSE(score->IsPaused());
    EXPECT_EQ(score->GetX() + score->GetY() + score->GetWidth() + score->GetHeight(), 0u);
    EXPECT_EQ(score->GetDrawOrder(), 0);
    EXPECT_TRUE(FlashFile::IsLoaded("[CP]/Gui/hud/HudScore.swf"));
    EXPECT_FALSE(FlashFile::IsLoaded("[CP]/Gui/hud/hudscore.swf")) << "names compare exactly";

    // Without a tick and a draw the empty draw list would prove nothing; with them it shows that a
    // movie is not drawn until it is shown.
    FlashFile::TickAll();
    Draw();
    EXPECT_TRUE(SwfStandIn::GetDraws().empty()) << "hidden";
    FlashFile::Unload(time);
    FlashFile::Unload(score);
}

TEST_F(FlashLoadingTest, AFileThatCannotBeReadGivesThePlayerNoMovieAndLoadsNothing)
{
    WriteMovie("Common/Gui/hud/HudTime.swf");
    // One movie is loaded first so that the listing has an entry and the failed load can be seen
    // to leave it alone.
    FlashFile* time = FlashFile::Load("[CP]/Gui/hud/HudTime.swf");
    m_log.Clear();
    ClearLogs();
    // The failed read reaches the player as an empty buffer, which it refuses as shorter than a
    // header. That is why the error speaks of 0 bytes and not of a missing file.
    EXPECT_EQ(FlashFile::Load("[CP]/Gui/missing.swf"), nullptr);
    EXPECT_THAT(FlashMessages(), ElementsAre("LOADED FLASH FILES (loading [CP]/Gui/missing.swf):", "[CP]/Gui/hud/HudTime.swf",
                                              "Error creating Swf flash (10): 0 bytes are shorter "
                                              "than a movie header"));
    EXPECT_THAT(SwfStandIn::GetCallLog().GetCalls(), ElementsAre("SwfPlayerCreateFromMemory(error 10)"))
        << "the player is handed no bytes, never bytes that were not read";
    EXPECT_FALSE(FlashFile::IsLoaded("[CP]/Gui/missing.swf"));
    FlashFile::Unload(time);
}

TEST_F(FlashLoadingTest, DamagedMovieBytesAreRefusedWithTheirErrorAndAddNothing)
{
    using Bytes = std::vector<std::uint8_t>;
    struct Case
    {
        std::function<void(Bytes&)> damage;
        const char* message;
    };
    // Each row breaks one thing and leaves what is checked before it intact: the size, the
    // signature byte, one bit of the stored length, and the first byte after the header, where the
    // zlib stream starts. The messages are matched as prefixes, so a row may leave out the end of
    // its text.
    const Case cases[] = {
        {[](Bytes& b) { b.resize(5); }, "Error creating Swf flash (10): 5 bytes are shorter than a movie header"},
        {[](Bytes& b) { b[0] = 'Z'; }, "Error creating Swf flash (11): not a movie: unknown signature"},
        {[](Bytes& b) { b[SwfFormat::LENGTH_OFFSET] ^= 1; }, "Error creating Swf flash (12): the zlib stream holds"},
        {[](Bytes& b) { b[SwfFormat::HEADER_SIZE] ^= 0xFF; }, "Error creating Swf flash (13): the zlib stream is broken"},
    };
    const std::int32_t playersBefore = SwfStandIn::GetLivePlayerCount();
    for (const Case& row : cases)
    {
        // Fresh bytes for each row, so that damage does not add up from one to the next.
        Bytes bytes = MovieBytes();
        row.damage(bytes);
        m_log.Clear();
        EXPECT_EQ(FlashFile::CreateFromMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), "[CP]/bad.swf"), nullptr);
        // Stops the test here if the count is wrong, because the next line reads the first
        // message.
        ASSERT_EQ(FlashMessages().size(), 1u) << row.message;
        EXPECT_THAT(FlashMessages()[0], ::testing::StartsWith(row.message));
    }
    // The container is sound this time and the declaration inside is at fault: four initial values
    // for an array of three elements. The writer accepts it, so the error only appears when the
    // player is created.
    const Bytes declaration = MovieBytes("swfdecl 1\narray values s32 3 1 2 3 4\n");
    m_log.Clear();
    EXPECT_EQ(FlashFile::CreateFromMemory(declaration.data(), static_cast<std::uint32_t>(declaration.size()), "[CP]/bad.swf"),
              nullptr);
    EXPECT_THAT(FlashMessages(), ElementsAre("Error creating Swf flash (15): line 2: more initial values than elements"));
    EXPECT_FALSE(FlashFile::IsLoaded("[CP]/bad.swf"));
    // A refused movie must not leave a player behind, which the returned null alone would not
    // show.
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), playersBefore);
}

TEST_F(FlashLoadingTest, UnloadingHidesAtOnceAndDestroysThePlayerAtTheNextDraw)
{
    FlashFile* other = Shown("[CP]/Gui/other.swf", 0);
    FlashFile* file = Shown("[CP]/Gui/a.swf", 1);
    const std::int32_t players = SwfStandIn::GetLivePlayerCount();
    m_log.Clear();
    // Unload takes the pointer by reference and nulls it, so the player can only be followed by
    // the live count from here on.
    FlashFile::Unload(file);

    EXPECT_EQ(file, nullptr);
    // The first message marks the request and the second the actual unload. Outside a tick they
    // follow each other directly.
    EXPECT_THAT(FlashMessages(), ElementsAre("UNLOADING FLASH FILE '[CP]/Gui/a.swf'",
                                              "R E A L L Y UNLOADING FLASH FILE '[CP]/Gui/a.swf'"));
    EXPECT_FALSE(FlashFile::IsLoaded("[CP]/Gui/a.swf"));
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), players) << "the player lives until the next draw";
    m_log.Clear();
    ClearLogs();
    // The draw first destroys the waiting player, which lowers the count by one, and draws only
    // the movie that remains.
    Draw();
    EXPECT_THAT(FlashMessages(), ElementsAre("DESTROYING UNLOADING FLASH FILE '[CP]/Gui/a.swf'"));
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), players - 1);
    EXPECT_THAT(Drawn(), ElementsAre(Number(other)));

    FlashFile* none = nullptr;
    m_log.Clear();
    // Unloading a null pointer is allowed and logs nothing.
    FlashFile::Unload(none);
    EXPECT_TRUE(FlashMessages().empty());
    FlashFile::Unload(other);
}

TEST_F(FlashLoadingTest, AMovieUnloadedFromItsOwnTickLivesUntilTheTickEnds)
{
    FlashFile* other = Shown("[CP]/Gui/other.swf", 0);
    FlashFile* file = Shown("[CP]/Gui/self.swf", 1);
    // Kept separately because the hook compares players after the movie's pointer has become null.
    SwfPlayer* player = file->GetPlayer();
    bool loadedInside = false;
    FlashFile* pointerInside = file;
    SwfStandIn::SetTickHook([&](SwfPlayer* ticking) {
        // Lets the other movie's tick pass, and stops a second unload once the pointer is null.
        if (ticking != player || file == nullptr)
            return;
        FlashFile::Unload(file);
        // Both values are captured inside the tick, since after TickAll the movie is no longer
        // loaded and the state in between could not be seen.
        pointerInside = file;
        loadedInside = FlashFile::IsLoaded("[CP]/Gui/self.swf");
    });
    const std::int32_t players = SwfStandIn::GetLivePlayerCount();
    m_clock.AdvanceMilliseconds(40);
    m_log.Clear();
    FlashFile::TickAll();
    SwfStandIn::SetTickHook(nullptr);

    EXPECT_EQ(pointerInside, nullptr) << "the caller's pointer is null at once";
    EXPECT_TRUE(loadedInside) << "still loaded while the tick runs";
    EXPECT_FALSE(FlashFile::IsLoaded("[CP]/Gui/self.swf")) << "unloaded when the tick ended";
    // The request is logged twice: once from inside the tick, where it is put off, and once when
    // the tick has ended and the unload goes through.
    EXPECT_THAT(FlashMessages(), ElementsAre("UNLOADING FLASH FILE '[CP]/Gui/self.swf'",
                                              "UNLOADING FLASH FILE '[CP]/Gui/self.swf'",
                                              "R E A L L Y UNLOADING FLASH FILE '[CP]/Gui/self.swf'"));
    // The end of the tick removes the movie from the loaded list but not its player; that still
    // waits for the draw, as with an unload outside a tick.
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), players);
    Draw();
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), players - 1) << "destroyed at the next draw";
    FlashFile::Unload(other);
}
