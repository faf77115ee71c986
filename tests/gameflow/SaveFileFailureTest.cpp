// Saves that cannot be written and save files that cannot be read: every failure reaches the player
// (a line on standard error naming the file and the reason, and the run's summary), and a file that is
// there but cannot be read is never written over.
#include "gameflow/save/SaveFileWriter.h"
#include "platform/windows/DurableFileApi.h"
#include "platform/windows/PathTranslation.h"
#include "tests/gameflow/SaveTestSupport.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The injected failure: the occurrence (from 1) of the step that fails, with the error.
struct InjectedFailure
{
    // Only steps of this kind are counted and can fail; the others pass through the hook
    // untouched.
    FileWriteStep step;
    // Counted among steps of the same kind only: {Rename, 2} lets the first rename through and
    // fails the second, however many writes and flushes lie between them.
    int occurrence;
    // Returned by the hook in place of ERROR_SUCCESS; the words in brackets in the expected
    // messages, such as "disk full" for ERROR_DISK_FULL, depend on it.
    std::uint32_t error;
};

// Points at the failure in effect and does not own it; null means that every step succeeds. It is
// a global because the hook is a plain function that is handed nothing but the step.
std::atomic<const InjectedFailure*> g_injected{nullptr};
std::atomic<int> g_occurrences{0};

// The hook itself: ERROR_SUCCESS lets the step go on, another value makes it fail with that error.
// A step of another kind returns before the counter is touched, so it cannot shift the occurrence.
std::uint32_t FailInjectedStep(FileWriteStep step)
{
    const InjectedFailure* failure = g_injected.load();
    if (failure == nullptr || step != failure->step)
        return ERROR_SUCCESS;
    // fetch_add gives the count before this step, so adding 1 numbers the steps from 1. With
    // occurrence 2 the first step compares 1 and passes, the second compares 2 and fails, and a
    // third would pass again: one failure per scope.
    return g_occurrences.fetch_add(1) + 1 == failure->occurrence ? failure->error : ERROR_SUCCESS;
}

// Makes the step fail while it lives.
class ScopedStepFailure
{
public:
    // Keeps only the address of the failure, so the argument must outlive this object; the tests
    // pass a row of their table. The hook is in place before the pointer is set, which does no
    // harm, as a null pointer makes it report success.
    explicit ScopedStepFailure(const InjectedFailure& failure) : m_previous(SetFileWriteStepHook(&FailInjectedStep))
    {
        // The count starts again for every scope; otherwise the steps of an earlier table row
        // would use up the occurrence.
        g_occurrences.store(0);
        g_injected.store(&failure);
    }
    // Puts the earlier hook back before the pointer is cleared, so a save that follows runs
    // without the failure.
    ~ScopedStepFailure()
    {
        SetFileWriteStepHook(m_previous);
        g_injected.store(nullptr);
    }
    // A copy would put the earlier hook back a second time, possibly while another scope is still
    // in effect.
    ScopedStepFailure(const ScopedStepFailure&) = delete;
    ScopedStepFailure& operator=(const ScopedStepFailure&) = delete;

private:
    FileWriteStepHook m_previous;
};

// Shared by the tests: an old file to start from, and one load and save whose outcome is summed up
// in a line. The tests look at files, log and counts straight after the call without waiting,
// which is why the inline mode is held for the whole test.
class SaveFileFailureTest : public ::testing::Test
{
protected:
    // The load of the folder's files, then one save of changed data; returns the summary line.
    std::string LoadAndSave()
    {
        SaveGame::LoadCurrent(true, 1);
        // The value 2 differs from the 1 in m_old, so the data has something to save and a
        // replaced file cannot equal the old one.
        ZMK3SaveData::GetCurrent()->SetStatisticInt("which", 2);
        SaveGame::SaveCurrent();
        SaveGame& game = *SaveGame::GetInstance();
        return DescribeSaveGame(game.GetLoadReport(), game.GetSaveCounts()).GetCString();
    }

    // Builds the image in memory without going through SaveGame, so making the old file adds
    // nothing to the counts the tests check.
    static Bytes SavedFile(std::int32_t which)
    {
        ZMK3SaveData data;
        data.SetStatisticInt("which", which);
        return WriteSaveImage(data);
    }

