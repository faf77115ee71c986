/*
 * Follows a save folder through loading, the saves after it and the next load, to check which file
 * the data comes from and what becomes of the files that are not used. Valid images are built in
 * memory, spoilt and written under the names of the main file, the backup and the leftovers. The
 * statistic "which" then tells which file was loaded or written. A rejected main file gives way to
 * a valid backup, a missing one never does, and rejected files are kept under another name instead
 * of being overwritten.
 */
#include "tests/gameflow/SaveTestSupport.h"
#include "tests/support/CapturedLog.h"
#include "ui/loading/LoadingScreen.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// A saved file whose statistic "which" tells it apart.
Bytes SavedFile(std::int32_t which)
{
    ZMK3SaveData data;
    data.SetStatisticInt("which", which);
    return WriteSaveImage(data);
}

// Stores the word with its lowest byte first, as the header does. The tests use offset 4 for the
// version and 8 for the checksum.
void SetWord(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    for (int index = 0; index < 4; ++index)
        bytes[offset + static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value >> (8 * index));
}

struct MainCase
{
    const char* name;
    // Changes a copy of the valid file; leaving it empty means that no main file is written.
    std::function<void(Bytes&)> spoil;
    // The main file still loads (only the first 65,536 bytes are read).
    bool loads;
    // Part of the line that reports the rejection. Null where nothing is rejected: the longer file
    // loads, and the missing one is a fresh start.
    const char* reason;
    // The last result of the load: the main file's, also when its backup is loaded in its place.
    std::int32_t result;
};

// The versions 4 and 6 lie on both sides of the accepted 5, and both are rejected with the same
// reason at the load. Cutting the file to 40,000 bytes makes it short; growing it to 70,000 leaves
// its first 65,536 bytes as they were.
const MainCase kMainCases[] = {
    {"all zero", [](Bytes& b) { std::fill(b.begin(), b.end(), 0); }, false, "wrong magic number", 1},
    {"version 4", [](Bytes& b) { SetWord(b, 4, 4); }, false, "wrong version", 2},
    {"version 6", [](Bytes& b) { SetWord(b, 4, 6); }, false, "wrong version", 2},
    {"flipped body byte", [](Bytes& b) { b[500] ^= 0x01; }, false, "checksum mismatch", 3},
    {"short", [](Bytes& b) { b.resize(40000); }, false, "shorter than a save file", 4},
    {"longer", [](Bytes& b) { b.resize(70000, 0x5A); }, true, nullptr, 0},
    {"missing", [](Bytes& b) { b.clear(); }, false, nullptr, 4},
};

// The trace prints the kind as its number: 0 valid, 1 damaged, 2 none.
enum class Backup
{
    Valid,
    Damaged,
    None,
};

class SaveFileRecoveryTest : public ::testing::Test
{
protected:
    ScopedThreadingMode m_inline{ThreadingMode::Inline};
};

