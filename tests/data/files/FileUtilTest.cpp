/*
 * Tests FileUtil's helpers on real files and folders, and reads lines through a device registered
 * with the shared FileSystem. Each test working on disk has its own TemporaryFolder and turns
 * names inside it into engine strings with PathOf. The registered device answers for a single
 * name, and its file leaves the address and size of the block being filled in static fields. The
 * alignment test resets the address before reading and checks both fields afterwards.
 */
#include "data/files/FileUtil.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/FileSystem.h"
#include "data/files/MemoryFileImpl.h"
#include "foundation/memory/Memory.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/files/WrappingFileDevice.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using testing::ElementsAre;

namespace
{
String PathOf(const TemporaryFolder& folder, const std::string& relative)
{
    return String((folder / relative).c_str());
}

std::string WorkingDirectory()
{
    return std::filesystem::current_path().string();
}

// A device holding one text file in memory that wants reads aligned wider than the standard device
// does. Its file notes the block each read fills and the block's usable size.
class WideAlignmentDevice final : public OpenOnlyFileDevice
{
public:
    static constexpr std::int32_t ALIGNMENT = 4096;
    static constexpr const char* NAME = "wide-alignment-lines.txt";
    // Static because ReadLines opens the file itself and the test never holds the file object.
    // Tests compare the address as a number and must not read through it, since the block may be
    // gone by then.
    static inline const void* s_readBlock = nullptr;
    static inline std::size_t s_readBlockSize = 0;

    static void Add()
    {
        // The initialiser of a local static runs once per process, so a repeated call registers no
        // second device. The comma expression drops what AddDevice gives and yields true.
        static const bool added = (FileSystem::GetInstance()->AddDevice(new WideAlignmentDevice(), 1000), true);
        static_cast<void>(added);
    }

    FileImpl* Open(const String& path, int mode) override
    {
        // Both the exact name and plain reading are required, which keeps this device out of the
        // paths other tests open.
        if (path != String(NAME) || mode != FileMode::Read)
            return nullptr;
        // Static storage, because the file goes on using these bytes after Open returns. Attach
        // gets 14 bytes, the 15 of the array less its terminating NUL, and does not take them
        // over.
        static char text[] = "  alpha \r\nbeta";
        auto* inner = new MemoryFileImpl();
        inner->Attach(text, sizeof(text) - 1, false);
        return new NotingFile(inner);
    }
    std::int32_t GetMinimumAlignment(const String&) override { return ALIGNMENT; }

private:
    class NotingFile final : public ForwardingFile
    {
    public:
        using ForwardingFile::ForwardingFile;
        int BeginRead(void* buffer, std::uint32_t length) override
        {
            // Noted before the read is passed on. A further read overwrites the note, so the
            // fields describe the latest one.
            s_readBlock = buffer;
            s_readBlockSize = Memory::GetAllocationSize(buffer);
            return ForwardingFile::BeginRead(buffer, length);
        }
    };
};
} // namespace

