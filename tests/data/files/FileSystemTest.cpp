/*
 * Exercises FileSystem in two stages: a path first has its bracketed shortcuts expanded and its
 * separators normalised, and the resolved path is then offered to the added devices by priority,
 * with the default device serving what they lack. TextDevice stands in for a packed archive and
 * records what it was asked, so a test can tell which device answered. The last test runs both
 * stages on several threads while shortcuts and devices are being added.
 */
#include "data/files/FileSystem.h"
#include "data/files/MemoryFileImpl.h"
#include "tests/data/files/OpenOnlyFileDevice.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

using testing::ElementsAre;

namespace
{
// A device that serves fixed texts under exact paths and records the paths it was asked to open.
class TextDevice final : public OpenOnlyFileDevice
{
public:
    explicit TextDevice(std::map<std::string, std::string> files) : m_files(std::move(files)) {}

    FileImpl* Open(const String& path, int) override
    {
        {
            // Several threads may open files at once, and the asked list is the only member that
            // Open changes, so the lock covers just that. The map stays as constructed, which lets
            // the lookup below run without it.
            std::lock_guard<std::mutex> lock(m_askedLock);
            asked.emplace_back(path.GetCString());
        }
        auto found = m_files.find(path.GetCString());
        if (found == m_files.end())
            return nullptr;
        MemoryFileImpl* file = new MemoryFileImpl();
        // The file is given a pointer into m_files, whose strings do not move because the map is
        // never altered.
        file->Attach(found->second.data(), static_cast<std::uint32_t>(found->second.size()), false);
        return file;
    }
    // Differs from the 32 expected of the default device, so the value shows which device
    // answered.
    std::int32_t GetMinimumAlignment(const String&) override { return 64; }

    std::vector<std::string> asked;

private:
    std::map<std::string, std::string> m_files;
    std::mutex m_askedLock;
};

std::string Resolve(FileSystem& fileSystem, const char* path)
{
    return fileSystem.ResolvePath(path).GetCString();
}

// Reads a whole file and gives it up, so the pointer must not be used afterwards. A null file is
// not handled: callers pass one only when the open is expected to succeed or has been checked.
std::string ReadAll(FileImpl* file)
{
    std::string text(file->GetSize(), '\0');
    file->BeginRead(text.data(), file->GetSize());
    file->Close();
    file->Release();
    return text;
}
} // namespace

TEST(FileSystem, ShortcutTargetsAreStoredResolvedAndMatchedInAnyLetterCase)
{
    FileSystem fileSystem;
    fileSystem.AddShortcut("[PP]", "C:/Game/Data");
    fileSystem.AddShortcut("[CP]", "[PP]/Common");
    String name;
    String target;
    ASSERT_TRUE(fileSystem.GetShortcut(0, name, target));
    // Targets are compared in resolved form: "C:\Game\Data\Common" has 19 characters and
    // "C:\Game\Data" has 12, so [CP] comes first although it was added second.
    EXPECT_STREQ(name.GetCString(), "[CP]") << "longest target first";
    EXPECT_STREQ(target.GetCString(), "C:\\Game\\Data\\Common");
    EXPECT_FALSE(fileSystem.GetShortcut(2, name, target));

    EXPECT_EQ(Resolve(fileSystem, "[cp]/Textures//a.tga"), "C:\\Game\\Data\\Common\\Textures\\a.tga");
    // Shortcuts are expanded wherever they stand, not just at the start, even if an absolute path
    // ends up in the middle. An unknown one such as [XX] is kept as text.
    EXPECT_EQ(Resolve(fileSystem, "[PP]/x/[pp]/y"), "C:\\Game\\Data\\x\\C:\\Game\\Data\\y");
    EXPECT_EQ(Resolve(fileSystem, "plain//path/[XX]/z"), "plain\\path\\[XX]\\z");
    EXPECT_EQ(Resolve(fileSystem, ""), "");
}

TEST(FileSystem, AShortcutAddedBeforeTheOneItsTargetUsesIsExpandedAtLookUp)
{
    FileSystem fileSystem;
    // [MP] is unknown at this moment, so the stored target still contains it. The look-up
    // therefore has to expand the result of an expansion again: [UI_BASE] gives [MP]\UI, which
    // gives D:\Media\UI.
    fileSystem.AddShortcut("[UI_BASE]", "[MP]/UI");
    fileSystem.AddShortcut("[MP]", "D:/Media");
    EXPECT_EQ(Resolve(fileSystem, "[UI_BASE]/menu.xml"), "D:\\Media\\UI\\menu.xml");
}

TEST(FileSystem, RemappingReplacesTheTargetAndRemovingNeedsTheExactName)
{
    FileSystem fileSystem;
    CapturedLog log;
    fileSystem.AddShortcut("[SP]", "one");
    fileSystem.AddShortcut("[SP]", "two");
    EXPECT_THAT(log.Messages(), ElementsAre("Remapping shortcut '[SP]'"));
    EXPECT_EQ(fileSystem.GetShortcutCount(), 1);
    EXPECT_EQ(Resolve(fileSystem, "[SP]"), "two");
    // Resolving ignores letter case, but removal does not, so "[sp]" leaves the entry in place.
    EXPECT_FALSE(fileSystem.RemoveShortcut("[sp]"));
    EXPECT_TRUE(fileSystem.RemoveShortcut("[SP]"));
    EXPECT_EQ(fileSystem.GetShortcutCount(), 0);
}

