/*
 * Runs StdFileDevice on real files and folders, with a fresh TemporaryFolder for each test. Paths
 * go in with the disk's separators, while FindFiles gives them back resolved and with backslashes,
 * so expected search results are built on Resolved. Failures are checked by return value and, for
 * copying, moving, creating and deleting, by the exact messages in the order logged. Many steps
 * rely on what earlier ones left on disk, so their order matters.
 */
#include "data/files/FileSystem.h"
#include "data/files/StdFileDevice.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace
{
String Engine(const std::string& path)
{
    return String(path);
}

// The folder as FindFiles spells it: resolved, with "\\" separators.
std::string Resolved(const TemporaryFolder& folder)
{
    return Singleton<FileSystem>::GetInstance()->ResolvePath(String(folder.Path().string())).GetCString();
}

// Turns the results into standard strings, so they compare directly with the expected texts.
std::vector<std::string> Texts(const std::vector<String>& paths)
{
    std::vector<std::string> texts;
    for (const String& path : paths)
        texts.emplace_back(path.GetCString());
    return texts;
}
} // namespace

TEST(StdFileDevice, TellsFilesFromFoldersAndMeasuresFiles)
{
    TemporaryFolder folder;
    folder.WriteFile("empty.txt", "");
    folder.WriteFile("five.txt", "12345");
    StdFileDevice device;
    // A folder does not count as a file, nor a file as a folder.
    EXPECT_FALSE(device.FileExists(Engine(folder.Path().string())));
    EXPECT_TRUE(device.DirectoryExists(Engine(folder.Path().string())));
    // The name on disk is five.txt: a lookup finds it whatever the case of its letters.
    EXPECT_TRUE(device.FileExists(Engine(folder / "FIVE.txt")));
    EXPECT_FALSE(device.DirectoryExists(Engine(folder / "five.txt")));
    EXPECT_EQ(device.GetFileSize(Engine(folder / "five.txt")), 5u);
    EXPECT_EQ(device.GetFileSize(Engine(folder / "empty.txt")), 0u);
    // A missing file gives 0 just as an empty one does, so the size alone does not show whether a
    // file exists.
    EXPECT_EQ(device.GetFileSize(Engine(folder / "missing.txt")), 0u);
    EXPECT_EQ(device.GetMinimumAlignment(Engine(folder / "five.txt")), 32);
}

// A program started in a folder deeper than 260 characters still learns where it is. The working
// directory is put back before the folder goes.
TEST(StdFileDevice, TheCurrentDirectoryIsReadWholeBeyond260Characters)
{
    TemporaryFolder folder;
    // Three names of 120 characters, because file systems commonly limit a single name to 255.
    // With their separators they add 363 characters to the folder's own path.
    const std::filesystem::path deep = folder.Path() / std::string(120, 'a') / std::string(120, 'b') / std::string(120, 'c');
    std::filesystem::create_directories(deep);
    const std::filesystem::path before = std::filesystem::current_path();
    StdFileDevice device;
    ASSERT_TRUE(device.SetCurrentDirectory(Engine(deep.string())));
    // Taken while the deep folder is still current, and compared after the old one is back, so a
    // failed check cannot leave the process there.
    const std::string current = device.GetCurrentDirectory().GetCString();
    std::filesystem::current_path(before);
    EXPECT_GT(deep.string().size(), 260u);
    EXPECT_EQ(current, deep.string());
}

TEST(StdFileDevice, FindFilesMatchesInLowerCaseUnlessKeepCaseAndReportsNamesAsOnDisk)
{
    TemporaryFolder folder;
    folder.WriteFile("a.xml", "");
    folder.WriteFile("B.Xml", "");
    folder.WriteFile("c.txt", "");
    const std::string root = Resolved(folder);
    StdFileDevice device;
    // The stale entry must be gone afterwards: FindFiles replaces the list and does not append to
    // it.
    std::vector<String> paths{String("stale")};
    device.FindFiles(paths, Engine(root), "*.XML", false, FindKind::Files, false);
    // Pattern and names are compared in lower case, but "B.Xml" is reported as spelt on disk. The
    // order of a folder's entries is up to the file system, so the check ignores it.
    EXPECT_THAT(Texts(paths), UnorderedElementsAre(root + "\\a.xml", root + "\\B.Xml"));
    // With case kept, "*.XML" matches neither ".xml" nor ".Xml", and the results of the search
    // before are cleared.
    device.FindFiles(paths, Engine(root), "*.XML", false, FindKind::Files, true);
    EXPECT_TRUE(paths.empty());
}

