#include "gameflow/save/SaveFileWriter.h"
#include "platform/windows/DurableFileApi.h"
#include "tests/gameflow/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace
{
using Bytes = std::vector<std::uint8_t>;

std::atomic<int> g_stepsLeft{0};

// Kills the process when the step counted down to reaches 0.
std::uint32_t KillAtStep(FileWriteStep)
{
    if (g_stepsLeft.fetch_sub(1) == 1)
        raise(SIGKILL);
    return ERROR_SUCCESS;
}

std::atomic<int> g_stepCount{0};

std::uint32_t CountStep(FileWriteStep)
{
    g_stepCount.fetch_add(1);
    return ERROR_SUCCESS;
}

ZMK3SaveData* KnownData(std::int32_t which)
{
    auto* data = new ZMK3SaveData();
    FillSaveData(*data);
    data->ClearActiveProfile();
    data->SetStatisticInt("which", which);
    return data;
}

// Forks a child that saves the new data over the folder's file; it dies at the given step (0: it is
// not stopped by a step and ends on its own, or by the parent's kill after the delay).
pid_t StartSavingChild(int killAtStep)
{
    static_cast<void>(SaveGame::GetInstance()->WaitUntilFinished("StartSavingChild: the earlier requests"));
    const pid_t child = fork();
    if (child != 0)
        return child;
    const ScopedThreadingMode inlineWork(ThreadingMode::Inline);
    g_stepsLeft.store(killAtStep);
    SetFileWriteStepHook(killAtStep > 0 ? &KillAtStep : nullptr);
    ZMK3SaveData* data = KnownData(2);
    const bool saved = SaveGame::GetInstance()->Save(data) && SaveGame::GetInstance()->GetLastResult() == 0;
    _exit(saved ? 0 : 1);
}

class SaveFileKillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::unique_ptr<ZMK3SaveData> older(KnownData(1));
        std::unique_ptr<ZMK3SaveData> newer(KnownData(2));
        m_old = WriteSaveImage(*older);
        m_new = WriteSaveImage(*newer);
    }

    // After a child ended (killed or not): the file is the old or the new one whole, it loads, and the
    // backup, when there is one, is a valid earlier file. Returns whether the new file is in place.
    bool CheckFolder(const ScratchSaveFolder& folder)
    {
        const Bytes file = folder.Read();
        const bool isNew = file == m_new;
        EXPECT_TRUE(file == m_old || isNew);
        SaveGame::LoadCurrent(true, 1);
        EXPECT_EQ(SaveGame::GetInstance()->GetLastResult(), 0);
        EXPECT_EQ(ZMK3SaveData::GetCurrent()->GetStatisticInt("which"), isNew ? 2 : 1);
        if (folder.Exists("ZMK3.SAV.bak"))
        {
            EXPECT_EQ(folder.Read("ZMK3.SAV.bak"), m_old);
        }
        // The start removed what the killed save left.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "ZMK3.SAV" || name == "ZMK3.SAV.bak") << name;
        }
        return isNew;
    }

    Bytes m_old;
    Bytes m_new;
    ScopedThreadingMode m_inline{ThreadingMode::Inline};
};

TEST_F(SaveFileKillTest, AKillAtAnyStepOfTheWriteLeavesTheOldOrTheNewFile)
{
    // The steps of one save over an existing valid file.
    int steps = 0;
    {
        const ScratchSaveFolder folder("kill_count");
        folder.Write(m_old);
        g_stepCount.store(0);
        const FileWriteStepHook previous = SetFileWriteStepHook(&CountStep);
        std::unique_ptr<ZMK3SaveData> newer(KnownData(2));
        ASSERT_TRUE(SaveGame::GetInstance()->Save(newer.get()));
        SetFileWriteStepHook(previous);
        steps = g_stepCount.load();
        ASSERT_GE(steps, 6) << "write, flush, backup link, its rename, rename, folder sync";
    }
    for (int step = 1; step <= steps + 1; ++step)
    {
        SCOPED_TRACE(step);
        const ScratchSaveFolder folder("kill_step");
        folder.Write(m_old);
        const pid_t child = StartSavingChild(step);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (step <= steps)
        {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        else
        {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(CheckFolder(folder), step > steps - 1) << "the rename puts the new file in place";
        // The next save after a kill replaces what the killed one left behind.
        std::unique_ptr<ZMK3SaveData> newer(KnownData(2));
        ASSERT_TRUE(SaveGame::GetInstance()->Save(newer.get()));
        EXPECT_EQ(folder.Read(), m_new);
        EXPECT_FALSE(folder.Exists("ZMK3.SAV.tmp"));
    }
}

TEST_F(SaveFileKillTest, KillsAfterRandomDelaysLeaveTheOldOrTheNewFile)
{
    std::minstd_rand random(93);
    const auto start = std::chrono::steady_clock::now();
    {
        const ScratchSaveFolder folder("kill_time");
        folder.Write(m_old);
        int status = 0;
        waitpid(StartSavingChild(0), &status, 0);
    }
    const auto saveMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    for (int round = 0; round < 8; ++round)
    {
        SCOPED_TRACE(round);
        const ScratchSaveFolder folder("kill_random");
        folder.Write(m_old);
        const auto delay = std::uniform_int_distribution<long long>(0, saveMicroseconds)(random);
        const pid_t child = StartSavingChild(0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        CheckFolder(folder);
    }
}
} // namespace