// Runs the 7 main files against the 3 kinds of backup, 21 folders in all. Each one goes through a
// load, two saves and a second load, because what the load rejected is put aside only by the
// saves.
TEST_F(SaveFileRecoveryTest, RejectedMainFilesFallBackToAValidBackupElseToTheDefaultsAsMissingOnesDo)
{
    const Bytes main = SavedFile(1);
    const Bytes backup = SavedFile(2);
    Bytes damagedBackup = backup;
    // Byte 100 lies in the body, behind the 12 header bytes, so magic number and version stay
    // right and only the checksum fails.
    damagedBackup[100] ^= 0xFF;
    for (const MainCase& row : kMainCases)
        for (const Backup kind : {Backup::Valid, Backup::Damaged, Backup::None})
        {
            SCOPED_TRACE(std::string(row.name) + " with backup " + std::to_string(static_cast<int>(kind)));
            const ScratchSaveFolder folder("recovery");
            Bytes file = main;
            row.spoil(file);
            if (!file.empty())
                folder.Write(file);
            if (kind != Backup::None)
                folder.Write(kind == Backup::Damaged ? damagedBackup : backup, "ZMK3.SAV.bak");
            // The leftover of a save that did not end. It must neither be loaded nor get in the
            // way of the next save.
            folder.Write(Bytes(10, 0x77), "ZMK3.SAV.tmp");

            // Lives through the load and both saves, as the line about a damaged backup comes from
            // whichever save replaces it.
            CapturedLog log;
            SaveGame::LoadCurrent(true, 1);
            ZMK3SaveData& data = *ZMK3SaveData::GetCurrent();
            const SaveLoadReport report = SaveGame::GetInstance()->GetLoadReport();
            EXPECT_EQ(SaveGame::GetInstance()->GetLastResult(), row.result);
            // A missing file is a fresh start (the player deleted it to begin again): never the backup.
            const bool useBackup = !row.loads && !file.empty() && kind == Backup::Valid;
            if (row.loads)
            {
                EXPECT_EQ(report.source, SaveLoadReport::Source::MainFile);
                EXPECT_EQ(data.GetStatisticInt("which"), 1);
            }
            else if (useBackup)
            {
                EXPECT_EQ(report.source, SaveLoadReport::Source::Backup);
                EXPECT_EQ(data.GetStatisticInt("which"), 2);
            }
            else
            {
                EXPECT_EQ(report.source, SaveLoadReport::Source::Defaults);
                EXPECT_EQ(data.GetStatisticCount(), 0u);
            }
            if (row.reason != nullptr)
            {
                EXPECT_TRUE(log.Contains("Save game 'ZMK3.SAV' was rejected ("));
                EXPECT_TRUE(log.Contains(row.reason));
                EXPECT_TRUE(log.Contains(useBackup ? "its backup 'ZMK3.SAV.bak' is loaded"
                                                   : "there is no valid backup; the defaults apply"));
            }
            if (file.empty())
            {
                // A fresh start is no problem to name.
                EXPECT_FALSE(log.Contains("Save game 'ZMK3.SAV'"));
                EXPECT_FALSE(log.Contains("save game 'ZMK3.SAV'"));
            }

            // The next save replaces the main file, keeping a rejected one aside and a valid one as backup.
            data.SetStatisticInt("which", 3);
            ASSERT_TRUE(SaveGame::SaveCurrent());
            const Bytes saved = folder.Read();
            ASSERT_EQ(saved.size(), 65536u) << "nothing of a longer file is carried over";
            EXPECT_FALSE(folder.Exists("ZMK3.SAV.tmp"));
            if (row.loads)
            {
                // The backup is the whole file of 70,000 bytes, not just the part that was read
                // from it.
                EXPECT_EQ(folder.Read("ZMK3.SAV.bak"), file);
            }
            if (!row.loads && !file.empty())
            {
                // The rejected file is kept byte for byte, so nothing of it is lost to the new
                // save.
                EXPECT_EQ(folder.Read("ZMK3.SAV.corrupt"), file);
                // This save leaves the backup alone: where there was one, valid or damaged, its
                // 65,536 bytes are still there, and where there was none, reading it gives 0
                // bytes.
                EXPECT_EQ(folder.Read("ZMK3.SAV.bak").size(), kind == Backup::None ? 0u : 65536u)
                    << "a rejected file never becomes the backup";
            }
            // The save after it makes the valid file the backup: a damaged backup is kept aside first, by the
            // first save that replaces it.
            data.SetStatisticInt("which", 4);
            ASSERT_TRUE(SaveGame::SaveCurrent());
            EXPECT_EQ(folder.Read("ZMK3.SAV.bak"), saved);
            if (kind == Backup::Damaged)
            {
                EXPECT_EQ(folder.Read("ZMK3.SAV.bak.corrupt"), damagedBackup);
                EXPECT_TRUE(log.Contains("Save game 'ZMK3.SAV.bak' failed its check; it is kept as "
                                         "'ZMK3.SAV.bak.corrupt'"));
            }
            else
            {
                EXPECT_FALSE(folder.Exists("ZMK3.SAV.bak.corrupt"));
            }
            // Loads again from the folder: the 4 of the second save shows that the main file is
            // valid and is preferred to its backup, which holds 3.
            SaveGame::LoadCurrent(true, 1);
            EXPECT_EQ(ZMK3SaveData::GetCurrent()->GetStatisticInt("which"), 4);
        }
}

