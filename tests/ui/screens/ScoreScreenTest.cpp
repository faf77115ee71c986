/*
 * Preloads a score movie into the screen, shows it with two names and the game results, and judges
 * the outcome by the recorded movie writes and calls, the log and the shared hotspot manager,
 * cursor and input flag. PreloadMovie has to come before Show, because Show builds its movie from
 * the bytes the preload kept. Tests that need another movie overwrite the file before the preload.
 * The shared state outlives a single screen, so the fixture puts it back after each test.
 */
#include "foundation/memory/Memory.h"
#include "foundation/text/Text.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/ScoreScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using ::testing::ElementsAre;

constexpr const char* SCORE_FILE = "Common/Gui/menu/Score.swf";
// Show takes one result per slot, and the first test expects a gamesWon write for each of the 15,
// played or not.
constexpr std::int32_t kGameSlots = 15;

// Three games played, won by the first, the second and the first side; the other slots not played yet.
std::vector<std::int32_t> ThreeResults()
{
    std::vector<std::int32_t> results(kGameSlots, -1);
    results[0] = 0;
    results[1] = 1;
    results[2] = 0;
    return results;
}

class ScoreScreenTest : public ScreenFixture
{
};

// Notes how often the screen turned visible and whether it was the navigated element by then.
class WatchedScoreScreen : public ScoreScreen
{
public:
    std::int32_t shows = 0;
    bool navigatedWhenShown = false;

protected:
    // Reads the active element inside the hook, because a look after Show has returned could not
    // tell which of the two came first.
    void OnShow() override
    {
        ++shows;
        navigatedWhenShown = HotspotManager::GetInstance()->GetActiveElement() == this;
    }
};

TEST_F(ScoreScreenTest, EveryShowMakesAFreshMovieFromTheBytesReadOnce)
{
    ScoreScreen score;
    ASSERT_TRUE(score.PreloadMovie());
    EXPECT_EQ(score.GetMovieSize(), m_folder.ReadFile(SCORE_FILE).size());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(score.GetMovieBytes()) % ScoreScreen::BUFFER_ALIGNMENT, 0u);
    // With the file gone, both shows below can only draw on the bytes that PreloadMovie kept.
    std::filesystem::remove(m_folder / SCORE_FILE);

    ClearLogs();
    score.Show(Text("Anna"), Text("Bernd"), ThreeResults(), 3);
    ASSERT_TRUE(score.HasMovie());
    // The number identifies this movie for the second show. A pointer would not do, since a later
    // movie may be given the same address.
    const std::uint32_t first = Number(score.GetMovie());
    EXPECT_EQ(score.GetMovie()->GetDrawOrder(), ScoreScreen::DRAW_ORDER);
    EXPECT_TRUE(score.IsVisible());
    EXPECT_EQ(Variable(score, "gamesPlayed"), "3");
    EXPECT_EQ(Variable(score, "name1"), "\"Anna\"");
    EXPECT_EQ(Variable(score, "name2"), "\"Bernd\"");
    std::size_t wonWrites = 0;
    for (const std::string& write : Writes(score))
        wonWrites += write.starts_with("gamesWon[") ? 1 : 0;
    EXPECT_EQ(wonWrites, static_cast<std::size_t>(kGameSlots));
    // Slot 1 went to the second side and reads 1; slot 14 still holds the -1 from ThreeResults,
    // which is written out as well.
    EXPECT_EQ(Variable(score, "gamesWon[1]"), "1");
    EXPECT_EQ(Variable(score, "gamesWon[14]"), "-1");
    EXPECT_THAT(Calls(score), ElementsAre("fn Init", "fn UpdateMenuElement"));
    // The values went straight to the movie: the owner's per-frame update calls nothing more.
    score.Update();
    EXPECT_THAT(Calls(score), ElementsAre("fn Init", "fn UpdateMenuElement"));
    EXPECT_TRUE(FlashFile::IsInputEnabled());
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), &score);

    score.Close();
    EXPECT_FALSE(score.HasMovie());
    score.Show(Text("Anna"), Text("Bernd"), ThreeResults(), 3);
    ASSERT_TRUE(score.HasMovie());
    EXPECT_NE(Number(score.GetMovie()), first);
    // One unload since ClearLogs: Close dropped the first movie, and the second is still open at
    // this point.
    EXPECT_EQ(Count("R E A L L Y UNLOADING FLASH FILE '[CP]/Gui/menu/Score.swf'"), 1u);
    // The hotspot of the first show survives Close, so two shows with one button each add up to 2.
    EXPECT_EQ(score.GetHotspotCount(), 2);
}

