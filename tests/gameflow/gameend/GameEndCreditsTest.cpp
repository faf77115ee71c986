#include "foundation/text/String.h"
#include "gameflow/gameend/GameEndCredits.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/hud/HudGeneric.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace
{
// The Flash player with the sample credits movie and table.
class GameEndCreditsTest : public ScreenFixture
{
protected:
    GameEndCreditsTest()
    {
        for (const char* file : {"Common/Gui/menu/Credits_Pc.swf", "Common/Credits/Credits_PC.csv"})
            CopySampleFile(m_folder, file);
    }

    std::filesystem::path TablePath() const { return m_folder.Path() / "Common/Credits/Credits_PC.csv"; }

    GameEndCredits& Load()
    {
        m_credits = std::make_unique<GameEndCredits>();
        m_credits->LoadTable(String(GameEndCredits::TABLE_PATH));
        m_credits->LoadMovie();
        return *m_credits;
    }

    std::string Slot(const char* array, int index) const
    {
        return Variable(*m_credits->GetMovie(), std::string(array) + "[" + std::to_string(index) + "]");
    }

    // Runs the roll in frames of 0.1 s until it finishes; the cursor after each refill.
    std::vector<std::uint32_t> RunToTheEnd(float pageTime)
    {
        std::vector<std::uint32_t> cursors;
        for (int frame = 0; frame < 10000; ++frame)
        {
            const std::uint32_t before = m_credits->GetCursor();
            const bool finished = m_credits->UpdateCredits(0.1f, pageTime);
            if (m_credits->GetCursor() != before)
                cursors.push_back(m_credits->GetCursor());
            if (finished)
                break;
        }
        return cursors;
    }

    std::unique_ptr<GameEndCredits> m_credits;
};
} // namespace

TEST_F(GameEndCreditsTest, LoadingHandsTheFirstPageToTheMovieAsWideTexts)
{
    GameEndCredits& credits = Load();
    EXPECT_EQ(credits.GetEntryCount(), 10u);
    EXPECT_EQ(credits.GetCursor(), 4u);
    EXPECT_FALSE(credits.GetMovie()->IsVisible());
    EXPECT_THAT(Calls(*credits.GetMovie()),
                testing::IsSupersetOf({"method updateSecondSlots", "method swapTexts", "method printTexts"}));
    EXPECT_THAT(Writes(*credits.GetMovie()),
                testing::IsSupersetOf({"secondHeadlineTexts[0] utf16 \"Regie\"",
                                       "secondBodyTexts[0] utf16 \"Jana B\xC3\xB6hm\"",
                                       "secondBodyTexts[3] utf16 \"Tom Kr\xC3\xA4mer\""}));
    credits.Show();
    EXPECT_TRUE(credits.GetMovie()->IsVisible());
}

TEST_F(GameEndCreditsTest, EachSwapAsksForAPageAndTheRollEndsTwoEmptyPagesAfterTheLast)
{
    const struct
    {
        const char* what;
        const char* table; // null: the sample table; "-": no file
        std::vector<std::uint32_t> cursors;
    } cases[] = {
        {"ten entries", nullptr, {8, 12, 16, 20}},
        {"no file", "-", {8}},
        {"an empty file", "\r\n", {8}},
        {"headlines only", "A;B;C;D;E\r\n", {8, 12, 16}},
    };
    for (const auto& c : cases)
    {
        if (c.table != nullptr && std::string(c.table) == "-")
            std::filesystem::remove(TablePath());
        else if (c.table != nullptr)
            std::ofstream(TablePath(), std::ios::binary) << c.table;
        GameEndCredits& credits = Load();
        EXPECT_EQ(RunToTheEnd(1.0f), c.cursors) << c.what;
        EXPECT_EQ(credits.GetState(), GameEndCredits::CREDITS_FINISHED) << c.what;
        EXPECT_TRUE(credits.UpdateCredits(0.1f, 1.0f)) << "finished stays finished: " << c.what;
    }
}

TEST_F(GameEndCreditsTest, TheScrollFollowsThePageTimeAndMissingCellsReadEmpty)
{
    std::ofstream(TablePath(), std::ios::binary) << "A;B;C;D;E\r\nbody a\r\n";
    GameEndCredits& credits = Load();
    SwfStandIn::ClearLogs();
    credits.UpdateCredits(2.25f, 9.0f);
    // -trunc(2.25 * 1280 / 9) = -320 on the root and on the slider.
    EXPECT_THAT(Writes(*credits.GetMovie()), testing::IsSupersetOf({"xPosition s32 -320", "credits.slider.x s32 -320"}));
    EXPECT_THAT(Calls(*credits.GetMovie()), testing::Not(testing::Contains("method swapTexts")));
    // The first swap, at the end of loading, asked for the second page: entry 4 has a headline and no
    // body, the rest is empty.
    EXPECT_EQ(credits.GetCursor(), 8u);
    EXPECT_THAT(Writes(*credits.GetMovie()),
                testing::IsSupersetOf({"secondHeadlineTexts[0] utf16 \"E\"", "secondBodyTexts[0] utf16 \"\"",
                                       "secondHeadlineTexts[1] utf16 \"\""}));
    // The page time passes: the movie swaps and asks for the page after.
    credits.UpdateCredits(7.0f, 9.0f);
    EXPECT_THAT(Calls(*credits.GetMovie()), testing::Contains("method swapTexts"));
    credits.UpdateCredits(0.0f, 9.0f);
    EXPECT_EQ(credits.GetCursor(), 12u);
}
