// The run summary's games and shows: what the transcript's events say was played to its end.
#include "exe/pc/ScriptedRun.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace
{
// Feeds the events to a fresh summary in the order given, which is the order the expected texts
// rely on.
RunSummary SummaryOf(std::initializer_list<std::string_view> events)
{
    RunSummary summary;
    for (const std::string_view event : events)
        summary.Add(event);
    return summary;
}
} // namespace

TEST(ScriptedRunSummaryTest, TheGamesPlayedAreTheTranscriptsGameEndsInOrder)
{
    EXPECT_EQ(SummaryOf({}).GetGames(), "");
    // Six events give two games: "points 1 6" is listed as 1:6, while the end without points is
    // left out of the list but still counted as an event.
    const RunSummary summary = SummaryOf({"show game 1 ToveskMiniGame", "minigame enters GAME OVER",
                                          "minigame end ToveskMiniGame points 1 6", "show end mode 2 paid 0",
                                          "minigame end AirhockeyMiniGame points 0 27", "minigame end broken"});
    EXPECT_EQ(summary.GetGames(), "ToveskMiniGame 1:6, AirhockeyMiniGame 0:27");
    EXPECT_EQ(summary.GetEventCount(), 6);
}

TEST(ScriptedRunSummaryTest, TheShowsAreTheTranscriptsShowScoresInOrder)
{
    EXPECT_EQ(SummaryOf({"show end mode 2 paid 0", "minigame end ToveskMiniGame points 1 6"}).GetShows(), "");
    // The winner's side comes before the name, and the name runs to the end of the line, so "Anna
    // Lena" keeps its blank. An empty name leaves just the side, and the broken line adds nothing.
    EXPECT_EQ(SummaryOf({"score screen decisions 1 0 1", "show score games 11 points 2 64 winner 2 Orvand",
                         "show score games 12 points 61 17 winner 1 Anna Lena", "show score games 15 points 61 59 winner 1 ",
                         "show score broken"})
                  .GetShows(),
              "11 games played, 2:64 points, winner Orvand (side 2); 12 games played, 61:17 points, winner Anna Lena "
              "(side 1); 15 games played, 61:59 points, winner (side 1)");
}
