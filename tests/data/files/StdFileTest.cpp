/*
 * Drives File against real files in a fresh temporary folder and checks what opening, reading,
 * writing, seeking and waiting leave behind, in return values, on the disk and in the captured
 * log. Transfers can be made to stay pending for a set number of polls, and a manual clock then
 * supplies the time that the waits measure. Helper objects change shared state for their own
 * lifetime, so the order of declaration matters: a log or a pending count acts only on what comes
 * after it.
 */
#include "data/files/File.h"
#include "data/files/FileOutputStream.h"
#include "data/files/FileSystem.h"
#include "foundation/core/BoundedWait.h"
#include "platform/windows/FileApi.h"
#include "platform/windows/ManualClock.h"
#include "platform/windows/PathTranslation.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using testing::ElementsAre;

namespace
{
// Transfers started while it lives stay pending for the given number of polls.
class PendingTransfers
{
public:
    // Setting a new count returns the one in force before, which the destructor puts back, so
    // scopes may nest and later tests see the old behaviour.
    explicit PendingTransfers(std::uint32_t polls) : m_previous(SetOverlappedCompletionPolls(polls)) {}
    ~PendingTransfers() { SetOverlappedCompletionPolls(m_previous); }
    PendingTransfers(const PendingTransfers&) = delete;
    PendingTransfers& operator=(const PendingTransfers&) = delete;

private:
    std::uint32_t m_previous;
};
} // namespace

TEST(StdFile, OpenWithAnEmptyNameFailsAtOnce)
{
    CapturedLog log;
    File file;
    EXPECT_FALSE(file.Open("", FileMode::Read));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_THAT(log.Messages(), ElementsAre("Open filename= mode=1\n"));
}

TEST(StdFile, OpeningAMissingFileForReadingFailsWithItsErrorCode)
{
    TemporaryFolder folder;
    CapturedLog log;
    const String path((folder / "missing.bin").c_str());
    File file(path, FileMode::Read);
    EXPECT_FALSE(file.IsOpen());
    const String resolved = Singleton<FileSystem>::GetInstance()->ResolvePath(path);
    // 0x00000002 is the Windows code for a file that was not found. The message holds the resolved
    // path, so the test resolves its own path before comparing.
    EXPECT_TRUE(log.Contains(std::string("Could not open file: ") + resolved.GetCString() + " (error 0x00000002)\n"));
}

TEST(StdFile, WritingWithoutTheCreateBitKeepsTheLengthOfAnExistingFile)
{
    TemporaryFolder folder;
    struct Case
    {
        int mode;
        std::uintmax_t size;
    };
    for (const Case& test : {Case{FileMode::Write, 100}, Case{FileMode::Write | FileMode::Create, 10}})
    {
        // Each pass starts from 100 bytes of 'o'. Write alone overlays the first 10 and keeps the
        // other 90, so byte 11 is still 'o'; with Create the old content goes and 10 bytes remain.
        folder.WriteFile("data.bin", std::string(100, 'o'));
        File file((folder / "data.bin").c_str(), test.mode);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Write("0123456789", 10), 10u);
        file.Close();
        EXPECT_EQ(std::filesystem::file_size(folder / "data.bin"), test.size) << "mode " << test.mode;
        EXPECT_EQ(folder.ReadFile("data.bin").substr(0, 11), test.size == 100 ? "0123456789o" : "0123456789");
    }
}

TEST(StdFile, AReaderSharesTheWritingOfAnotherHandleButASecondWriterIsRefused)
{
    TemporaryFolder folder;
    folder.WriteFile("shared.bin", "abc");
    const String path((folder / "shared.bin").c_str());
    File writer(path, FileMode::Write);
    ASSERT_TRUE(writer.IsOpen());

    File reader(path, FileMode::Read);
    EXPECT_TRUE(reader.IsOpen()) << "retried with write sharing";

    CapturedLog log;
    File secondWriter(path, FileMode::Write);
    EXPECT_FALSE(secondWriter.IsOpen());
    const String resolved = Singleton<FileSystem>::GetInstance()->ResolvePath(path);
    // 0x00000020 is the Windows sharing violation: the first writer's handle is still open and
    // does not share writing.
    EXPECT_TRUE(log.Contains(std::string("Could not open file: ") + resolved.GetCString() + " (error 0x00000020)\n"));
}