TEST(StdFileDevice, RecursiveSearchesDescendIntoEveryFolderAndListContentsAfterTheirFolder)
{
    TemporaryFolder folder;
    folder.WriteFile("top.bin", "");
    folder.WriteFile("sub/inner.bin", "");
    folder.WriteFile("sub/deeper/deep.bin", "");
    const std::string root = Resolved(folder);
    StdFileDevice device;
    std::vector<String> paths;
    device.FindFiles(paths, Engine(root), "*", true, FindKind::Files, false);
    EXPECT_THAT(Texts(paths), UnorderedElementsAre(root + "\\top.bin", root + "\\sub\\inner.bin",
                                                   root + "\\sub\\deeper\\deep.bin"));

    device.FindFiles(paths, Engine(root), "*", true, FindKind::Files | FindKind::Directories, false);
    const std::vector<std::string> all = Texts(paths);
    // The index in the result list; a smaller one means the path was reported earlier.
    const auto position = [&all](const std::string& path) { return std::find(all.begin(), all.end(), path) - all.begin(); };
    // Three files and two folders. The searched folder itself is not listed.
    ASSERT_EQ(all.size(), 5u);
    // A caller walking the list meets a folder before what it holds. Nothing is checked about the
    // order among siblings.
    EXPECT_LT(position(root + "\\sub"), position(root + "\\sub\\inner.bin"));
    EXPECT_LT(position(root + "\\sub\\deeper"), position(root + "\\sub\\deeper\\deep.bin"));
}

TEST(StdFileDevice, CopyFileHonoursOverwriteAndLeavesNoTemporaryFile)
{
    TemporaryFolder folder;
    folder.WriteFile("from.txt", "new");
    folder.WriteFile("to.txt", "old");
    StdFileDevice device;
    CapturedLog log;
    // Without overwrite an existing target makes the copy fail and keeps its content.
    EXPECT_FALSE(device.CopyFile(Engine(folder / "from.txt"), Engine(folder / "to.txt"), false));
    EXPECT_EQ(folder.ReadFile("to.txt"), "old");
    EXPECT_THAT(log.Messages(), ElementsAre("StdFileDevice::CopyFile failed (" + (folder / "from.txt") + " -> " +
                                            (folder / "to.txt") + ")\n"));
    EXPECT_TRUE(device.CopyFile(Engine(folder / "from.txt"), Engine(folder / "to.txt"), true));
    EXPECT_EQ(folder.ReadFile("to.txt"), "new");
    EXPECT_TRUE(device.CopyFile(Engine(folder / "from.txt"), Engine(folder / "fresh.txt"), false));
    // Counts the folder's entries: from.txt, to.txt and fresh.txt. A temporary file left by any of
    // the three copies would make it more.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 3);
}

