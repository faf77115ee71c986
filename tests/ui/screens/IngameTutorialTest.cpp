/*
 * Takes a tutorial panel through loading, showing and hiding, and checks its state, its visibility
 * and what it writes to its movie. The panel tests, except the one for the loader thread, start
 * with LoadReady, so a panel is loaded and hidden before a page is shown. Time passes through
 * UpdateTimer alone, which lets the turns of a pair be checked to a quarter of a second. The last
 * test needs no panel: it reads pages straight from a CSV file.
 */
#include "data/xml/CsvTable.h"
#include "foundation/core/ThreadingMode.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/IngameTutorial.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
using ::testing::ElementsAre;

class IngameTutorialTest : public ScreenFixture
{
protected:
    // Loaded on the calling thread and hidden, as the minigame manager leaves it.
    void LoadReady(IngameTutorial& tutorial)
    {
        // Inline mode must be in force when LoadAsync is called, since the next check expects
        // LOADED at once. The guard ends with this helper and does not cover the rest of the test.
        ScopedThreadingMode inlineLoad(ThreadingMode::Inline);
        tutorial.LoadAsync();
        // A failed ASSERT leaves just this helper, not the test that called it, so callers wrap
        // LoadReady in ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_EQ(tutorial.GetState(), IngameTutorial::LOADED);
        tutorial.Hide();
    }

    // The page the movie shows: its hint count and its first icon.
    static std::pair<std::string, std::string> Shown(const IngameTutorial& tutorial)
    {
        return {Variable(tutorial, "numberOfTutorials"), Variable(tutorial, "tutorialIcons[0]")};
    }
};

TEST_F(IngameTutorialTest, LoadingReadsThePcPagesAndHidingMakesThePanelReady)
{
    IngameTutorial tutorial;
    ASSERT_NO_FATAL_FAILURE(LoadReady(tutorial));
    EXPECT_EQ(tutorial.GetState(), IngameTutorial::READY);
    EXPECT_EQ(tutorial.GetFileName(), String(IngameTutorial::MOVIE_PATH));
    EXPECT_FALSE(tutorial.IsVisible());
    EXPECT_EQ(tutorial.GetMovie()->GetDrawOrder(), IngameTutorial::BELOW_DRAW_ORDER);
    std::vector<std::int32_t> ids;
    for (const TutorialPage& page : tutorial.GetPages())
    {
        EXPECT_EQ(page.platform, TutorialPages::PC_PLATFORM);
        ids.push_back(page.id);
    }
    // The sample table's own pages, and those the shipped minigames add.
    EXPECT_THAT(ids, ::testing::IsSupersetOf({310, 311, 312, 313}));

    tutorial.Unload();
    EXPECT_EQ(tutorial.GetState(), IngameTutorial::NOT_LOADED);
    EXPECT_FALSE(tutorial.HasMovie());
    EXPECT_TRUE(tutorial.GetPages().empty());
}

TEST_F(IngameTutorialTest, APageWritesItsHintsAndIsDrawnOnTopOrBelow)
{
    IngameTutorial tutorial;
    ASSERT_NO_FATAL_FAILURE(LoadReady(tutorial));
    ClearLogs();
    tutorial.ShowTutorial(311, true);
    // The order counts: first the number of hints, then icon and text of each. Two hints make 1 +
    // 2 * 2 = 5 writes, and ElementsAre accepts no extra one.
    EXPECT_THAT(Writes(tutorial), ElementsAre("numberOfTutorials s32 2", "tutorialIcons[0] s32 5",
                                              "tutorialText[0] utf16 \"Werfen mit der linken Maustaste\"",
                                              "tutorialIcons[1] s32 6", "tutorialText[1] utf16 \"Abbrechen mit Esc\""));
    EXPECT_THAT(Calls(tutorial), ElementsAre("fn UpdateHudElement"));
    // The page brings the movie up to date itself; nothing is left waiting for an update.
    EXPECT_FALSE(tutorial.IsDirty());
    EXPECT_TRUE(tutorial.IsVisible());
    EXPECT_EQ(tutorial.GetMovie()->GetDrawOrder(), IngameTutorial::ON_TOP_DRAW_ORDER);

    tutorial.ShowTutorial(310, false);
    EXPECT_EQ(Shown(tutorial), std::make_pair(std::string("1"), std::string("3")));
    EXPECT_EQ(tutorial.GetMovie()->GetDrawOrder(), IngameTutorial::BELOW_DRAW_ORDER);
}

