// The run summary's games: what the transcript says was played to its end.
#include "exe/pc/ScriptedRun.h"

#include <gtest/gtest.h>

TEST(ScriptedRunSummaryTest, TheGamesPlayedAreTheTranscriptsGameEndsInOrder)
{
    EXPECT_EQ(SummarizeGamesPlayed({}), "");
    EXPECT_EQ(SummarizeGamesPlayed({"1069 show game 1 ToveskMiniGame", "6840 minigame enters GAME OVER",
                                    "6840 minigame end ToveskMiniGame points 1 6", "6841 show end mode 2 paid 0",
                                    "37659 minigame end AirhockeyMiniGame points 0 27", "37660 minigame end broken"}),
              "ToveskMiniGame 1:6, AirhockeyMiniGame 0:27");
}

TEST(ScriptedRunSummaryTest, TheShowsAreTheTranscriptsShowScoresInOrder)
{
    EXPECT_EQ(SummarizeShows({"6841 show end mode 2 paid 0", "7000 minigame end ToveskMiniGame points 1 6"}), "");
    EXPECT_EQ(SummarizeShows({"77641 score screen decisions 1 0 1", "77671 show score games 11 points 2 64 winner 2 Orvand",
                              "90000 show score games 12 points 61 17 winner 1 Anna Lena",
                              "95000 show score games 15 points 61 59 winner 1 ", "96000 show score broken"}),
              "11 games played, 2:64 points, winner Orvand (side 2); 12 games played, 61:17 points, winner Anna Lena "
              "(side 1); 15 games played, 61:59 points, winner (side 1)");
}