TEST(StdFile, ReadsAndWritesAtThePositionAndGrowsTheFile)
{
    TemporaryFolder folder;
    File file((folder / "new.bin").c_str(), FileMode::Read | FileMode::Write);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Write("hello world", 11), 11u);
    EXPECT_EQ(file.Tell(), 11u);
    EXPECT_TRUE(file.IsEOF());
    // The file holds 11 bytes, so this goes to 6 and the read of 16 gives the 5 bytes left. The
    // zeroed buffer supplies the terminator for the text comparison.
    file.Seek(-5, SeekOrigin::End);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 16), 5u);
    EXPECT_STREQ(buffer, "world");
    EXPECT_EQ(file.Read(buffer, 16), 0u) << "reading at the end moves nothing";
    file.Seek(20, SeekOrigin::Begin);
    EXPECT_EQ(file.Write("!", 1), 1u);
    EXPECT_EQ(file.GetSize(), 21u);
}

TEST(StdFile, AWritePastTwoGigabytesGrowsTheFileAndKeepsWhatItHeld)
{
    TemporaryFolder folder;
    folder.WriteFile("sparse.bin", "abcdef");
    {
        File file((folder / "sparse.bin").c_str(), FileMode::Write);
        ASSERT_TRUE(file.IsOpen());
        // Seek takes a signed 32-bit offset, so this position is reached in two steps: 0x7FFFFFF0
        // + 0x20 = 0x80000010.
        file.Seek(static_cast<std::int32_t>(0x7FFFFFF0), SeekOrigin::Begin);
        file.Seek(0x20, SeekOrigin::Current);
        ASSERT_EQ(file.Tell(), 0x80000010u);
        EXPECT_EQ(file.Write("!", 1), 1u);
        EXPECT_EQ(file.GetSize(), 0x80000011u);
    }
    std::ifstream written(folder / "sparse.bin", std::ios::binary);
    char start[7] = {};
    written.read(start, 6);
    EXPECT_STREQ(start, "abcdef");
}

TEST(StdFile, WaitTimesOutOnAPendingTransferAndALaterWaitCompletesIt)
{
    TemporaryFolder folder;
    folder.WriteFile("slow.bin", "abcdef");
    ManualClock clock;
    File file((folder / "slow.bin").c_str(), FileMode::Read);
    ASSERT_TRUE(file.IsOpen());

    PendingTransfers pending(3);
    char buffer[8] = {};
    EXPECT_EQ(file.BeginRead(buffer, 6), TransferResult::Pending);
    EXPECT_EQ(file.Wait(0.0f), TransferResult::TimedOut);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(file.Tell(), 0u);

    // A negative time-out waits until the transfer is done. Only completion fills the buffer and
    // moves the position, from 0 to 6.
    EXPECT_EQ(file.Wait(-1.0f), TransferResult::Completed);
    EXPECT_STREQ(buffer, "abcdef");
    EXPECT_EQ(file.GetTransferred(), 6u);
    EXPECT_EQ(file.Tell(), 6u);
}

TEST(StdFile, WaitWithATimeOutOfZeroSleepsOnceBeforeItGivesUp)
{
    TemporaryFolder folder;
    folder.WriteFile("slow.bin", "abcdef");
    ManualClock clock;
    File file((folder / "slow.bin").c_str(), FileMode::Read);
    ASSERT_TRUE(file.IsOpen());

    // One pending poll: the first Wait uses it up, sleeps 1 ms and gives up, although another poll
    // would have found the transfer done. The second Wait completes at its first poll, so even a
    // zero time-out can succeed.
    PendingTransfers pending(1);
    char buffer[8] = {};
    EXPECT_EQ(file.BeginRead(buffer, 6), TransferResult::Pending);
    EXPECT_EQ(file.Wait(0.0f), TransferResult::TimedOut) << "the first poll finds it pending, and 1 ms is more than 0";
    EXPECT_EQ(file.Tell(), 0u) << "the transfer was not polled again after the time-out";
    EXPECT_EQ(file.Wait(0.0f), TransferResult::Completed);
}