// Close keeps the hotspot list: every Show adds the buttons its movie registers after those of the
// earlier shows, and the cursor goes back to the button registered first.
TEST_F(ScoreScreenTest, EveryShowAddsItsHotspotsAfterThoseOfTheEarlierShows)
{
    WriteMovie(SCORE_FILE, "swfdecl 1\nfunction Init emits \"RegisterHotspot:1080;640\" \"RegisterHotspot:200;640\"\n"
                           "function UpdateMenuElement\n");
    ScoreScreen score;
    ASSERT_TRUE(score.PreloadMovie());
    score.Show(Text("A"), Text("B"), ThreeResults(), 3);
    score.Close();
    EXPECT_EQ(score.GetHotspotCount(), 2);
    score.Show(Text("A"), Text("B"), ThreeResults(), 3);
    ASSERT_EQ(score.GetHotspotCount(), 4);
    // Compares positions only, leaving out whether the hotspot is enabled.
    const auto place = [](const Hotspot& hotspot) { return std::make_pair(hotspot.x, hotspot.y); };
    EXPECT_EQ(place(score.GetHotspot(0)), std::make_pair(1080, 640));
    EXPECT_EQ(place(score.GetHotspot(2)), std::make_pair(1080, 640));
    EXPECT_EQ(place(score.GetHotspot(3)), std::make_pair(200, 640));
    const FlashFile* cursor = FlashCursor::GetMovie();
    EXPECT_EQ(std::make_pair(cursor->GetX(), cursor->GetY()), std::make_pair(1080u, 640u));
    score.Close();
}

TEST_F(ScoreScreenTest, TheScreenTurnsVisibleOnceItIsTheNavigatedElement)
{
    WatchedScoreScreen score;
    ASSERT_TRUE(score.PreloadMovie());
    score.Show(Text("A"), Text("B"), ThreeResults(), 3);
    EXPECT_EQ(score.shows, 1);
    EXPECT_TRUE(score.navigatedWhenShown);
}

TEST_F(ScoreScreenTest, TheDefaultCursorSitsOnTheFirstHotspotUntilClose)
{
    ScoreScreen score;
    ASSERT_TRUE(score.PreloadMovie());
    score.Show(Text("A"), Text("B"), ThreeResults(), 3);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::DEFAULT);
    const FlashFile* cursor = FlashCursor::GetMovie();
    EXPECT_EQ(std::make_pair(cursor->GetX(), cursor->GetY()), std::make_pair(1080u, 640u));
    score.Close();
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);
}

TEST_F(ScoreScreenTest, TheContinueButtonRequestsTheNextGameAndTheClickSoundPlaysOnce)
{
    // Names are matched whole: "TriggerNextGames" begins with the name in the first row, yet it
    // neither requests a game nor plays the sound. Of the three known messages only the first sets
    // the request. The unknown one is not reported as unhandled either.
    const struct
    {
        const char* message;
        bool requested;
        std::size_t presses;
    } cases[] = {
        {"TriggerNextGame", true, 1},
        {"TriggerNextScreen", false, 1},
        {"playOnClickSfx", false, 1},
        {"TriggerNextGames", false, 0},
    };
    ScoreScreen score;
    ASSERT_TRUE(score.PreloadMovie());
    score.Show(Text("A"), Text("B"), ThreeResults(), 3);
    for (const auto& row : cases)
    {
        // Without the clearing, the request from the first row would still be set when the second
        // row expects none.
        score.ClearNextGameRequest();
        m_log.Clear();
        Fire(score, row.message);
        EXPECT_EQ(score.IsNextGameRequested(), row.requested) << row.message;
        EXPECT_EQ(Count(PlayedLine("sfx_buttonpress")), row.presses) << row.message;
        EXPECT_EQ(Count("Unhandled"), 0u) << row.message;
    }
}

