#include "foundation/core/BoundedWait.h"
#include "foundation/core/Semaphore.h"
#include "tests/gameflow/SaveTestSupport.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HeldUntilReport.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace
{
// A store whose writes and preparations hold until the test opens the gate, then end as a whole
// written file and a done preparation do.
class HeldStore final : public SaveDataBase
{
public:
    std::int32_t GetFileSize(const String& /*name*/) override { return 0; }
    void SetFolder(const String& /*path*/) override {}
    void DoWrite() override
    {
        gate.Wait();
        SetResult(RESULT_DONE, WRITE_SIZE);
    }
    void DoRead() override {}
    void DoPrepare(const PrepareArguments& /*arguments*/) override { gate.Wait(); }

    static constexpr std::int32_t WRITE_SIZE = 64;
    Semaphore gate{0};
};

TEST(SaveDataTest, FolderTakesASeparatorUnlessEmptyOrEndingInOne)
{
    SaveData& files = *SaveData::GetInstance();
    const String previous = files.GetFolder();
    const struct
    {
        const char* given;
        const char* folder;
    } rows[] = {{"/home/a/Velmora", "/home/a/Velmora\\"}, {"/x/", "/x/"}, {"C:\\y\\", "C:\\y\\"}, {"", ""}};
    for (const auto& row : rows)
    {
        files.SetFolder(row.given);
        EXPECT_STREQ(files.GetFolder().GetCString(), row.folder) << row.given;
    }
    files.SetFolder(previous);
}

TEST(SaveDataTest, TransfersReportTheirResults)
{
    const ScopedThreadingMode inlineWork(ThreadingMode::Inline);
    const ScratchSaveFolder folder("transfers");
    SaveData& files = *SaveData::GetInstance();
    EXPECT_EQ(files.GetFileSize("ZMK3.SAV"), 0);
    EXPECT_EQ(files.GetResult(), SaveDataBase::RESULT_OPEN_FAILED);

    std::vector<std::uint8_t> buffer(100, 7);
    ASSERT_TRUE(files.StartWrite(buffer.data(), 100, "ZMK3.SAV"));
    EXPECT_TRUE(files.WaitForCompletion());
    std::int32_t transferred = 0;
    EXPECT_EQ(files.GetResult(&transferred), SaveDataBase::RESULT_DONE);
    EXPECT_EQ(transferred, 100);
    EXPECT_EQ(files.GetFileSize("ZMK3.SAV"), 100);

    std::vector<std::uint8_t> larger(200, 0);
    ASSERT_TRUE(files.StartRead(larger.data(), 200, "ZMK3.SAV"));
    EXPECT_FALSE(files.WaitForCompletion());
    EXPECT_EQ(files.GetResult(&transferred), SaveDataBase::RESULT_SHORT_TRANSFER);
    EXPECT_EQ(transferred, 100);
    ASSERT_TRUE(files.StartRead(larger.data(), 200, "missing"));
    EXPECT_FALSE(files.WaitForCompletion());
    EXPECT_EQ(files.GetResult(), SaveDataBase::RESULT_OPEN_FAILED);
    EXPECT_TRUE(files.StartPrepare("ZMK3.SAV", 1, 0, true));
    EXPECT_EQ(files.GetOperation(), SaveDataBase::OPERATION_IDLE);
}

// The worker thread still returns from a transfer when its end wakes the caller: the next start must
// not be refused for that.
TEST(SaveDataTest, TheNextTransferStartsAsSoonAsTheLastHasEnded)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    const ScratchSaveFolder folder("back-to-back");
    SaveData& files = *SaveData::GetInstance();
    std::vector<std::uint8_t> buffer(64, 7);
    for (int round = 0; round < 200; ++round)
    {
        ASSERT_TRUE(files.StartWrite(buffer.data(), 64, "ZMK3.SAV")) << round;
        ASSERT_TRUE(files.WaitForCompletion()) << round;
        ASSERT_TRUE(files.StartRead(buffer.data(), 64, "ZMK3.SAV")) << round;
        ASSERT_TRUE(files.WaitForCompletion()) << round;
        ASSERT_TRUE(files.StartPrepare("ZMK3.SAV", 1, 0, false)) << round;
        ASSERT_TRUE(files.WaitForCompletion()) << round;
    }
}

// A transfer moves the caller's buffer, which the caller reuses or frees once the wait returns, and the
// start-up reads the save file only once its preparation has ended: either, when it runs past the wait
// limit, is reported once and waited for.
TEST(SaveDataTest, WaitingForALongTransferOrPreparationReportsItOnceAndWaitsForItsEnd)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    std::vector<std::uint8_t> buffer(HeldStore::WRITE_SIZE, 7);
    const struct
    {
        const char* what;
        std::function<bool(HeldStore&)> startAndWait;
    } rows[] = {
        {"SaveData: the transfer",
         [&buffer](HeldStore& store) {
             return store.StartWrite(buffer.data(), HeldStore::WRITE_SIZE, "ZMK3.SAV") && store.WaitForCompletion();
         }},
        {"SaveData: the preparation",
         [](HeldStore& store) { return store.StartPrepare("ZMK3.SAV", 1, 0, true); }},
    };
    for (const auto& row : rows)
    {
        CapturedLog log;
        HeldStore store;
        {
            const ScopedWaitLimit limit(20);
            const HeldUntilReport held(log, row.what, [] {}, [&] { store.gate.Release(); });
            EXPECT_TRUE(row.startAndWait(store)) << row.what;
            EXPECT_EQ(store.GetOperation(), SaveDataBase::OPERATION_IDLE) << row.what;
        }
        EXPECT_THAT(log.Messages(), ::testing::ElementsAre(std::string(row.what) + ": still waiting after 20 ms\n"));
    }
}

// A waited preparation returns once its thread has ended: the worker takes the next transfer at once.
TEST(SaveDataTest, AWaitedPreparationReturnsOnceItsThreadHasEnded)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    const ScratchSaveFolder folder("prepare");
    SaveData& files = *SaveData::GetInstance();
    std::vector<std::uint8_t> buffer(64, 7);
    ASSERT_TRUE(files.StartPrepare("ZMK3.SAV", 1, 0, true));
    EXPECT_EQ(files.GetOperation(), SaveDataBase::OPERATION_IDLE);
    ASSERT_TRUE(files.StartWrite(buffer.data(), 64, "ZMK3.SAV"));
    EXPECT_TRUE(files.WaitForCompletion());
}
} // namespace
