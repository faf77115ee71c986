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