TEST_F(ScoreScreenTest, AContinueTheMovieSendsWhileItIsSetUpIsNotTakenAsThePlayersChoice)
{
    WriteMovie(SCORE_FILE, "swfdecl 1\nfunction Init emits \"RegisterHotspot:1080;640\" \"TriggerNextGame\"\n"
                           "function UpdateMenuElement\n");
    ScoreScreen score;
    ASSERT_TRUE(score.PreloadMovie());
    score.Show(Text("A"), Text("B"), ThreeResults(), 3);
    ASSERT_TRUE(score.HasMovie());
    // The click sound proves that the message sent by Init did reach the screen, so the missing
    // request below is not just a lost message.
    EXPECT_EQ(Count(PlayedLine("sfx_buttonpress")), 1u);
    EXPECT_FALSE(score.IsNextGameRequested());
}

// The kept buffer is the file's size rounded up to the alignment, with nothing extra for an empty file:
// files whose sizes round alike get blocks of one size, and a larger rounded size a larger block.
TEST_F(ScoreScreenTest, TheKeptBytesTakeTheFileSizeRoundedUpToTheAlignment)
{
    const struct
    {
        std::size_t fileSize;
        std::size_t rounded;
    } cases[] = {{0, 0}, {1, 32}, {32, 32}, {33, 64}, {64, 64}};
    // Only growth from row to row is compared, so the exact number that GetAllocationSize returns
    // does not matter. Going from 1 to 32 bytes, the rounded size stays 32 and the block must not
    // grow; from 32 to 33 it rises to 64 and the block must grow. The empty file only sets the
    // starting values.
    std::size_t previousRounded = 0;
    std::size_t previousBlock = 0;
    for (const auto& row : cases)
    {
        m_folder.WriteFile(SCORE_FILE, std::string(row.fileSize, 'x'));
        ScoreScreen score;
        ASSERT_TRUE(score.PreloadMovie()) << row.fileSize;
        EXPECT_EQ(score.GetMovieSize(), row.fileSize);
        const std::size_t block = Memory::GetAllocationSize(score.GetMovieBytes());
        if (row.fileSize > 0)
        {
            EXPECT_EQ(block > previousBlock, row.rounded > previousRounded) << row.fileSize;
        }
        previousRounded = row.rounded;
        previousBlock = block;
    }
}

TEST_F(ScoreScreenTest, WithoutAMovieOrAHotspotShowLeavesTheCursorAlone)
{
    ScoreScreen missing;
    std::filesystem::remove(m_folder / SCORE_FILE);
    EXPECT_FALSE(missing.PreloadMovie());
    // A type other than the default serves as a marker: a push by Show or an unmatched pop by
    // Close would change what is on top.
    FlashCursor::PushCursorType(FlashCursor::CROSS_HAIR);
    missing.Show(Text("A"), Text("B"), ThreeResults(), 3);
    EXPECT_FALSE(missing.HasMovie());
    EXPECT_EQ(HotspotManager::GetInstance()->GetActiveElement(), nullptr);
    missing.Close();
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::CROSS_HAIR);

    // This movie loads and has an Init, but registers no button that the cursor could be placed
    // on.
    WriteMovie(SCORE_FILE, "swfdecl 1\nvar gamesPlayed s32 0\nfunction Init\n");
    ScoreScreen noHotspot;
    ASSERT_TRUE(noHotspot.PreloadMovie());
    noHotspot.Show(Text("A"), Text("B"), ThreeResults(), 3);
    EXPECT_TRUE(noHotspot.HasMovie());
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::CROSS_HAIR);
    // Show pushed no cursor type here, so Close must not pop one, or it would take away the
    // cross-hair that belongs to someone else.
    noHotspot.Close();
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::CROSS_HAIR);
}
} // namespace
