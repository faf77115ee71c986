#include "tests/gameflow/SaveTestSupport.h"

#include <gtest/gtest.h>

namespace
{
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