    // The messages name files by their translated path, so the expected text has to go through the
    // same translation as the writer's.
    static std::string Shown(const ScratchSaveFolder& folder, const std::string& name = SaveFile::FILE_NAME)
    {
        return TranslatePath(folder.File(name).c_str());
    }

    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    // The bytes of a valid file with "which" at 1. Comparing the folder's file with them tells
    // whether the old file stayed or was replaced.
    const Bytes m_old = SavedFile(1);
};

// Each row fails one step of one save. Which rename is meant depends on the old file: with one,
// the first rename puts the backup in place and the second the save file; on a first save there is
// no backup to make, so the first rename is already the save file's.
TEST_F(SaveFileFailureTest, EveryFailedStepOfASaveIsReportedWithTheFileAndTheReasonAndCounted)
{
    const struct
    {
        InjectedFailure failure;
        // Whether the folder holds a save file before (else it is the first save).
        bool oldFile;
        // What the line says after "Save game '<path>' ".
        const char* message;
        // Whether the new data ends up under the save file's name. This is separate from success:
        // after a failed folder sync the new file is in place, yet the save still counts as
        // failed.
        bool newFileInPlace;
        // Whether the save counts as failed, in the summary and in the last result. A backup that
        // cannot be kept is logged but not counted, because the save itself went through.
        bool counted;
    } rows[] = {
        {{FileWriteStep::Write, 1, ERROR_DISK_FULL}, true,
         "was not saved: its temporary file cannot be written (disk full); the old file stays", false, true},
        {{FileWriteStep::Flush, 1, ERROR_GEN_FAILURE}, true,
         "was not saved: its temporary file cannot be flushed to the disk (input/output error); the old file stays",
         false, true},
        {{FileWriteStep::Rename, 2, ERROR_ACCESS_DENIED}, true,
         "was not saved: the new file cannot be put in its place (access denied); the old file stays", false, true},
        {{FileWriteStep::FolderSync, 2, ERROR_GEN_FAILURE}, true,
         "was saved, but its folder cannot be synced to the disk (input/output error); a crash now could lose it",
         true, true},
        // The backup's rename: the save itself goes through.
        {{FileWriteStep::Rename, 1, ERROR_ACCESS_DENIED}, true, ": no backup could be kept as '", true, false},
        // The first save on a full disk: there is no old file to stay.
        {{FileWriteStep::Write, 1, ERROR_DISK_FULL}, false,
         "was not saved: its temporary file cannot be written (disk full); there is no old file yet", false, true},
        {{FileWriteStep::Rename, 1, ERROR_DISK_FULL}, false,
         "was not saved: the new file cannot be put in its place (disk full); there is no old file yet", false, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.message);
        const ScratchSaveFolder folder("failed_step");
        if (row.oldFile)
            folder.Write(m_old);
        CapturedLog log;
        // Declared outside the block, so that the injected failure ends with the save and is no
        // longer in effect during the checks.
        std::string summary;
        {
            const ScopedStepFailure failure(row.failure);
            summary = LoadAndSave();
        }
        // The backup's message begins with a colon that follows the closing quote directly ("Save
        // game '<path>': no backup..."); the other messages need a space there ("Save game
        // '<path>' was not saved...").
        EXPECT_TRUE(log.Contains("Save game '" + Shown(folder) + "'" + (row.message[0] == ':' ? "" : " ") + row.message));
        if (row.oldFile)
        {
            // Both sides must agree: the bytes equal the old ones exactly when the new file did
            // not get into place. Comparing inside the macro also keeps 65,536 bytes out of a
            // failure's output.
            EXPECT_EQ(folder.Read() == m_old, !row.newFileInPlace);
        }
        else
        {
            // Without an old file, the new one being in place is the same as a file being there at
            // all.
            EXPECT_EQ(folder.Exists("ZMK3.SAV"), row.newFileInPlace);
        }
        // Whichever step failed, the temporary file must not be left behind.
        EXPECT_FALSE(folder.Exists("ZMK3.SAV.tmp"));
        EXPECT_EQ(summary, std::string(row.oldFile ? "loaded from ZMK3.SAV" : "no ZMK3.SAV yet; the defaults apply") +
                               (row.counted ? "; saving failed 1 of 1 times" : ""));
        // 4 is the value of SaveResult::TransferFailed; a save that only lost its backup still
        // ends with 0.
        EXPECT_EQ(SaveGame::GetInstance()->GetLastResult(), row.counted ? 4 : 0);
    }
}

