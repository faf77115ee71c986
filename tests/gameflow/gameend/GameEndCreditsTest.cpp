#include "foundation/text/String.h"
#include "gameflow/gameend/GameEndState.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/hud/HudGeneric.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace
{
// The Flash player with the sample credits movie and table, and an end screen that has read only its
// credits: the table and the movie, as the first and the ninth step of its loading do.
class GameEndCreditsTest : public ScreenFixture
{
protected:
    GameEndCreditsTest()
    {
        for (const char* file : {"Common/Gui/menu/Credits_Pc.swf", "Common/Credits/Credits_PC.csv"})
            CopySampleFile(m_folder, file);
    }

    std::filesystem::path TablePath() const { return m_folder.Path() / "Common/Credits/Credits_PC.csv"; }

    GameEndState& Load()
    {
        m_state = std::make_unique<GameEndState>();
        m_state->LoadCreditsTable(String(GameEndState::CREDITS_TABLE));
        m_state->LoadCreditsMovie();
        return *m_state;
    }

    std::string Slot(const char* array, int index) const
    {
        return Variable(*m_state->GetCreditsMovie(), std::string(array) + "[" + std::to_string(index) + "]");
    }

    std::unique_ptr<GameEndState> m_state;
};
} // namespace

TEST_F(GameEndCreditsTest, LoadingHandsTheFirstPageToTheHiddenMovieAsWideTexts)
{
    GameEndState& state = Load();
    EXPECT_EQ(state.GetCreditsEntryCount(), 10u);
    EXPECT_EQ(state.GetCreditsCursor(), 4u);
    EXPECT_FALSE(state.GetCreditsMovie()->IsVisible());
    EXPECT_THAT(Calls(*state.GetCreditsMovie()),
                testing::IsSupersetOf({"method updateSecondSlots", "method swapTexts", "method printTexts"}));
    EXPECT_THAT(Writes(*state.GetCreditsMovie()),
                testing::IsSupersetOf({"secondHeadlineTexts[0] utf16 \"Regie\"",
                                       "secondBodyTexts[0] utf16 \"Jana B\xC3\xB6hm\"",
                                       "secondBodyTexts[3] utf16 \"Tom Kr\xC3\xA4mer\""}));
}

TEST_F(GameEndCreditsTest, ADamagedTableCountsTheHeadlinesItHasAndItsMissingCellsReadEmpty)
{
    const struct
    {
        const char* what;
        const char* table; // "-": no file
        std::uint32_t entries;
    } cases[] = {
        {"no file", "-", 0},
        {"an empty file", "\r\n", 0},
        {"headlines only", "A;B;C;D;E\r\n", 5},
        {"a short body row", "A;B;C;D;E\r\nbody a\r\n", 5},
    };
    for (const auto& c : cases)
    {
        if (std::string(c.table) == "-")
            std::filesystem::remove(TablePath());
        else
            std::ofstream(TablePath(), std::ios::binary) << c.table;
        GameEndState& state = Load();
        EXPECT_EQ(state.GetCreditsEntryCount(), c.entries) << c.what;
        // The next page: entry 4 has a headline (when there are five) and no body, the rest is empty.
        state.FillNextCreditsPage();
        EXPECT_EQ(state.GetCreditsCursor(), 8u) << c.what;
        EXPECT_EQ(Slot("secondHeadlineTexts", 0), c.entries == 5 ? "\"E\"" : "\"\"") << c.what;
        EXPECT_EQ(Slot("secondBodyTexts", 0), "\"\"") << c.what;
        EXPECT_EQ(Slot("secondHeadlineTexts", 1), "\"\"") << c.what;
    }
}
