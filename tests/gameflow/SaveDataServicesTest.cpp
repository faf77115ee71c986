/*
 * Runs one save cycle from end to end: install the services, load, change values through the menu,
 * minigame and voice-over interfaces, discard, load again and compare. The discard writes the
 * file, so the values checked after the second load have to come back through it. Uninstall comes
 * last and leaves the global instances null.
 */
#include "foundation/core/ServiceSlot.h"
#include "gameflow/services/SaveDataServices.h"
#include "tests/gameflow/SaveTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The program's wiring: the layers below game flow reach the real save data through the installed
// services, and the application's start-up and exit load and save it.
TEST(SaveDataServicesTest, LowerLayersReachTheSaveDataAndTheExitSavesIt)
{
    const ScopedThreadingMode inlineWork(ThreadingMode::Inline);
    const ScratchSaveFolder folder("services");
    SaveDataServices services;
    services.Install();
    GameFlowServices& gameFlow = ServiceSlot<GameFlowServices>::Get();
    gameFlow.LoadSaveGame();
    ASSERT_NE(ZMK3SaveData::GetCurrent(), nullptr);

    // This reference and games are taken once and used again after the reload, so the objects
    // behind them must outlast the discarded save data.
    UiSaveData& menus = UiSaveData::Current();
    menus.SetActiveProfile(2);
    menus.SetProfileInUse(true);
    menus.SetGameSettings(0, true);
    menus.ApplyGameSettings();
    EXPECT_EQ(UiMiniGames::Current().GetDifficulty(), 0);
    EXPECT_TRUE(UiMiniGames::Current().IsFirstPersonView());
    MiniGameSaveData& games = MiniGameSaveData::Current();
    SetStatistic("numOfIngameSkips", 4);
    games.SetQuizValueIdx("KartenQuizMiniGame", 6);
    games.SetProgressInUse(1, true);
    games.SetProgressDecision(1, 0, 1);
    VoiceOverWorld::Current().StoreIndexList({5, 6});
    gameFlow.DiscardSaveGame();
    EXPECT_EQ(ZMK3SaveData::GetCurrent(), nullptr);
    ASSERT_TRUE(folder.Exists("ZMK3.SAV"));

    gameFlow.LoadSaveGame();
    // The profile is selected again before its settings are read back.
    menus.SetActiveProfile(2);
    EXPECT_TRUE(menus.IsProfileInUse());
    EXPECT_EQ(menus.GetDifficulty(), 0);
    EXPECT_EQ(games.GetStatisticInt("numOfIngameSkips"), 4);
    EXPECT_EQ(games.GetQuizValueIdx("KartenQuizMiniGame"), 6);
    EXPECT_TRUE(games.IsProgressInUse(1));
    EXPECT_EQ(games.GetProgressDecision(1, 0), 1);
    // Sized to the two stored entries and zeroed, so 5 and 6 can only come from the restore.
    std::vector<std::uint32_t> counters(2, 0);
    VoiceOverWorld::Current().RestoreIndexList(counters);
    EXPECT_EQ(counters, (std::vector<std::uint32_t>{5, 6}));
    gameFlow.DiscardSaveGame();
    services.Uninstall();
    // ApplyGameSettings changed the difficulty and view, so both are put back for later tests.
    MiniGameManager::GetInstance()->SetDifficulty(MiniGameManager::DEFAULT_DIFFICULTY);
    MiniGameManager::GetInstance()->SetFirstPersonView(false);
    EXPECT_TRUE(MiniGameSaveData::GetInstance() == nullptr && UiSaveData::GetInstance() == nullptr &&
                UiMiniGames::GetInstance() == nullptr && VoiceOverWorld::GetInstance() == nullptr)
        << "the bases answer again";
}
} // namespace