// A folder under a name that the save needs must stop the save and keep its contents. The two
// blocks differ in when the folder is met: at the creation of the temporary file, or at the look
// at the file about to be replaced.
TEST_F(SaveFileFailureTest, AFolderInThePlaceOfAFileFailsTheSaveAndIsLeftAlone)
{
    // In place of the temporary file: the write cannot start.
    {
        const ScratchSaveFolder folder("folder_tmp");
        folder.Write(m_old);
        // The inner folder makes the outer one non-empty, so a plain remove cannot clear it out of
        // the way.
        std::filesystem::create_directories(folder.File("ZMK3.SAV.tmp") / "inside");
        CapturedLog log;
        EXPECT_EQ(LoadAndSave(), "loaded from ZMK3.SAV; saving failed 1 of 1 times");
        EXPECT_TRUE(log.Contains("Save game '" + Shown(folder) + "' was not saved: its temporary file '" +
                                 Shown(folder, "ZMK3.SAV.tmp") +
                                 "' cannot be created (a folder is in its place); the old file stays"));
        EXPECT_EQ(folder.Read(), m_old);
    }
    // In place of the save file itself, after the load: it is not taken for a damaged file and moved aside.
    {
        const ScratchSaveFolder folder("folder_save");
        // The load comes before the folder is made, so it sees a fresh start and leaves saving
        // switched on. With the folder there first, the load would already stop all saving and the
        // check made by the save would not be reached.
        SaveGame::LoadCurrent(true, 1);
        std::filesystem::create_directories(folder.File() / "inside");
        CapturedLog log;
        // Accepts either way of reporting the failure: the call returns false, or it returns true
        // and the last result is not 0.
        EXPECT_FALSE(SaveGame::SaveCurrent() && SaveGame::GetInstance()->GetLastResult() == 0);
        EXPECT_TRUE(log.Contains("Save game '" + Shown(folder) +
                                 "' was not saved: the file in its place cannot be read, so it is not replaced (a "
                                 "folder is in its place); the folder stays"));
        // The inner folder still being in its place shows that the outer one was neither moved nor
        // emptied.
        EXPECT_TRUE(std::filesystem::is_directory(folder.File() / "inside"));
        EXPECT_FALSE(folder.Exists("ZMK3.SAV.corrupt"));
        EXPECT_FALSE(folder.Exists("ZMK3.SAV.tmp"));
    }
}

TEST_F(SaveFileFailureTest, AReadOnlyUserFolderFailsEverySaveLoudly)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder; the failed creation of the temporary file is covered "
                        "by a folder in its place, the read-only folder by the program's run as another user";
    const ScratchSaveFolder folder("read_only");
    folder.Write(m_old);
    // Without write permission no entry can be created in the folder, so the temporary file fails,
    // while the save file in it can still be read and loaded.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    CapturedLog log;
    const std::string summary = LoadAndSave();
    // Permission is given back right after the save, because the entries of a folder cannot be
    // deleted without it.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(summary, "loaded from ZMK3.SAV; saving failed 1 of 1 times");
    EXPECT_TRUE(log.Contains("Save game '" + Shown(folder) + "' was not saved: its temporary file '" +
                             Shown(folder, "ZMK3.SAV.tmp") + "' cannot be created (access denied); the old file stays"));
    EXPECT_EQ(folder.Read(), m_old);
}