TEST(StdFileDevice, FoldersAreCreatedAndDeletedAndFilesMovedAndDeletedWithLoggedFailures)
{
    TemporaryFolder folder;
    StdFileDevice device;
    CapturedLog log;
    const String sub = Engine(folder / "sub");
    EXPECT_TRUE(device.CreateDirectory(sub));
    // Creating a folder that already exists counts as a failure and is logged.
    EXPECT_FALSE(device.CreateDirectory(sub));
    folder.WriteFile("sub/a.txt", "a");
    // Refused because the folder still holds a.txt. Moving that file out below is what lets the
    // deletion at the end succeed.
    EXPECT_FALSE(device.DeleteDirectory(sub));
    EXPECT_TRUE(device.MoveFile(Engine(folder / "sub/a.txt"), Engine(folder / "b.txt")));
    // The source is gone since the move before, so this one fails.
    EXPECT_FALSE(device.MoveFile(Engine(folder / "sub/a.txt"), Engine(folder / "c.txt")));
    EXPECT_TRUE(device.DeleteFile(Engine(folder / "b.txt")));
    EXPECT_FALSE(device.DeleteFile(Engine(folder / "b.txt")));
    EXPECT_TRUE(device.DeleteDirectory(sub));
    // Four failures give four messages in call order; the calls that succeed must log nothing.
    EXPECT_THAT(log.Messages(),
                ElementsAre("StdFileDevice::CreateDirectory failed (" + (folder / "sub") + ")\n",
                            "StdFileDevice::DeleteDirectory failed (" + (folder / "sub") + ")\n",
                            "StdFileDevice::MoveFile failed (" + (folder / "sub/a.txt") + " -> " + (folder / "c.txt") + ")\n",
                            "StdFileDevice::DeleteFile failed (" + (folder / "b.txt") + ")\n"));
}

TEST(StdFileDevice, AttributesReportReadOnlyAndArchiveAndNothingForAMissingFile)
{
    TemporaryFolder folder;
    folder.WriteFile("file.txt", "x");
    const String file = Engine(folder / "file.txt");
    StdFileDevice device;
    // A plain file reports Archive without anyone having set it, so 0 is left to mean a missing
    // file.
    EXPECT_EQ(device.GetAttributes(file), FileAttribute::Archive);
    EXPECT_TRUE(device.SetAttributes(file, FileAttribute::ReadOnly));
    EXPECT_EQ(device.GetAttributes(file), FileAttribute::ReadOnly | FileAttribute::Archive);
    // Clears ReadOnly, which also makes the file writable again. Archive is still reported
    // although it was not passed.
    EXPECT_TRUE(device.SetAttributes(file, 0));
    EXPECT_EQ(device.GetAttributes(file), FileAttribute::Archive);
    EXPECT_EQ(device.GetAttributes(Engine(folder / "missing.txt")), 0u);
    EXPECT_FALSE(device.SetAttributes(Engine(folder / "missing.txt"), 0));
}

TEST(StdFileDevice, FileTimesAreLocalCalendarTimesAndZeroForAMissingFile)
{
    TemporaryFolder folder;
    folder.WriteFile("dated.txt", "x");
    const std::string path = folder / "dated.txt";
    // utimensat takes the access time first, then the write time. The two differ in seconds and in
    // fraction, so mixing them up would show. The fractions are nanoseconds: 250000000 is 250 ms
    // and 125000000 is 125 ms.
    const timespec times[2] = {{1700000000, 250000000}, {1600000000, 125000000}}; // access, write
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    // Builds the expected value in the machine's own time zone, so the test holds in any zone.
    // tm_year counts from 1900 and tm_mon from 0, so 120 and 8 become 2020 and 9.
    const auto local = [](std::time_t seconds, std::int32_t milliseconds) {
        std::tm calendar{};
        localtime_r(&seconds, &calendar);
        return DateTime(calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour,
                        calendar.tm_min, calendar.tm_sec, milliseconds);
    };
    StdFileDevice device;
    EXPECT_EQ(device.GetLastWriteTime(Engine(path)), local(1600000000, 125));
    // GetFileTime gives the write time, not the access or creation time.
    EXPECT_EQ(device.GetFileTime(Engine(path)), local(1600000000, 125));
    EXPECT_EQ(device.GetLastAccessTime(Engine(path)), local(1700000000, 250));
    // utimensat cannot set a creation time, so the test asks just for something other than the
    // zero value that stands for a missing file.
    EXPECT_NE(device.GetCreationTime(Engine(path)), DateTime());

    const String missing = Engine(folder / "missing.txt");
    EXPECT_EQ(device.GetLastWriteTime(missing), DateTime());
    EXPECT_EQ(device.GetLastAccessTime(missing), DateTime());
    EXPECT_EQ(device.GetCreationTime(missing), DateTime());
}
