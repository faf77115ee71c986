#include "foundation/core/BoundedWait.h"
#include "gameflow/save/SaveLock.h"
#include "tests/gameflow/SaveTestSupport.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HeldUntilReport.h"
#include "ui/loading/LoadingScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace
{
class SaveGameThreadsTest : public ::testing::Test
{
protected:
    ScopedThreadingMode m_threaded{ThreadingMode::Threaded};
    ScratchSaveFolder m_folder{"threads"};
    const std::int32_t m_ringBefore = LoadingScreen::GetInstance()->GetRingRequests();
};

TEST_F(SaveGameThreadsTest, BackToBackSavesBothCompleteAndBalanceTheRing)
{
    SaveGame& game = *SaveGame::GetInstance();
    ZMK3SaveData first;
    first.ClearActiveProfile();
    first.SetStatisticInt("which", 1);
    ZMK3SaveData second;
    second.ClearActiveProfile();
    second.SetStatisticInt("which", 2);
    EXPECT_TRUE(game.Save(&first));
    EXPECT_TRUE(game.Save(&second));
    ASSERT_TRUE(game.WaitUntilFinished("SaveGameThreadsTest: the two saves"));
    EXPECT_EQ(game.GetLastResult(), 0);
    EXPECT_EQ(LoadingScreen::GetInstance()->GetRingRequests(), m_ringBefore);
    EXPECT_EQ(m_folder.Read(), WriteSaveImage(second)) << "the latest data is on disk";
}

TEST_F(SaveGameThreadsTest, SavesFromALoadingThreadWhileTheMainThreadChangesTheData)
{
    ZMK3SaveData::SetCurrent(new ZMK3SaveData());
    ZMK3SaveData& data = *ZMK3SaveData::GetCurrent();
    FillSaveData(data);
    std::thread loader([] {
        for (int save = 0; save < 20; ++save)
        {
            SaveGame::SaveCurrent();
            std::this_thread::yield();
        }
    });
    for (std::int32_t change = 0; change < 3000; ++change)
    {
        data.SetStatisticInt(String::Format("live%02d", change % 40), change);
        data.GetQuizData().SetValueIdx("Quiz01MiniGame", change);
    }
    loader.join();
    ASSERT_TRUE(SaveGame::SaveCurrent());
    ASSERT_TRUE(SaveGame::GetInstance()->WaitUntilFinished("SaveGameThreadsTest: the last save"));
    EXPECT_EQ(LoadingScreen::GetInstance()->GetRingRequests(), m_ringBefore);

    SaveGame::LoadCurrent(true, 1);
    ZMK3SaveData& loaded = *ZMK3SaveData::GetCurrent();
    EXPECT_EQ(SaveGame::GetInstance()->GetLoadReport().source, SaveLoadReport::Source::MainFile);
    EXPECT_EQ(loaded.GetStatisticInt("live39"), 2999);
    EXPECT_EQ(loaded.GetQuizData().GetValueIdx("Quiz01MiniGame"), 2999);
}

// A new load replaces the current data, which a load still running fills: it waits for that load past
// the wait limit (reporting once) rather than free the data under it.
TEST_F(SaveGameThreadsTest, ANewLoadWaitsForTheLoadStillFillingTheCurrentData)
{
    ZMK3SaveData saved;
    saved.ClearActiveProfile();
    saved.SetStatisticInt("which", 7);
    m_folder.Write(WriteSaveImage(saved));
    auto* earlier = new ZMK3SaveData();
    ZMK3SaveData::SetCurrent(earlier);
    CapturedLog log;
    std::atomic<bool> returned{false};
    std::thread next;
    {
        // The earlier load reads the file, then waits here to fill the data.
        const SaveLock holdTheData(SaveDataLock());
        ASSERT_TRUE(SaveGame::GetInstance()->Load(earlier));
        const ScopedWaitLimit limit(5);
        next = std::thread([&returned] {
            SaveGame::LoadCurrent(false, 1);
            returned.store(true);
        });
        while (!returned.load() && !log.Contains("SaveGame::LoadCurrent: the earlier requests: still waiting") &&
               ZMK3SaveData::GetCurrent() == earlier)
            std::this_thread::yield();
        EXPECT_FALSE(returned.load());
        EXPECT_EQ(ZMK3SaveData::GetCurrent(), earlier) << "the data the earlier load fills is still there";
    }
    next.join();
    ASSERT_TRUE(SaveGame::GetInstance()->WaitUntilFinished("SaveGameThreadsTest: the new load"));
    ASSERT_NE(ZMK3SaveData::GetCurrent(), nullptr);
    EXPECT_EQ(ZMK3SaveData::GetCurrent()->GetStatisticInt("which"), 7);
}
// The game reads the current data as soon as the start-up load returns: a load that runs past the wait
// limit is reported once and waited for, or the player would play on, and save over their file, the
// default profiles.
TEST_F(SaveGameThreadsTest, TheStartUpLoadIsWaitedForPastTheWaitLimit)
{
    // The save file is a pipe whose other end is not open yet: its read waits as one from a stalled disk.
    ASSERT_EQ(mkfifo(m_folder.File().c_str(), 0600), 0);
    CapturedLog log;
    {
        const ScopedWaitLimit limit(5);
        const HeldUntilReport held(log, "SaveGame: the start-up load: still waiting", [] {}, [this] {
            const int writer = open(m_folder.File().c_str(), O_WRONLY | O_CLOEXEC);
            if (writer >= 0)
                close(writer);
        });
        SaveGame::LoadCurrent(true, 1);
        EXPECT_TRUE(SaveGame::IsIdle()) << "the start-up went on before its load had ended";
    }
    EXPECT_THAT(log.Messages(),
                ::testing::Contains("SaveGame: the start-up load: still waiting after 5 ms\n").Times(1));
}
} // namespace