// The load at the start clears away temporary files by name alone, and nothing else. For copies of
// the backup the name must end in exactly six letters or digits.
TEST_F(SaveFileRecoveryTest, TheStartRemovesWhatASaveThatDidNotEndLeft)
{
    // The near misses mark the limits of the pattern: a1B2c has five characters, a1-2c3 has a
    // dash, and six characters behind ".tmp" do not count. A folder stays even under a name that
    // would be removed as a file.
    const struct
    {
        const char* name;
        bool folder;
        bool removed;
    } rows[] = {
        {"ZMK3.SAV.tmp", false, true},
        {"ZMK3.SAV.bak.link", false, true},
        // A copy of the backup not yet renamed into place.
        {"ZMK3.SAV.bak.a1B2c3", false, true},
        {"ZMK3.SAV", false, false},
        {"ZMK3.SAV.bak", false, false},
        {"ZMK3.SAV.corrupt", false, false},
        {"ZMK3.SAV.bak.corrupt", false, false},
        {"ZMK3.SAV.bak.a1B2c", false, false},
        {"ZMK3.SAV.bak.a1-2c3", false, false},
        {"ZMK3.SAV.tmp.a1B2c3", false, false},
        {"ZMK3.SAV.bak.link", true, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const ScratchSaveFolder folder("leftovers");
        std::filesystem::create_directories(folder.Path());
        if (row.folder)
            std::filesystem::create_directories(folder.File(row.name) / "inside");
        else
            folder.Write(Bytes(10, 0x77), row.name);
        SaveGame::LoadCurrent(true, 1);
        EXPECT_EQ(folder.Exists(row.name), !row.removed);
    }
}

// A rejected file takes the next free name: with ZMK3.SAV.corrupt already taken it becomes
// ZMK3.SAV.corrupt2.
TEST_F(SaveFileRecoveryTest, KeptFilesAreNumberedAndANewerVersionHasItsOwnMessage)
{
    const ScratchSaveFolder folder("numbered");
    Bytes newer = SavedFile(1);
    SetWord(newer, 4, 6);
    folder.Write(newer);
    // Stands for a file kept earlier; its three bytes must survive the save.
    folder.Write(Bytes(3, 1), "ZMK3.SAV.corrupt");
    SaveGame::LoadCurrent(true, 1);
    // Starts after the load, so the message checked below has to come from the save.
    CapturedLog log;
    ASSERT_TRUE(SaveGame::SaveCurrent());
    EXPECT_EQ(folder.Read("ZMK3.SAV.corrupt"), Bytes(3, 1)) << "never overwritten";
    EXPECT_EQ(folder.Read("ZMK3.SAV.corrupt2"), newer);
    EXPECT_TRUE(log.Contains("Save game 'ZMK3.SAV' is of a newer version of the game; it is kept as "
                             "'ZMK3.SAV.corrupt2' and not overwritten"));
}

// A file with the special checksum is neither good nor rejected: the load ends with 5,
// SaveResult::EmptySave, and stays with the defaults.
TEST_F(SaveFileRecoveryTest, EmptySaveKeepsTheDefaultsWithoutLogAndWithoutTheBackup)
{
    const ScratchSaveFolder folder("empty");
    Bytes empty = SavedFile(1);
    SetWord(empty, 8, 0x7CD807F1);
    folder.Write(empty);
    // A valid backup lies ready, so the statistic count of 0 shows that it was passed over and not
    // that it was missing.
    folder.Write(SavedFile(2), "ZMK3.SAV.bak");
    CapturedLog log;
    SaveGame::LoadCurrent(true, 1);
    EXPECT_EQ(SaveGame::GetInstance()->GetLastResult(), 5);
    EXPECT_EQ(ZMK3SaveData::GetCurrent()->GetStatisticCount(), 0u);
    EXPECT_EQ(SaveGame::GetInstance()->GetLoadReport().source, SaveLoadReport::Source::Defaults);
    EXPECT_FALSE(log.Contains("missmatch"));
    EXPECT_FALSE(log.Contains("Save game"));
}

TEST_F(SaveFileRecoveryTest, WithoutAUserFolderNothingIsWritten)
{
    const ScratchSaveFolder folder("nofolder");
    // An empty path takes away the folder that the scratch folder had set up; the load then says
    // so once in the log and the save is refused.
    SaveData::GetInstance()->SetFolder("");
    CapturedLog log;
    SaveGame::LoadCurrent(true, 1);
    EXPECT_TRUE(log.Contains("there is no writable user folder; the game runs without saving"));
    EXPECT_FALSE(SaveGame::SaveCurrent());
    EXPECT_EQ(LoadingScreen::GetInstance()->GetRingRequests(), 0);
}

// A save on exit writes only when there is something to write: after a first run, which has no
// file yet, or after a change of the data.
TEST_F(SaveFileRecoveryTest, CleanExitSavesChangedDataAndTheFirstRun)
{
    const ScratchSaveFolder folder("exit");
    SaveGame::LoadCurrent(true, 1);
    SaveGame::SaveOnExit();
    EXPECT_TRUE(folder.Exists("ZMK3.SAV")) << "the first run writes the file";
    SaveGame::LoadCurrent(true, 1);
    // Removing the file behind the game's back makes a needless write visible, since the data was
    // loaded from a file and has not changed.
    std::filesystem::remove(folder.File());
    SaveGame::SaveOnExit();
    EXPECT_FALSE(folder.Exists("ZMK3.SAV")) << "nothing changed";
    ZMK3SaveData::GetCurrent()->SetSoundVolumes(0.1f, 0.2f, 0.3f);
    SaveGame::SaveOnExit();
    ASSERT_TRUE(folder.Exists("ZMK3.SAV"));
    // Drops the data in memory, so the volume checked at the end can only come from the file. It
    // is the first of the three values set, 0.1.
    SaveGame::DiscardCurrent();
    EXPECT_EQ(ZMK3SaveData::GetCurrent(), nullptr);
    SaveGame::LoadCurrent(true, 1);
    EXPECT_FLOAT_EQ(ZMK3SaveData::GetCurrent()->GetSoundVolumeVoice(), 0.1f);
}
} // namespace