TEST(FileUtil, EnsurePathExistsCreatesFoldersButNotTheFileNameAndKeepsTheWorkingDirectory)
{
    TemporaryFolder folder;
    const std::string before = WorkingDirectory();

    // The separator at the end makes c a folder to create, and the doubled one in the middle adds
    // no level. Without a final separator, as in file.txt below, the last part counts as a file
    // name and is left out.
    EXPECT_TRUE(FileUtil::EnsurePathExists(PathOf(folder, "a/b//c/")));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b/c"));
    EXPECT_TRUE(FileUtil::EnsurePathExists(PathOf(folder, "x\\y\\file.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "x/y"));
    EXPECT_FALSE(std::filesystem::exists(folder / "x/y/file.txt"));
    EXPECT_EQ(WorkingDirectory(), before);

    // A plain file in the way makes creating the folder fail. The message names just the part that
    // failed, and the working directory must be unchanged on this path too.
    folder.WriteFile("blocker", "a file where a folder should go");
    CapturedLog log;
    EXPECT_FALSE(FileUtil::EnsurePathExists(PathOf(folder, "blocker/inner/")));
    EXPECT_TRUE(log.Contains("FileUtil::EnsurePathExists: could not create folder blocker\n"));
    EXPECT_EQ(WorkingDirectory(), before);
}

TEST(FileUtil, WriteLinesReplacesTheContentAndReadLinesDropsBlankLines)
{
    TemporaryFolder folder;
    const String name = PathOf(folder, "new/lines.txt");
    // The folder "new" does not exist yet, so WriteLines has to create it. CR LF goes between
    // lines but not after the last; empty lines and outer spaces are written as given.
    EXPECT_TRUE(FileUtil::WriteLines(name, {String("first line that is long"), String(""), String("  second  ")}));
    EXPECT_EQ(folder.ReadFile("new/lines.txt"), "first line that is long\r\n\r\n  second  ");
    // Shorter than what the file held: without truncation the old tail would follow "short".
    EXPECT_TRUE(FileUtil::WriteLines(name, {String("short")}));
    EXPECT_EQ(folder.ReadFile("new/lines.txt"), "short");

    // Mixes CR LF, LF and a lone CR as line ends. Lines are trimmed first, so the one made of
    // spaces becomes blank and is dropped as well. The stale entry shows that the vector is
    // cleared.
    folder.WriteFile("read.txt", "  one \r\n\r\n   \r\ntwo\nthree\rfour");
    std::vector<String> lines{String("stale")};
    EXPECT_TRUE(FileUtil::ReadLines(PathOf(folder, "read.txt"), lines));
    EXPECT_THAT(lines, ElementsAre(String("one"), String("two"), String("three"), String("four")));

    CapturedLog log;
    EXPECT_FALSE(FileUtil::ReadLines(PathOf(folder, "missing.txt"), lines));
    EXPECT_FALSE(FileUtil::ReadLines(String(""), lines));
}

TEST(FileUtil, ReadLinesSizesAndAlignsItsBlockByTheDevicesAlignment)
{
    WideAlignmentDevice::Add();
    WideAlignmentDevice::s_readBlock = nullptr;
    std::vector<String> lines;
    ASSERT_TRUE(FileUtil::ReadLines(String(WideAlignmentDevice::NAME), lines));
    EXPECT_THAT(lines, ElementsAre(String("alpha"), String("beta")));
    ASSERT_NE(WideAlignmentDevice::s_readBlock, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(WideAlignmentDevice::s_readBlock) % WideAlignmentDevice::ALIGNMENT, 0u);
    // (16 + 4096) rounded down to a multiple of 4096.
    EXPECT_GE(WideAlignmentDevice::s_readBlockSize, std::size_t{WideAlignmentDevice::ALIGNMENT});
}

TEST(FileUtil, FolderOperationsGoToTheDefaultDevice)
{
    TemporaryFolder folder;
    const String path = PathOf(folder, "made");
    EXPECT_FALSE(FileUtil::DirectoryExists(path));
    EXPECT_TRUE(FileUtil::CreateDirectory(path));
    EXPECT_TRUE(FileUtil::DirectoryExists(path));
    folder.WriteFile("made/file.txt", "x");
    std::vector<String> found;
    FileUtil::FindFiles(found, path, String("*.txt"), false, 1, false);
    EXPECT_EQ(found.size(), 1u);
    // The file goes first, so that the folder is empty when it is deleted.
    EXPECT_TRUE(FileUtil::DeleteFile(PathOf(folder, "made/file.txt")));
    EXPECT_TRUE(FileUtil::DeleteDirectory(path));
    EXPECT_FALSE(FileUtil::SetCurrentDirectory(String("")));
    EXPECT_EQ(std::string(FileUtil::GetCurrentDirectory().GetCString()), WorkingDirectory());
}

TEST(FileUtil, ReadToEndGivesAnAlignedBlockWithNulsBehindTheRestOfTheFile)
{
    TemporaryFolder folder;
    // Built in steps: a concatenation here draws a false bounds warning from the optimiser.
    std::string contents(40, 'x');
    contents += "tail";
    folder.WriteFile("data.bin", contents);
    File file;
    ASSERT_TRUE(file.Open(PathOf(folder, "data.bin"), FileMode::Read));
    // ReadToEnd starts at the handle's position: 44 bytes less the 40 skipped leaves 4.
    file.Seek(40, SeekOrigin::Begin);
    std::uint32_t size = 0;
    char* block = FileUtil::ReadToEnd(file, &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % FILE_BLOCK_ALIGNMENT, 0u);
    EXPECT_EQ(size, 4u);
    // Compares six bytes by explicit length, two more than the reported size, so the NULs behind
    // the data are checked too.
    EXPECT_EQ(std::string(block, 6), std::string("tail\0\0", 6));
    FreeFileBlock(block);
}