TEST(FileSystem, ACycleOfShortcutsEndsWithAnErrorInsteadOfLooping)
{
    FileSystem fileSystem;
    fileSystem.AddShortcut("[A]", "[B]/a");
    fileSystem.AddShortcut("[B]", "[A]/b");
    fileSystem.AddShortcut("[SELF]", "[self]");
    // Created after the shortcuts so that the list below is about the two look-ups. [SELF] is a
    // cycle of one, as its target differs only in letter case.
    CapturedLog log;
    EXPECT_EQ(Resolve(fileSystem, "[A]/file"), "");
    EXPECT_EQ(Resolve(fileSystem, "[SELF]"), "");
    EXPECT_THAT(log.Messages(), ElementsAre("FileSystem::ResolvePath: the shortcuts in '[A]/file' form a cycle\n",
                                            "FileSystem::ResolvePath: the shortcuts in '[SELF]' form a cycle\n"));
}

TEST(FileSystem, DevicesAreAskedInPriorityOrderAndTheDefaultDeviceServesTheRest)
{
    TemporaryFolder folder;
    folder.WriteFile("disk.txt", "from disk");
    folder.WriteFile("both.txt", "disk copy");
    folder.WriteFile("empty.txt", "");
    FileSystem fileSystem;
    fileSystem.AddShortcut("[T]", String(folder.Path().string()));
    // TextDevice compares paths exactly, so its keys must be built from the resolved folder with
    // backslashes, the form in which devices are asked.
    const std::string root = Resolve(fileSystem, "[T]");
    TextDevice* pack = new TextDevice({{root + "\\both.txt", "packed copy"}, {root + "\\only.txt", "packed"}});
    fileSystem.AddDevice(pack, 10);

    EXPECT_EQ(ReadAll(fileSystem.OpenFile("[T]/both.txt", FileMode::Read)), "packed copy");
    EXPECT_EQ(ReadAll(fileSystem.OpenFile("[T]/only.txt", FileMode::Read)), "packed");
    EXPECT_EQ(ReadAll(fileSystem.OpenFile("[T]/disk.txt", FileMode::Read)), "from disk");
    EXPECT_EQ(fileSystem.OpenFile("[T]/missing.txt", FileMode::Read), nullptr);
    EXPECT_EQ(pack->asked.front(), root + "\\both.txt") << "devices receive the resolved path";

    EXPECT_EQ(fileSystem.GetDevice("[T]/only.txt"), pack);
    EXPECT_EQ(fileSystem.GetDevice("[T]/disk.txt"), fileSystem.GetDefaultDevice());
    EXPECT_EQ(fileSystem.GetDevice("[T]/missing.txt"), fileSystem.GetDefaultDevice());
    EXPECT_EQ(fileSystem.GetMinimumAlignment("[T]/only.txt"), 64);
    EXPECT_EQ(fileSystem.GetMinimumAlignment("[T]/disk.txt"), 32);

    EXPECT_TRUE(fileSystem.FileExists("[T]/only.txt"));
    EXPECT_TRUE(fileSystem.FileExists("[T]/disk.txt"));
    EXPECT_FALSE(fileSystem.FileExists("[T]/missing.txt"));
    // 11 is the length of "packed copy"; the disk's "disk copy" would give 9.
    EXPECT_EQ(fileSystem.GetFileSize("[T]/both.txt"), 11u);
    EXPECT_EQ(fileSystem.GetFileSize("[T]/disk.txt"), 9u);
    EXPECT_EQ(fileSystem.GetFileSize("[T]/empty.txt"), 0u);
}

TEST(FileSystem, EqualPrioritiesKeepTheOrderTheyWereAddedIn)
{
    FileSystem fileSystem;
    TextDevice* first = new TextDevice(std::map<std::string, std::string>{{"same", "first"}});
    TextDevice* second = new TextDevice(std::map<std::string, std::string>{{"same", "second"}});
    fileSystem.AddDevice(first, 5);
    fileSystem.AddDevice(second, 5);
    EXPECT_EQ(ReadAll(fileSystem.OpenFile("same", FileMode::Read)), "first");
    // The search stops at the first device that delivers, so the second one is not even asked.
    EXPECT_TRUE(second->asked.empty());
}

TEST(FileSystem, ThreadsResolveAndOpenWhileShortcutsAndDevicesChange)
{
    FileSystem fileSystem;
    fileSystem.AddShortcut("[DATA]", "packed");
    std::vector<std::thread> readers;
    std::atomic<int> wrongResults{0};
    for (int thread = 0; thread < 4; ++thread)
    {
        readers.emplace_back([&fileSystem, &wrongResults] {
            for (int round = 0; round < 200; ++round)
            {
                const std::string resolved = Resolve(fileSystem, "[DATA]/file");
                if (resolved != "packed\\file")
                    ++wrongResults;
                // Null is a valid result here: until the main thread has added its first device,
                // nothing serves this path.
                if (FileImpl* file = fileSystem.OpenFile("[DATA]/file", FileMode::Read))
                    ReadAll(file);
            }
        });
    }
    for (int round = 0; round < 50; ++round)
    {
        // Each name is new, so nothing is remapped and the final count is 1 + 50. The target is
        // longer than "packed", so these entries sort ahead of [DATA] and shift it while the
        // readers resolve through it.
        fileSystem.AddShortcut(String::Format("[EXTRA%d]", round), "somewhere/else");
        fileSystem.AddDevice(new TextDevice(std::map<std::string, std::string>{{"packed\\file", "text"}}), round);
    }
    // The readers hold references to fileSystem and wrongResults, so they must be joined before
    // the results are read and before either goes out of scope.
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrongResults.load(), 0);
    EXPECT_EQ(fileSystem.GetShortcutCount(), 51);
}
