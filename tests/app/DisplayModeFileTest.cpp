/*
 * Tests the display-mode file from its text form to its handling on disk. The scan of
 * WIDTHxHEIGHTxRATE comes first, then reading whole files, then writing with a step made to fail
 * or the process killed, and last the cleanup at the next start. A write goes through a temporary
 * file that is renamed into place, and a hook called for its steps lets the tests interrupt it.
 * The tests rely on the old or the new contents being there afterwards, not a mixture.
 */
#include "app/DisplayModeFile.h"
#include "platform/windows/DurableFileApi.h"
#include "tests/app/UserFolderFixture.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

namespace
{
TEST(DisplayModeTextTest, ReadsThreeNumbersAsTheScanDoesAndSaturatesHugeOnes)
{
    struct Case
    {
        const char* text;
        bool read;
        StoredDisplayMode expected;
    };
    // Blanks and a sign may stand before a number, but the 'x' must follow the digits directly, so
    // "1920 x1080x60" fails. Text after the third number is ignored. Numbers out of range end at
    // the limits of a 32-bit integer; the lowest is written as -2147483647 - 1 because 2147483648
    // does not fit in an int.
    const Case cases[] = {
        {"1280x720x60", true, {1280, 720, 60}},
        {" +800x\t-600x 75 and more", true, {800, -600, 75}},
        {"99999999999999999999x720x60", true, {2147483647, 720, 60}},
        {"1x-99999999999x0", true, {1, -2147483647 - 1, 0}},
        {"1920x1080", false, {7, 7, 7}},
        {"1920 x1080x60", false, {7, 7, 7}},
        {"x1x2x3", false, {7, 7, 7}},
        {"", false, {7, 7, 7}},
    };
    for (const Case& c : cases)
    {
        // The sevens show that a failed parse leaves the caller's mode untouched.
        StoredDisplayMode mode{7, 7, 7};
        EXPECT_EQ(ParseDisplayModeText(c.text, mode), c.read) << c.text;
        EXPECT_EQ(mode.width, c.expected.width) << c.text;
        EXPECT_EQ(mode.height, c.expected.height) << c.text;
        EXPECT_EQ(mode.refreshRate, c.expected.refreshRate) << c.text;
    }
}

class DisplayModeFileTest : public UserFolderFixture
{
};

TEST_F(DisplayModeFileTest, AFileThatHoldsNoDisplayModeIsReportedAndReadAsNone)
{
    const char* const garbage[] = {"", "\x89PNG\r\n", "1920x1080", "1920x", "x1080x60"};
    for (const char* text : garbage)
    {
        WriteFile("ZMK3.ini", text);
        // A fresh log for each text keeps the message of an earlier round from satisfying the
        // check.
        CapturedLog log;
        const StoredDisplayMode mode = ReadDisplayModeFile(Folder());
        EXPECT_EQ(mode.width, 0) << text;
        EXPECT_EQ(mode.height, 0) << text;
        EXPECT_EQ(mode.refreshRate, 0) << text;
        EXPECT_TRUE(log.Contains("The display-mode file '" + FilePath("ZMK3.ini") +
                                 "' holds no display mode WIDTHxHEIGHTxRATE; the launcher's default applies and "
                                 "replaces it"))
            << text;
    }
    // Three numbers are a stored mode as they stand, whatever their values: one no adapter lists
    // matches no mode, and the launcher's fallbacks choose as they would for no file.
    const struct
    {
        const char* text;
        StoredDisplayMode expected;
    } read[] = {{"1920x1080x0", {1920, 1080, 0}}, {"0x0x0", {0, 0, 0}}, {"-1920x1080x60", {-1920, 1080, 60}},
                {"1280x720x-60", {1280, 720, -60}}};
    // A stored "0x0x0" yields the same zeros as a file without a mode; the missing log message is
    // what sets it apart.
    for (const auto& c : read)
    {
        WriteFile("ZMK3.ini", c.text);
        CapturedLog log;
        const StoredDisplayMode mode = ReadDisplayModeFile(Folder());
        EXPECT_EQ(mode.width, c.expected.width) << c.text;
        EXPECT_EQ(mode.height, c.expected.height) << c.text;
        EXPECT_EQ(mode.refreshRate, c.expected.refreshRate) << c.text;
        EXPECT_FALSE(log.Contains("display-mode file")) << c.text;
    }
}

TEST_F(DisplayModeFileTest, OnlyTheStartOfAnOversizedFileIsRead)
{
    std::string digitsRunOn = "1920x1080x50";
    // The sevens continue the rate, which becomes 50777... and ends at the integer limit, while
    // the width in front of them is read normally.
    digitsRunOn.append(1 << 20, '7');
    WriteFile("ZMK3.ini", digitsRunOn);
    StoredDisplayMode mode = ReadDisplayModeFile(Folder());
    EXPECT_EQ(mode.width, 1920);
    EXPECT_EQ(mode.refreshRate, 2147483647);

    // Blanks the scan would skip, then a mode behind the part that is read.
    std::string blanksFirst(8192, ' ');
    blanksFirst += "1920x1080x50";
    WriteFile("ZMK3.ini", blanksFirst);
    mode = ReadDisplayModeFile(Folder());
    EXPECT_EQ(mode.width, 0);
    EXPECT_EQ(mode.height, 0);
    EXPECT_EQ(mode.refreshRate, 0);
}
// The step of a write that fails (with its error) or kills the process, counted from 1.
std::atomic<FileWriteStep> g_failingStep{FileWriteStep::Write};
// The hook is a plain function pointer and can't carry data, so the step and its error are passed
// through globals.
std::atomic<std::uint32_t> g_failingError{ERROR_SUCCESS};
std::atomic<int> g_stepsBeforeKill{0};

// Reports the chosen error at one step and success at the others, so the write runs normally up to
// the step under test.
std::uint32_t FailStep(FileWriteStep step)
{
    return step == g_failingStep.load() ? g_failingError.load() : ERROR_SUCCESS;
}

std::uint32_t KillAtStep(FileWriteStep)
{
    // fetch_sub returns the value before the subtraction, so a counter of 1 kills at the first
    // step and 3 at the third. Starting from 4, the three steps see 4, 3 and 2 and the write
    // completes. SIGKILL can't be caught, so no cleanup code runs.
    if (g_stepsBeforeKill.fetch_sub(1) == 1)
        raise(SIGKILL);
    return ERROR_SUCCESS;
}

TEST_F(DisplayModeFileTest, AWriteThatFailsIsNamedAndLeavesTheOldFileOrNone)
{
    const struct
    {
        FileWriteStep step;
        std::uint32_t error;
        const char* what;
    } rows[] = {
        {FileWriteStep::Write, ERROR_DISK_FULL, "its temporary file cannot be written (disk full)"},
        {FileWriteStep::Flush, ERROR_GEN_FAILURE, "its temporary file cannot be flushed to the disk (input/output error)"},
        {FileWriteStep::Rename, ERROR_ACCESS_DENIED, "the new file cannot be put in its place (access denied)"},
    };
    for (const auto& row : rows)
    {
        for (const bool oldFile : {true, false})
        {
            SCOPED_TRACE(std::string(row.what) + (oldFile ? " over an old file" : " as the first file"));
            // Removes what the previous round left, so the round without an old file really starts
            // without one.
            std::filesystem::remove(FilePath("ZMK3.ini"));
            if (oldFile)
                WriteFile("ZMK3.ini", "1280x720x60");
            g_failingStep.store(row.step);
            g_failingError.store(row.error);
            const FileWriteStepHook previous = SetFileWriteStepHook(&FailStep);
            CapturedLog log;
            WriteDisplayModeFile(Folder(), StoredDisplayMode{1920, 1080, 50});
            // The previous hook goes back in before the next write, since the one after the loop
            // must succeed.
            SetFileWriteStepHook(previous);
            EXPECT_TRUE(log.Contains("The display mode was not stored in '" + FilePath("ZMK3.ini") + "': " +
                                                row.what + (oldFile ? "; the old file stays" : "; there is no old file yet")));
            // A failed write neither removes an old file nor creates a first one.
            EXPECT_EQ(FileExists("ZMK3.ini"), oldFile);
            if (oldFile)
            {
                EXPECT_EQ(ReadFile("ZMK3.ini"), "1280x720x60");
            }
            // The temporary file must be gone even though the process went on after the error.
            EXPECT_FALSE(FileExists("ZMK3.ini.tmp"));
        }
    }
    {
        CapturedLog log;
        WriteDisplayModeFile(Folder(), StoredDisplayMode{1920, 1080, 50});
        EXPECT_EQ(ReadFile("ZMK3.ini"), "1920x1080x50");
        EXPECT_FALSE(log.Contains("not stored"));
    }
    // A folder in the file's place stays, and is named as what it is.
    std::filesystem::remove(FilePath("ZMK3.ini"));
    // The folder inside makes it non-empty and lets the test see that its contents survive the
    // attempt.
    std::filesystem::create_directories(FilePath("ZMK3.ini") + "/inside");
    CapturedLog log;
    WriteDisplayModeFile(Folder(), StoredDisplayMode{1920, 1080, 50});
    EXPECT_TRUE(log.Contains("The display mode was not stored in '" + FilePath("ZMK3.ini") +
                             "': the new file cannot be put in its place (a folder is in its place); the folder stays"));
    EXPECT_TRUE(FileExists("ZMK3.ini/inside"));
    EXPECT_FALSE(FileExists("ZMK3.ini.tmp"));
}

TEST_F(DisplayModeFileTest, AfterAKillAtAnyStepTheStartLeavesTheOldOrTheNewFileAlone)
{
    // Write, flush and rename; one more lets the write end.
    constexpr int kSteps = 3;
    // The extra round lets all the steps pass, so it must find the new contents and a normal exit.
    for (int step = 1; step <= kSteps + 1; ++step)
    {
        SCOPED_TRACE(step);
        WriteFile("ZMK3.ini", "1280x720x60");
        // The kill has to hit a child process so that the test survives to look at the disk. The
        // counter and hook are set in the child's own memory and do not affect the parent.
        const pid_t child = fork();
        if (child == 0)
        {
            g_stepsBeforeKill.store(step);
            SetFileWriteStepHook(&KillAtStep);
            WriteDisplayModeFile(Folder(), StoredDisplayMode{1920, 1080, 50});
            // Ends the child without running destructors or exit handlers, and keeps it from going
            // on with the remaining tests.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms that the signal really struck in the first three rounds; otherwise the checks
        // below would prove nothing about interruption.
        EXPECT_EQ(WIFSIGNALED(status), step <= kSteps);
        RemoveInterruptedDisplayModeWrite(Folder());
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(FilePath("")))
            names.push_back(entry.path().filename().string());
        // The whole folder is listed, so a leftover under an unexpected name would fail as well.
        EXPECT_EQ(names, std::vector<std::string>{"ZMK3.ini"});
        // Step 3 still expects the old contents because the hook runs before the rename takes
        // effect.
        EXPECT_EQ(ReadFile("ZMK3.ini"), step <= kSteps ? "1280x720x60" : "1920x1080x50");
    }
}

TEST_F(DisplayModeFileTest, TheStartRemovesOnlyWhatAnInterruptedWriteLeft)
{
    // The exact name with ".tmp" is the one to be removed. The other rows are near misses:
    // different endings, the stored file itself and a file with another base name.
    const struct
    {
        const char* name;
        bool removed;
    } rows[] = {
        {"ZMK3.ini.tmp", true},    {"ZMK3.ini.x3Fq9Z", false}, {"ZMK3.ini", false},
        {"ZMK3.ini.old", false},   {"ZMK3.ini.x3Fq9", false}, {"ZMK3.ini.x3-q9Z", false},
        {"ZMK3.SAV.x3Fq9Z", false},
    };
    // All the files are laid out before the single cleanup call, so it has to pick the right one
    // from among its neighbours.
    for (const auto& row : rows)
        WriteFile(row.name, "1280x720x60");
    std::filesystem::create_directories(FilePath("ZMK3.ini.a1b2c3") + "/inside");
    RemoveInterruptedDisplayModeWrite(Folder());
    for (const auto& row : rows)
        EXPECT_EQ(FileExists(row.name), !row.removed) << row.name;
    EXPECT_TRUE(FileExists("ZMK3.ini.a1b2c3/inside")) << "a folder is left alone";
}
} // namespace
