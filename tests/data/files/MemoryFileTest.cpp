/*
 * Tests file handles over bytes in memory, mostly through File and once through MemoryFileImpl
 * itself. The last argument of OpenMemory says whether the handle takes over the block: with false
 * the array stays the test's, with true the last handle frees it. Reads, writes and seeks share
 * one position per file, so the steps within a test depend on their order.
 */
#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/MemoryFileImpl.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

namespace
{
// One seek made from position 5 in a block of 10 bytes, with the position it must end at, which
// lies between 0 and 10.
struct SeekCase
{
    std::int32_t offset;
    int origin;
    std::uint32_t expectedPosition;
};
} // namespace

TEST(MemoryFile, ReadingPastTheEndReturnsTheRemainingBytesAndReachesTheEnd)
{
    char data[] = "0123456789";
    File file;
    ASSERT_TRUE(file.OpenMemory(data, 10, false));
    file.Seek(6, SeekOrigin::Begin);

    // Zeroed, so that the bytes read end as a C string.
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 16), 4u);
    EXPECT_STREQ(buffer, "6789");
    EXPECT_TRUE(file.IsEOF());
    // At the end a read gives 0 bytes, not a failure.
    EXPECT_EQ(file.Read(buffer, 16), 0u);
}

// Opening a handle again under an empty name fails and leaves it with the file it holds.
TEST(MemoryFile, AHandleOpenedAgainWithAnEmptyNameKeepsItsFile)
{
    char data[] = "0123456789";
    File file;
    ASSERT_TRUE(file.OpenMemory(data, 10, false));
    EXPECT_FALSE(file.Open(String(""), FileMode::Read));
    ASSERT_TRUE(file.IsOpen());
    char buffer[4] = {};
    // Getting the first three bytes shows that the failed Open left the position alone as well.
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_STREQ(buffer, "012");
}

TEST(MemoryFile, NewBytesAttachedGoOnFromTheReadPositionAndAPositionPastThemReadsNothing)
{
    char first[] = "abcdef";
    char second[] = "uvwxyz";
    MemoryFileImpl file;
    file.Attach(first, 6, false);
    char buffer[8] = {};
    file.BeginRead(buffer, 4);
    // Attach swaps the bytes but keeps the position, so the next read begins at second[4], the
    // 'y'.
    file.Attach(second, 6, false);
    EXPECT_EQ(file.Tell(), 4u);
    // The buffer still holds "abcd"; the next read fills two bytes and needs a NUL behind them.
    std::memset(buffer, 0, sizeof(buffer));
    file.BeginRead(buffer, 8);
    EXPECT_STREQ(buffer, "yz");

    // The position is now 6 and the new size 2. The bytes left must count as 0; an unsigned 2 - 6
    // would wrap to a huge length.
    file.Attach(first, 2, false);
    file.BeginRead(buffer, 8);
    EXPECT_EQ(file.GetTransferred(), 0u);
}

TEST(MemoryFile, SeeksBeyondTheBlockStopAtItsEdgesSoNoTransferLeavesIt)
{
    // Guard bytes around the block show any transfer that leaves it.
    char memory[] = "########0123456789########";
    char* block = memory + 8;
    const SeekCase cases[] = {
        {25, SeekOrigin::Begin, 10},         // past the end
        {-3, SeekOrigin::Begin, 0},          // before the start
        {INT32_MAX, SeekOrigin::Current, 10}, // overflowing the position
        {-20, SeekOrigin::Current, 0},
        {0, SeekOrigin::End, 10},
        {4, SeekOrigin::End, 6},             // counts back from the end
        {15, SeekOrigin::End, 0},            // offset larger than the size
    };
    for (const SeekCase& seek : cases)
    {
        File file;
        file.OpenMemory(block, 10, false);
        // Starting in the middle gives the Current cases something to count from: 5 - 20 falls
        // below 0 and stops there.
        file.Seek(5, SeekOrigin::Begin);
        file.Seek(seek.offset, seek.origin);
        EXPECT_EQ(file.Tell(), seek.expectedPosition) << seek.offset << " from " << seek.origin;

        const std::uint32_t room = 10 - seek.expectedPosition;
        char buffer[32];
        EXPECT_EQ(file.Read(buffer, 32), room);
        // The read ended at 10, so Current offsets now count from there, yet they are clamped to
        // the same positions.
        file.Seek(seek.offset, seek.origin);
        // Offers more bytes than the block ever has room for. The letters stay in memory for later
        // cases, which is harmless because just the counts and the guards are compared.
        EXPECT_EQ(file.Write("abcdefghijklmnopqrstuvwxyz", 26), room);
        EXPECT_EQ(std::string(memory, 8), "########");
        EXPECT_EQ(std::string(memory + 18, 8), "########");
    }
}

