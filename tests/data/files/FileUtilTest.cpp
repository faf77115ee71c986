#include "data/files/FileUtil.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "tests/data/files/TemporaryFolder.h"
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
} // namespace

TEST(FileUtil, EnsurePathExistsCreatesFoldersButNotTheFileNameAndKeepsTheWorkingDirectory)
{
    TemporaryFolder folder;
    const std::string before = WorkingDirectory();

    EXPECT_TRUE(FileUtil::EnsurePathExists(PathOf(folder, "a/b//c/")));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b/c"));
    EXPECT_TRUE(FileUtil::EnsurePathExists(PathOf(folder, "x\\y\\file.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "x/y"));
    EXPECT_FALSE(std::filesystem::exists(folder / "x/y/file.txt"));
    EXPECT_EQ(WorkingDirectory(), before);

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
    EXPECT_TRUE(FileUtil::WriteLines(name, {String("first line that is long"), String(""), String("  second  ")}));
    EXPECT_EQ(folder.ReadFile("new/lines.txt"), "first line that is long\r\n\r\n  second  ");
    EXPECT_TRUE(FileUtil::WriteLines(name, {String("short")}));
    EXPECT_EQ(folder.ReadFile("new/lines.txt"), "short");

    folder.WriteFile("read.txt", "  one \r\n\r\n   \r\ntwo\nthree\rfour");
    std::vector<String> lines{String("stale")};
    EXPECT_TRUE(FileUtil::ReadLines(PathOf(folder, "read.txt"), lines));
    EXPECT_THAT(lines, ElementsAre(String("one"), String("two"), String("three"), String("four")));

    CapturedLog log;
    EXPECT_FALSE(FileUtil::ReadLines(PathOf(folder, "missing.txt"), lines));
    EXPECT_FALSE(FileUtil::ReadLines(String(""), lines));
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
    file.Seek(40, SeekOrigin::Begin);
    std::uint32_t size = 0;
    char* block = FileUtil::ReadToEnd(file, &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % FILE_BLOCK_ALIGNMENT, 0u);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(block, 6), std::string("tail\0\0", 6));
    FreeFileBlock(block);
}
