// The player panel's skip hints: only the right panel shows them, at most one at a time, and a hidden
// panel with a hint keeps its movie on screen.
#include "tests/ui/hud/HudFixture.h"
#include "ui/flash/FlashManager.h"
#include "ui/hud/HudPlayer.h"

#include <gmock/gmock.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Switches hints and visibility on a panel and checks three things apart: the values written to
// its movie, the panel's own state, and whether the flash manager lists the movie as visible.
// ClearLogs before a step limits Writes to what that step wrote, which also leaves out the writes
// of the constructor. The calls within a test build on each other, so their order matters.
class HudPlayerTest : public HudFixture
{
protected:
    // Looks for the movie in the manager's list rather than asking the panel, because IsVisible
    // can be false while the movie is still on screen.
    static bool MovieShown(const HudPlayer& panel)
    {
        const std::vector<FlashFile*>& visible = GetFlashManager().visible;
        return std::find(visible.begin(), visible.end(), panel.GetMovie()) != visible.end();
    }

    // The three writes are expected together and in this order, including values that did not
    // change.
    static std::vector<std::string> Hints(bool intro, bool ai, bool blinking)
    {
        const auto text = [](bool on) { return on ? "true" : "false"; };
        return {Joined({"isIntroSkippable bool ", text(intro)}), Joined({"isAiSkippable bool ", text(ai)}),
                Joined({"isBlinking bool ", text(blinking)})};
    }
};
} // namespace

TEST_F(HudPlayerTest, TheLeftPanelIgnoresEverySkipHint)
{
    HudPlayer left(true);
    ClearLogs();
    left.SetIntroSkippable(true);
    left.SetAiSkippable(true);
    left.SetVisible(false);
    left.SetAiSkippable(false);
    EXPECT_THAT(Writes(left), IsEmpty());
    EXPECT_FALSE(left.IsIntroSkippable());
    EXPECT_FALSE(left.IsAiSkippable());
    // Without a hint to hold it, the left panel's movie leaves the screen with the panel.
    EXPECT_FALSE(MovieShown(left));
}

TEST_F(HudPlayerTest, TheComputersHintReplacesTheIntroHintAndStaysWhenTheIntroHintGoesOff)
{
    HudPlayer right(false);
    ClearLogs();
    right.SetIntroSkippable(true);
    EXPECT_THAT(Writes(right), testing::ElementsAreArray(Hints(true, false, false)));
    ClearLogs();
    right.SetAiSkippable(true);
    EXPECT_THAT(Writes(right), testing::ElementsAreArray(Hints(false, true, true)));
    EXPECT_FALSE(right.IsIntroSkippable());
    EXPECT_TRUE(right.IsAiSkippable());
    ClearLogs();
    right.SetIntroSkippable(false);
    // The computer's hint had already put the intro hint out, so switching that off again has
    // nothing to write.
    EXPECT_THAT(Writes(right), IsEmpty());
    EXPECT_TRUE(right.IsAiSkippable());
    right.SetAiSkippable(false);
    EXPECT_THAT(Writes(right), testing::ElementsAreArray(Hints(false, false, false)));
}

TEST_F(HudPlayerTest, HidingThePanelWithTheIntroHintKeepsItsMovieShownWithTheHint)
{
    HudPlayer right(false);
    right.SetIntroSkippable(true);
    ClearLogs();
    right.SetVisible(false);
    EXPECT_FALSE(right.IsVisible());
    EXPECT_TRUE(MovieShown(right));
    // Hiding writes the same hint values again although the hint itself did not change.
    EXPECT_THAT(Writes(right), testing::ElementsAreArray(Hints(true, false, false)));
    // Leaving the hint while hidden hides the movie.
    right.SetIntroSkippable(false);
    EXPECT_FALSE(MovieShown(right));
}

TEST_F(HudPlayerTest, TheComputersHintBlinksOnlyWhileThePanelIsVisible)
{
    HudPlayer right(false);
    right.SetVisible(false);
    ClearLogs();
    right.SetAiSkippable(true);
    EXPECT_THAT(Writes(right), testing::ElementsAreArray(Hints(false, true, false)));
    // Setting the hint brings back the movie of a panel that was hidden before.
    EXPECT_TRUE(MovieShown(right));
    ClearLogs();
    right.SetVisible(true);
    EXPECT_THAT(Writes(right), testing::ElementsAreArray(Hints(false, true, true)));
    ClearLogs();
    right.SetVisible(false);
    EXPECT_THAT(Writes(right), testing::ElementsAreArray(Hints(false, true, false)));
    EXPECT_TRUE(MovieShown(right));
}

TEST_F(HudPlayerTest, WithoutAHintVisibilityChangesWriteNothing)
{
    HudPlayer right(false);
    ClearLogs();
    right.SetVisible(false);
    right.SetVisible(true);
    EXPECT_THAT(Writes(right), IsEmpty());
}