TEST(MemoryFile, ReadLineRereadsTheLineFromWhereItStarted)
{
    char data[] = "ab\ncd";
    File file;
    file.OpenMemory(data, 5, false);
    CapturedLog log;
    char line[16];
    // ReadLine first reads as much as it may, here the 5 bytes left, and finds the newline at
    // index 2. It then seeks back to the line's start and reads 3 bytes, which leaves the position
    // right behind the newline. The log pins down these three steps.
    ASSERT_NE(file.ReadLine(line, 15), nullptr);
    EXPECT_STREQ(line, "ab\n");
    EXPECT_THAT(log.Messages(), ElementsAre(AllOf(StartsWith("Read: "), EndsWith(" length=5\n")),
                                            AllOf(StartsWith("Seek: "), EndsWith(" pos=0 mode=0\n")),
                                            AllOf(StartsWith("Read: "), EndsWith(" length=3\n"))));
    EXPECT_EQ(file.Tell(), 3u);
}

TEST(MemoryFile, ReadLineGivesEachLineWithANewlineEndingThenNull)
{
    char data[] = "a\r\nb";
    File file;
    file.OpenMemory(data, 4, false);
    char line[16];
    // CR LF arrives as a single newline, but the position passes both bytes, so the next line
    // starts at 'b'.
    ASSERT_NE(file.ReadLine(line, 15), nullptr);
    EXPECT_STREQ(line, "a\n");
    ASSERT_NE(file.ReadLine(line, 15), nullptr);
    EXPECT_STREQ(line, "b");
    // Null, not an empty line, marks the end, so a loop over the lines can stop on it.
    EXPECT_EQ(file.ReadLine(line, 15), nullptr);
}

TEST(MemoryFile, ReadLineCutsAtTheMaximumAndKeepsAFinalCarriageReturnWithoutNewline)
{
    char data[] = "abcdef\nx\r";
    File file;
    file.OpenMemory(data, 9, false);
    char line[8];
    // The maximum counts characters without the terminating NUL. A cut line has no newline, and
    // its rest comes as the next line.
    EXPECT_STREQ(file.ReadLine(line, 4), "abcd");
    EXPECT_STREQ(file.ReadLine(line, 4), "ef\n");
    EXPECT_STREQ(file.ReadLine(line, 4), "x\r");
}

TEST(MemoryFile, PrintfWritesAtMost8191Characters)
{
    // Larger than the limit, so the cut comes from Printf and not from the end of the block.
    std::string target(9000, '.');
    File file;
    file.OpenMemory(target.data(), static_cast<std::uint32_t>(target.size()), false);
    const std::string longText(9000, 'x');
    EXPECT_EQ(file.Printf("%s", longText.c_str()), 8191);
    EXPECT_EQ(file.Tell(), 8191u);
    // The first dot left at index 8191 shows that indices 0 to 8190 were written and no NUL after
    // them.
    EXPECT_EQ(target.find('.'), 8191u);

    File empty;
    EXPECT_EQ(empty.Printf("%d", 5), TransferResult::Failed);
}

TEST(MemoryFile, LoadIntoMemoryCopiesTheWholeSourceIntoAnAlignedBlock)
{
    char data[] = "some bytes of a file";
    File source;
    source.OpenMemory(data, 20, false);
    // LoadIntoMemory must copy from the start whatever the source's position; otherwise 13 bytes
    // would arrive instead of 20.
    source.Seek(7, SeekOrigin::Begin);

    File copy;
    ASSERT_TRUE(copy.LoadIntoMemory(source));
    EXPECT_EQ(copy.GetSize(), 20u);
    char buffer[21] = {};
    EXPECT_EQ(copy.Read(buffer, 20), 20u);
    EXPECT_STREQ(buffer, data);

    data[0] = 'S';
    // The read above left the position at the end.
    copy.Seek(0, SeekOrigin::Begin);
    copy.Read(buffer, 1);
    EXPECT_EQ(buffer[0], 's') << "the copy is private";
}

TEST(MemoryFile, TheBlockOfAMemoryFileCanBeReadInPlace)
{
    char data[] = "in place";
    File source;
    source.OpenMemory(data, 8, false);
    EXPECT_EQ(source.GetMemoryData(), data);

    File copy;
    ASSERT_TRUE(copy.LoadIntoMemory(source));
    const void* block = copy.GetMemoryData();
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block, static_cast<const void*>(data));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % FILE_BLOCK_ALIGNMENT, 0u);
    EXPECT_EQ(std::string(static_cast<const char*>(block), copy.GetSize()), "in place");

    EXPECT_EQ(File().GetMemoryData(), nullptr);
}

TEST(MemoryFile, CopiesShareTheBlockAndTheLastHandleFreesAnOwnedOne)
{
    void* block = AllocateFileBlock(64);
    ASSERT_NE(block, nullptr);
    std::memset(block, 'q', 64);
    File first;
    // Ownership passes to the handle here, so the test must not free the block itself.
    first.OpenMemory(block, 64, true);
    File second(first);
    // Closing one handle detaches that handle alone; the block has to outlive it for the read
    // through second.
    first.Close();
    EXPECT_FALSE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());
    char byte = 0;
    EXPECT_EQ(second.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 'q');
    // The block is freed when second goes; the address sanitizer reports a leak otherwise.
}