TEST_F(IngameTutorialTest, TwoPagesTakeTurnsEveryTwoSecondsAndALongFrameSwitchesOnce)
{
    IngameTutorial tutorial;
    ASSERT_NO_FATAL_FAILURE(LoadReady(tutorial));
    const auto first = std::make_pair(std::string("1"), std::string("3"));
    const auto second = std::make_pair(std::string("2"), std::string("5"));
    tutorial.ShowAlternating(310, 311, true);
    EXPECT_EQ(Shown(tutorial), first);
    tutorial.UpdateTimer(1.5f);
    EXPECT_EQ(Shown(tutorial), first);
    // 1.5 + 0.5 = 2.0: reaching the two seconds exactly is enough to switch.
    tutorial.UpdateTimer(0.5f);
    EXPECT_EQ(Shown(tutorial), second);
    tutorial.UpdateTimer(2.0f);
    EXPECT_EQ(Shown(tutorial), first);

    // 2.5 s: one switch, and the half second left over counts towards the next.
    tutorial.UpdateTimer(2.5f);
    EXPECT_EQ(Shown(tutorial), second);
    // The 0.5 s carried over and these 1.25 s make 1.75 s, still short of a switch; 0.25 s more
    // reaches 2.0 s. Without the carry it would be 1.5 s and the second page would stay.
    tutorial.UpdateTimer(1.25f);
    EXPECT_EQ(Shown(tutorial), second);
    tutorial.UpdateTimer(0.25f);
    EXPECT_EQ(Shown(tutorial), first);

    // A single page stops the turns.
    tutorial.ShowTutorial(311, true);
    tutorial.UpdateTimer(5.0f);
    EXPECT_EQ(Shown(tutorial), second);
}

TEST_F(IngameTutorialTest, AHiddenPairStaysHiddenPastItsNextSwitch)
{
    IngameTutorial tutorial;
    ASSERT_NO_FATAL_FAILURE(LoadReady(tutorial));
    tutorial.ShowAlternating(310, 311, true);
    tutorial.HidePages();
    // Exactly the time of the pair's first switch: a switch that showed its page here would make
    // the hidden panel visible again.
    tutorial.UpdateTimer(2.0f);
    EXPECT_FALSE(tutorial.IsVisible());
    EXPECT_EQ(tutorial.GetState(), IngameTutorial::READY);
}

TEST_F(IngameTutorialTest, AnIdWithoutAPageForTheCurrentPlatformHidesThePanel)
{
    IngameTutorial tutorial;
    ASSERT_NO_FATAL_FAILURE(LoadReady(tutorial));
    // The first id has a page and the second has none, so the panel is visible for one turn and
    // hides at the switch. The alternation must end as well, or a later turn could bring page 311
    // back.
    tutorial.ShowAlternating(311, 999, true);
    ASSERT_TRUE(tutorial.IsVisible());
    tutorial.UpdateTimer(2.0f);
    EXPECT_FALSE(tutorial.IsVisible());
    EXPECT_FALSE(tutorial.IsAlternating());

    // The motion controller's platform has no pages of its own; its panel is the "_move" movie.
    m_games.platform = TutorialPages::MOVE_PLATFORM;
    IngameTutorial move;
    ASSERT_NO_FATAL_FAILURE(LoadReady(move));
    EXPECT_EQ(move.GetFileName(), String(IngameTutorial::MOVE_MOVIE_PATH));
    // The pc panel above showed this same id, so it is the platform that hides the page here.
    move.ShowTutorial(311, true);
    EXPECT_FALSE(move.IsVisible());
}

TEST_F(IngameTutorialTest, WithoutATableEveryPageHidesThePanel)
{
    // LoadReady still expects LOADED afterwards: a missing table gives an empty list of pages and
    // does not fail the load.
    std::filesystem::remove(m_folder / TUTORIAL_TABLE);
    IngameTutorial tutorial;
    ASSERT_NO_FATAL_FAILURE(LoadReady(tutorial));
    EXPECT_TRUE(tutorial.GetPages().empty());
    tutorial.ShowTutorial(310, true);
    EXPECT_FALSE(tutorial.IsVisible());
}

// The table's first row is its header, even when it reads like a page.
TEST_F(IngameTutorialTest, TheFirstRowOfTheTableIsItsHeader)
{
    // Both rows have the form of a usable pc page, so losing 300 shows that the header is dropped
    // by its position, not its content.
    m_folder.WriteFile(TUTORIAL_TABLE, "300;pc;1;Kopfzeile;0;\r\n"
                                       "301;pc;2;Zielen;0;\r\n");
    IngameTutorial tutorial;
    ASSERT_NO_FATAL_FAILURE(LoadReady(tutorial));
    ASSERT_EQ(tutorial.GetPages().size(), 1u);
    EXPECT_EQ(tutorial.GetPages()[0].id, 301);
}