// Tells "there is no file" from "there is a file that cannot be read". The first is a fresh start
// and is saved as usual; the second plays with the backup or the defaults and turns every save of
// the run into a skipped one.
TEST_F(SaveFileFailureTest, ASaveFileThatCannotBeReadIsNeitherAFirstRunNorWrittenOver)
{
    enum class Kind
    {
        Missing,
        Valid,
        Folder,
    };
    const struct
    {
        Kind main;
        Kind backup;
        const char* summary;
        std::int32_t which;
    } rows[] = {
        {Kind::Folder, Kind::Missing,
         "ZMK3.SAV cannot be read (a folder is in its place); the defaults apply; nothing is saved over the file that "
         "cannot be read (1 saves skipped)",
         0},
        {Kind::Folder, Kind::Valid,
         "ZMK3.SAV cannot be read (a folder is in its place); loaded from its backup ZMK3.SAV.bak; nothing is saved "
         "over the file that cannot be read (1 saves skipped)",
         1},
        // A missing file is a fresh start: the backup is not read.
        {Kind::Missing, Kind::Folder, "no ZMK3.SAV yet; the defaults apply", 0},
        // The first run: the save writes the file.
        {Kind::Missing, Kind::Missing, "no ZMK3.SAV yet; the defaults apply", 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.summary);
        const ScratchSaveFolder folder("unreadable");
        // Missing matches neither branch, so nothing is made under that name.
        const auto make = [&](Kind kind, const char* name) {
            if (kind == Kind::Valid)
                folder.Write(m_old, name);
            if (kind == Kind::Folder)
                std::filesystem::create_directories(folder.File(name) / "inside");
        };
        make(row.main, "ZMK3.SAV");
        make(row.backup, "ZMK3.SAV.bak");
        CapturedLog log;
        EXPECT_EQ(LoadAndSave(), row.summary);
        EXPECT_EQ(ZMK3SaveData::GetCurrent()->GetStatisticInt("which"), 2) << "the data is played with";
        // Only the main file decides whether saving is stopped; a folder in the backup's place
        // beside a missing main file does not.
        const bool unreadable = row.main == Kind::Folder;
        EXPECT_EQ(log.Contains("nothing is saved in this run, so that the files in '" + folder.Path().string() +
                               "/' stay as they are"),
                  unreadable);
        // The load's line gives the folder the same reason as the summary.
        EXPECT_EQ(log.Contains("cannot be read (a folder is in its place)"), unreadable);
        EXPECT_FALSE(log.Contains("access denied"));
        // With a missing main file the one save writes a regular file, also when the backup's name
        // is taken by a folder.
        EXPECT_EQ(std::filesystem::is_regular_file(folder.File()), !unreadable) << "only the first run writes the file";
        EXPECT_EQ(std::filesystem::is_directory(folder.File()), row.main == Kind::Folder);
        EXPECT_EQ(std::filesystem::is_directory(folder.File("ZMK3.SAV.bak")), row.backup == Kind::Folder);
        EXPECT_FALSE(folder.Exists("ZMK3.SAV.corrupt"));
        // A second attempt to save, by another way than SaveCurrent. It must be skipped and
        // counted too: one skip from LoadAndSave and one from here make 2.
        SaveGame::SaveOnExit();
        EXPECT_EQ(SaveGame::GetInstance()->GetSaveCounts().skipped, unreadable ? 2 : 0);
    }
}

// Neither file can be read, so the defaults apply and the summary gives a reason for each file.
TEST_F(SaveFileFailureTest, SaveFilesWithoutReadPermissionAreLeftAsTheyAre)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files of mode 000; the same path is covered by folders in the files' places and "
                        "by the program's run as another user";
    const ScratchSaveFolder folder("mode000");
    folder.Write(m_old);
    folder.Write(m_old, "ZMK3.SAV.bak");
    // Only the files lose their permissions. The folder stays writable, so a rename could still
    // replace them: that they stay is due to the skipped save, not to the file system.
    std::filesystem::permissions(folder.File(), std::filesystem::perms::none);
    std::filesystem::permissions(folder.File("ZMK3.SAV.bak"), std::filesystem::perms::none);
    CapturedLog log;
    const std::string summary = LoadAndSave();
    // The files must be readable again before the checks below can compare their bytes.
    std::filesystem::permissions(folder.File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::permissions(folder.File("ZMK3.SAV.bak"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(summary, "ZMK3.SAV cannot be read (access denied), and its backup ZMK3.SAV.bak cannot be read (access "
                       "denied); the defaults apply; nothing is saved over the file that cannot be read (1 saves "
                       "skipped)");
    EXPECT_EQ(folder.Read(), m_old);
    EXPECT_EQ(folder.Read("ZMK3.SAV.bak"), m_old);
    EXPECT_FALSE(folder.Exists("ZMK3.SAV.corrupt"));
}
} // namespace