TEST(StdFile, WaitWithinItsTimeOutCompletesAndWholeTransfersWaitWithoutLimit)
{
    TemporaryFolder folder;
    ManualClock clock;
    File file((folder / "slow.bin").c_str(), FileMode::Read | FileMode::Write);
    PendingTransfers pending(5);
    EXPECT_EQ(file.BeginWrite("xyz", 3), TransferResult::Pending);
    // The time-out is in seconds, so 0.0105 is 10.5 ms, more than the 5 ms that the polls need.
    // Write then starts a transfer with five pending polls of its own and returns only when it is
    // done.
    EXPECT_EQ(file.Wait(0.0105f), TransferResult::Completed) << "five polls take 5 ms of the clock";
    EXPECT_EQ(file.Write("uvw", 3), 3u);
    EXPECT_EQ(folder.ReadFile("slow.bin"), "xyzuvw");
}

TEST(StdFile, AWholeTransferPastTheWaitLimitReportsOnceAndStillCompletes)
{
    TemporaryFolder folder;
    folder.WriteFile("slow.bin", "abcdef");
    ManualClock clock;
    File file((folder / "slow.bin").c_str(), FileMode::Read);
    ASSERT_TRUE(file.IsOpen());

    // With a limit of 0 ms the wait is soon over it. The limit only triggers a report: the read
    // goes on through all three pending polls, and the exact list shows one message, not one per
    // poll.
    ScopedWaitLimit noTime(0);
    PendingTransfers pending(3);
    CapturedLog log;
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 6), 6u);
    EXPECT_STREQ(buffer, "abcdef");
    EXPECT_THAT(log.Messages(), ElementsAre("File: a transfer: still waiting after 0 ms\n"));
}

TEST(StdFile, AFailedWriteMovesNothingAndIsReported)
{
    TemporaryFolder folder;
    folder.WriteFile("readonly.bin", "data");
    File file((folder / "readonly.bin").c_str(), FileMode::Read);
    CapturedLog log;
    EXPECT_EQ(file.Write("more", 4), 0u);
    EXPECT_TRUE(log.Contains("Internal error 0x00000005"));

    FileOutputStream stream(&file);
    EXPECT_FALSE(stream.WriteUInt32(7));
    EXPECT_TRUE(stream.HasError());
    EXPECT_EQ(folder.ReadFile("readonly.bin"), "data");
}

TEST(StdFile, PathsInOtherLetterCaseWithBackslashesAndADriveStillFindTheFile)
{
    TemporaryFolder folder;
    folder.WriteFile("Data/Textures/Wall.TGA", "pixels");
    MapDriveToFolder('C', folder.Path().string());
    // The spellings cover other letter case, forward and doubled slashes with a lower-case drive
    // letter, and a drive without a slash after the colon, which still starts at the mapped
    // folder.
    for (const char* path : {"C:\\data\\TEXTURES\\wall.tga", "c:/Data//textures/WALL.tga", "C:Data\\Textures\\Wall.TGA"})
    {
        File file(path, FileMode::Read);
        ASSERT_TRUE(file.IsOpen()) << path;
        char buffer[8] = {};
        EXPECT_EQ(file.Read(buffer, 8), 6u);
        EXPECT_STREQ(buffer, "pixels");
    }
    // A new file in a folder spelled in another case lands in the existing folder under its own name.
    File created("C:\\DATA\\textures\\New.bin", FileMode::Write);
    EXPECT_TRUE(created.IsOpen());
    EXPECT_TRUE(std::filesystem::exists(folder / "Data/Textures/New.bin"));
    MapDriveToFolder('C', "");
}
