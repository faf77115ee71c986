/*
 * Checks how a minigame show ends and what it pays. DecideShowEnd turns mode, completion and score
 * into a prize, a next state and a payout flag; PayOut then writes cash, statistics and the
 * progress record into the save. The cases run on a fresh ZMK3SaveData with profile 0 active, so
 * none sees another's money. The reading of the mode text is tested apart from this and needs no
 * save.
 */
#include "gameflow/minigame/MiniGameState.h"

#include "gameflow/save/ZMK3SaveData.h"
#include "minigames/framework/MiniGameManager.h"

#include <gtest/gtest.h>

#include <string>

TEST(MiniGameStateTest, TheModeTextIsReadWithoutLetterCase)
{
    // Empty text and "Tryout", which has no mode of its own here, both give the show mode.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"Show", MiniGameManager::MODE_SHOW},         {"", MiniGameManager::MODE_SHOW},
        {"Team", MiniGameManager::MODE_TEAM},         {"TEAM", MiniGameManager::MODE_TEAM},
        {"practice", MiniGameManager::MODE_PRACTICE}, {"Practice", MiniGameManager::MODE_PRACTICE},
        {"Tryout", MiniGameManager::MODE_SHOW},
    };
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(MiniGameState::ModeFromText(String(text)), mode) << text;
}

TEST(MiniGameStateTest, TheEndOfAShowPaysTheWinnerAndCountsTheLoss)
{
    struct Case
    {
        const char* what;
        std::int32_t mode;
        bool finished;
        // In a finished game this adds one to the loss count, 2 to 3, yet a lost team game still
        // pays its 100,000.
        bool playerTwoAhead;
        std::uint32_t cashBefore;
        std::uint32_t cashAfter;
        // Takes the full prize even where the cash is capped: 99,950,000 + 500,000 stops at
        // 99,999,999, while this goes from 1,000 to 501,000.
        std::int32_t totalWonAfter;
        std::int32_t lostAfter;
        bool recordInUse;
        const char* next;
        std::int32_t startMinigame;
    };
    // Each case starts with 1,000 won in total, 2 shows lost and the mode's progress record in use.
    const Case cases[] = {
        {"a show won 66:0", MiniGameManager::MODE_SHOW, true, false, 0, 500000, 501000, 2, false, "GameEndState", 0},
        {"a show lost", MiniGameManager::MODE_SHOW, true, true, 0, 0, 1000, 3, false, "GameEndState", 0},
        {"a team game won", MiniGameManager::MODE_TEAM, true, false, 0, 100000, 101000, 2, false, "GameEndState", 0},
        {"a team game lost", MiniGameManager::MODE_TEAM, true, true, 0, 100000, 101000, 3, false, "GameEndState", 0},
        {"a win over the cap", MiniGameManager::MODE_SHOW, true, false, 99950000, 99999999, 501000, 2, false,
         "GameEndState", 0},
        {"a show quit early", MiniGameManager::MODE_SHOW, false, true, 0, 0, 1000, 2, true, "MainMenuState", 0},
        {"a team game quit early", MiniGameManager::MODE_TEAM, false, false, 0, 0, 1000, 2, true, "MainMenuState", 0},
        {"practice", MiniGameManager::MODE_PRACTICE, true, false, 0, 0, 1000, 2, true, "MainMenuState", 1},
        {"practice not finished", MiniGameManager::MODE_PRACTICE, false, false, 0, 0, 1000, 2, true, "MainMenuState", 1},
    };
    for (const Case& test : cases)
    {
        ZMK3SaveData data;
        data.SetActiveProfile(0);
        data.SetAvailableCash(test.cashBefore);
        data.SetStatisticInt("totalMoneyWon", 1000);
        data.SetStatisticInt("gamesPlayerLostAgainstTamo", 2);
        // Practice is checked against record 0 instead of its mode number, and that record has to
        // stay in use.
        const std::int32_t record = test.mode == MiniGameManager::MODE_PRACTICE ? 0 : test.mode;
        data.GetGameProgress(record).SetInUse(true);

        const MiniGameState::ShowEnd end = MiniGameState::DecideShowEnd(test.mode, test.finished, test.playerTwoAhead);
        // A lost show also comes through here with a prize of 0, because the loss count and the
        // record change in PayOut, not in the decision.
        if (end.paysOut)
            MiniGameState::PayOut(data, test.mode, end.prize, test.playerTwoAhead);
        EXPECT_EQ(data.GetAvailableCash(), test.cashAfter) << test.what;
        EXPECT_EQ(data.GetStatisticInt("totalMoneyWon"), test.totalWonAfter) << test.what;
        EXPECT_EQ(data.GetStatisticInt("gamesPlayerLostAgainstTamo"), test.lostAfter) << test.what;
        EXPECT_EQ(data.GetGameProgress(record).IsInUse(), test.recordInUse) << test.what;
        EXPECT_EQ(std::string(end.nextState), test.next) << test.what;
        EXPECT_EQ(end.startMinigame, test.startMinigame) << test.what;
    }
}

TEST(MiniGameStateTest, TheMoneyWonStatisticGrowsByThePrizeUpToTheCashCap)
{
    // Before a won show, after it: capped like the cash; a value below 0 (a damaged save) grows like any other.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{99800000, 99999999}, {-5, 499995}, {0, 500000}};
    for (const auto& [before, after] : cases)
    {
        // The new save starts without cash, so the cash ends at exactly one prize even where the
        // statistic is capped: 99,800,000 + 500,000 would pass 99,999,999.
        ZMK3SaveData data;
        data.SetActiveProfile(0);
        data.SetStatisticInt("totalMoneyWon", before);
        MiniGameState::PayOut(data, MiniGameManager::MODE_SHOW, MiniGameState::SHOW_PRIZE, false);
        EXPECT_EQ(data.GetStatisticInt("totalMoneyWon"), after) << before;
        EXPECT_EQ(data.GetAvailableCash(), MiniGameState::SHOW_PRIZE) << before;
    }
}