TEST_F(IngameTutorialTest, ThePanelIgnoresEveryMessageOfItsMovie)
{
    IngameTutorial tutorial;
    ASSERT_NO_FATAL_FAILURE(LoadReady(tutorial));
    tutorial.ShowTutorial(310, true);
    m_log.Clear();
    for (const char* message : {"RegisterHotspot:10;20", "playOnClickSfx", "anything"})
        Fire(tutorial, message);
    EXPECT_EQ(tutorial.GetHotspotCount(), 0);
    EXPECT_EQ(Count("Unhandled"), 0u);
    EXPECT_EQ(Count("Sound '"), 0u);
}

TEST_F(IngameTutorialTest, TheLoaderThreadPublishesTheMovieAndThePages)
{
    // LoadReady cannot serve here, as it forces inline loading. This guard lasts to the end of the
    // test, past the whole load.
    ScopedThreadingMode threaded(ThreadingMode::Threaded);
    IngameTutorial tutorial;
    tutorial.LoadAsync();
    // Bounds the wait: if LOADED does not come, the loop ends after 30 s and the ASSERT fails
    // instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (tutorial.GetState() != IngameTutorial::LOADED && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(tutorial.GetState(), IngameTutorial::LOADED);
    tutorial.Hide();
    tutorial.ShowTutorial(313, true);
    EXPECT_TRUE(tutorial.IsVisible());
    // The literal is split because a hex escape takes in every hex digit after it, and the "be"
    // that follows would count as two. The escaped quotes are part of the expected value.
    EXPECT_EQ(Variable(tutorial, "tutorialText[0]"), "\"Leertaste zum \xC3\x9C" "berspringen\"");
}

// Rows as the table reader meets them: "pc" rows of every length, other platforms, short rows and an id
// that is no number (it reads as 0).
TEST(TutorialPagesTest, OnlyUsablePcRowsMakePagesAndShortRowsReadAsEmpty)
{
    TemporaryFolder folder;
    folder.WriteFile("pages.csv", "310;pc;3;Zielen;0;\r\n"
                                  "311;pc;3;Zielen;5;Werfen\r\n"
                                  "312;pc;4;Nur vier\r\n"
                                  "313;pc;2;F\xC3\xBCnf;7\r\n"
                                  "320;ps3;1;a;2;b\r\n320;wii;1;a\r\n320;move;1;a;0;\r\n"
                                  "330;pc;1\r\n"
                                  "abc;pc;1;Ohne Nummer\r\n");
    CapturedLog log;
    CsvTable table;
    // With false the first row is data, so 310 is expected as a page, unlike in the panel's own
    // table.
    ASSERT_TRUE(table.Load(String((folder / "pages.csv").c_str()), false));
    const std::vector<TutorialPage> pages = TutorialPages::Read(table);

    // The count follows the second icon, not its text: 310 has icon 0 and counts 1, 313 has icon 7
    // without a text and counts 2. Row 330 ends before its first text and gives no page.
    const struct
    {
        std::int32_t id;
        std::int32_t count;
        std::array<std::int32_t, 2> icons;
        std::array<Text, 2> texts;
    } expected[] = {
        {310, 1, {3, 0}, {Text("Zielen"), Text("")}},
        {311, 2, {3, 5}, {Text("Zielen"), Text("Werfen")}},
        {312, 1, {4, 0}, {Text("Nur vier"), Text("")}},
        {313, 2, {2, 7}, {Text("F\xC3\xBCnf"), Text("")}},
        {0, 1, {1, 0}, {Text("Ohne Nummer"), Text("")}},
    };
    ASSERT_EQ(pages.size(), std::size(expected));
    for (std::size_t i = 0; i < pages.size(); ++i)
    {
        EXPECT_EQ(pages[i].platform, TutorialPages::PC_PLATFORM);
        EXPECT_EQ(pages[i].id, expected[i].id);
        EXPECT_EQ(pages[i].count, expected[i].count) << pages[i].id;
        EXPECT_EQ(pages[i].icons, expected[i].icons) << pages[i].id;
        EXPECT_EQ(pages[i].texts[0], expected[i].texts[0]) << pages[i].id;
        EXPECT_EQ(pages[i].texts[1], expected[i].texts[1]) << pages[i].id;
    }
    EXPECT_FALSE(log.Contains("TutorialPages::Read")) << "a short row is skipped without a word";
}
} // namespace
