#include "foundation/diagnostics/CallStack.h"
#include "foundation/diagnostics/CrashHandler.h"
#include "foundation/diagnostics/Environment.h"
#include "platform/crash/CrashDumpFile.h"
#include "platform/crash/UnhandledExceptionFilter.h"
#include "platform/windows/ManualClock.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using ::testing::HasSubstr;

[[noreturn]] void CrashByWritingThroughNull();

namespace
{
// A fresh user folder ($XDG_DATA_HOME) for one test, removed afterwards.
class CrashDumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/velmora-crash-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dataHome = pattern;
        const char* previous = std::getenv("XDG_DATA_HOME");
        m_previousDataHome = previous != nullptr ? previous : "";
        m_hadDataHome = previous != nullptr;
        setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);
        m_clock.SetLocalTime({2026, 12, 0, 13, 9, 5, 7, 250});
        m_previousTitle = Singleton<Environment>::GetInstance()->GetProjectTitle();
        Singleton<Environment>::GetInstance()->SetProjectTitle("Velmora");
    }

    void TearDown() override
    {
        Singleton<Environment>::GetInstance()->SetProjectTitle(m_previousTitle);
        if (m_hadDataHome)
            setenv("XDG_DATA_HOME", m_previousDataHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(m_dataHome);
    }

    // Waits for the child to end, at most a minute (a crash report takes milliseconds); a child still
    // running then is killed and the test fails.
    static int WaitForChild(pid_t child)
    {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (waitpid(child, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                ADD_FAILURE() << "the crashing child did not end";
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status;
    }

    std::filesystem::path DumpFolder() const { return std::filesystem::path(m_dataHome) / "Velmora"; }

    std::vector<std::string> DumpNames() const
    {
        std::vector<std::string> names;
        if (std::filesystem::exists(DumpFolder()))
            for (const auto& entry : std::filesystem::directory_iterator(DumpFolder()))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string m_dataHome;
    ManualClock m_clock;

private:
    std::string m_previousDataHome;
    bool m_hadDataHome = false;
    String m_previousTitle;
};

} // namespace

// Exported and not inlined, so that the crash report can name it; the sanitizers must let the fault
// happen.
[[noreturn]] __attribute__((noinline, no_sanitize("address", "undefined"))) void CrashByWritingThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 42;
    std::abort();
}

TEST_F(CrashDumpTest, CrashingChildWritesReportAndDump)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        EnableLogToStandardError(false);
        CrashByWritingThroughNull();
    }
    const int status = WaitForChild(child);
    ASSERT_NE(status, -1);
    // The signal's default action ends the child.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;

    const std::vector<std::string> names = DumpNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "Velmora_20261213_0905_001.dmp");

    CrashDump dump;
    std::string error;
    ASSERT_TRUE(ReadCrashDumpFile((DumpFolder() / names[0]).c_str(), dump, error)) << error;
    EXPECT_EQ(dump.exceptionCode, EXCEPTION_ACCESS_VIOLATION);
    EXPECT_EQ(dump.processId, static_cast<std::uint32_t>(child));
    EXPECT_EQ(dump.registers[0], dump.exceptionAddress); // Rip
    EXPECT_EQ(dump.stackAddress, dump.registers[1]);     // Rsp
    EXPECT_FALSE(dump.stack.empty());
    EXPECT_THAT(dump.report, HasSubstr("Continuable exception 'EXCEPTION_ACCESS_VIOLATION' (Code=0xc0000005) at address"));
    EXPECT_THAT(dump.report, HasSubstr(" 2 exception parameters\n   Parameter # 0: 1\n   Parameter # 1: 0\n"));
    EXPECT_THAT(dump.report, HasSubstr("    CONTEXT_CONTROL:\n      Rbp: [0x"));

    // The call stack starts at the faulting instruction, in the function that crashed (names in a
    // crash report are not demangled).
    std::uintptr_t frames[CRASH_REPORT_FRAME_CAPACITY];
    std::int32_t position = 0;
    std::int32_t end = 0;
    ASSERT_GT(ParseCallStack(frames, CRASH_REPORT_FRAME_CAPACITY, dump.report.c_str(), position, end), 1u);
    EXPECT_EQ(frames[0], dump.exceptionAddress);
    EXPECT_THAT(dump.report, HasSubstr("] _Z25CrashByWritingThroughNullv "));
}

// A handler set before ours is not kept: the report is written and the fault ends the process by the
// signal's default action, without calling the earlier handler.
void EarlierHandler(int)
{
    std::_Exit(77);
}

TEST_F(CrashDumpTest, AHandlerSetBeforeTheFilterIsNeverCalled)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        EnableLogToStandardError(false);
        UninstallCrashHandler();
        std::signal(SIGSEGV, EarlierHandler);
        InstallCrashHandler();
        CrashByWritingThroughNull();
    }
    const int status = WaitForChild(child);
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    EXPECT_EQ(DumpNames().size(), 1u);
}

TEST_F(CrashDumpTest, ThreadsCrashingTogetherWriteOneReport)
{
#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer does not support starting threads in a child forked from a threaded process:
    // the child runs for minutes there instead of milliseconds.
    GTEST_SKIP() << "threads in a forked child under the thread sanitizer";
#endif
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        EnableLogToStandardError(false);
        constexpr int kThreads = 4;
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&ready] {
                ++ready;
                while (ready.load() < kThreads)
                {
                }
                CrashByWritingThroughNull();
            });
        for (std::thread& thread : threads)
            thread.join();
        std::_Exit(0);
    }
    const int status = WaitForChild(child);
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == SIGSEGV : WEXITSTATUS(status) != 0);

    const std::vector<std::string> names = DumpNames();
    ASSERT_EQ(names.size(), 1u);
    CrashDump dump;
    std::string error;
    ASSERT_TRUE(ReadCrashDumpFile((DumpFolder() / names[0]).c_str(), dump, error)) << error;
    EXPECT_THAT(dump.report, ::testing::StartsWith("Continuable exception 'EXCEPTION_ACCESS_VIOLATION'"));
    EXPECT_THAT(dump.report, ::testing::EndsWith("CallStack_e: }\n"));
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Corrupts the C library's heap so that the next large allocation faults inside malloc while it holds
// the heap's lock (taken because another thread runs): a report that allocates waits for that lock
// for ever. The freed block's link to the next free block is overwritten with a wild pointer.
[[noreturn]] __attribute__((noinline)) void CrashInsideMalloc()
{
    std::thread([] {
        for (;;)
            pause();
    }).detach();
    void* const block = std::malloc(2000); // too big for the per-thread cache: freed into a shared list
    void* volatile guard = std::malloc(5000); // keeps the block from merging with the free top
    void* volatile* volatile links = static_cast<void* volatile*>(block);
    std::free(block);
    links[1] = reinterpret_cast<void*>(0x10);
    void* volatile next = std::malloc(3000);
    (void)guard;
    (void)next;
    std::abort();
}

TEST_F(CrashDumpTest, CrashInsideMallocStillWritesItsReportAndEnds)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        EnableLogToStandardError(false);
        CrashInsideMalloc();
    }
    const int status = WaitForChild(child);
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;

    const std::vector<std::string> names = DumpNames();
    ASSERT_EQ(names.size(), 1u);
    CrashDump dump;
    std::string error;
    ASSERT_TRUE(ReadCrashDumpFile((DumpFolder() / names[0]).c_str(), dump, error)) << error;
    EXPECT_EQ(dump.exceptionCode, EXCEPTION_ACCESS_VIOLATION);
    EXPECT_THAT(dump.report, ::testing::EndsWith("CallStack_e: }\n"));
    // Frames name their module and offset, for a line lookup afterwards: the handler reads no line table.
    EXPECT_THAT(dump.report, ::testing::ContainsRegex("_Z17CrashInsideMallocv +\\(.*foundation_tests\\+0x[0-9a-f]+ line 0\\)"));
}
#endif

// A filter that never answers: the first one cancels the report timer, as if the alarm could not reach
// the process, and tells the test's second thread to fault.
std::atomic<bool> g_stuckFilterEntered{false};
int NeverAnswer(ExceptionPointers*)
{
    if (!g_stuckFilterEntered.exchange(true))
        alarm(0);
    for (;;)
        pause();
}

TEST_F(CrashDumpTest, AFilterThatNeverAnswersStillEndsTheProcess)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "threads in a forked child under the thread sanitizer";
#endif
    // Alone, the report timer ends it; with the timer gone, a second faulting thread's bounded wait does.
    for (const bool secondThread : {false, true})
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            EnableLogToStandardError(false);
            SetCrashReportTimeLimit(1);
            SetUnhandledExceptionFilter(NeverAnswer);
            if (secondThread)
                std::thread([] {
                    while (!g_stuckFilterEntered.load())
                        std::this_thread::yield();
                    CrashByWritingThroughNull();
                }).detach();
            else
                g_stuckFilterEntered.store(true); // keeps the timer
            CrashByWritingThroughNull();
        }
        const int status = WaitForChild(child);
        ASSERT_NE(status, -1);
        // The second thread's fault ends the child by its default action; nothing handles the alarm.
        if (secondThread)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
        else
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << status;
    }
}

TEST_F(CrashDumpTest, NextFreeCounterIsUsed)
{
    std::filesystem::create_directories(DumpFolder());
    for (const char* counter : {"001", "002", "003"})
        std::ofstream(DumpFolder() / (std::string("Velmora_20261213_0905_") + counter + ".dmp")) << "old";
    CapturedLog log;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(WriteMiniDump(nullptr));

    const std::filesystem::path written = DumpFolder() / "Velmora_20261213_0905_004.dmp";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the outcome goes to the log alone";
    EXPECT_TRUE(std::filesystem::exists(written));
    EXPECT_TRUE(log.Contains("WriteMiniDump succeeded! (File: " + written.string() + ")\n"));
    std::ifstream old(DumpFolder() / "Velmora_20261213_0905_001.dmp");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");

    // With every number taken, the dump fails and says so.
    for (int counter = 5; counter <= 999; ++counter)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "Velmora_20261213_0905_%03d.dmp", counter);
        std::ofstream(DumpFolder() / name) << "old";
    }
    log.Clear();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteMiniDump(nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_THAT(log.Messages(), ::testing::ElementsAre("WriteMiniDump failed! CreateFile Error: 17 \n"));
}

// A report is composed only for a fault with an exception record: the dump of a fault without one
// carries its context but no report, not the one an earlier fault left behind.
TEST_F(CrashDumpTest, AFaultWithoutARecordCarriesNoEarlierReportIntoItsDump)
{
    ExceptionRecord record;
    record.code = EXCEPTION_ACCESS_VIOLATION;
    CrashContext context;
    context.contextFlags = CONTEXT_CONTROL;
    ExceptionPointers earlier{&record, &context};
    CapturedLog log;
    ASSERT_GT(BuildCrashReport(&earlier), 0);

    ExceptionPointers withoutRecord{nullptr, &context};
    ASSERT_TRUE(WriteMiniDump(&withoutRecord));
    CrashDump dump;
    std::string error;
    ASSERT_TRUE(ReadCrashDumpFile((DumpFolder() / DumpNames().at(0)).c_str(), dump, error)) << error;
    EXPECT_EQ(dump.contextFlags, CONTEXT_CONTROL);
    EXPECT_EQ(dump.report, "");
}

TEST_F(CrashDumpTest, DamagedDumpFilesAreRejected)
{
    ASSERT_TRUE(WriteMiniDump(nullptr));
    const std::filesystem::path path = DumpFolder() / DumpNames().at(0);
    std::ifstream stream(path, std::ios::binary);
    const std::string whole(std::istreambuf_iterator<char>(stream), {});

    CrashDump dump;
    std::string error;
    ASSERT_TRUE(ReadCrashDumpFile(path.c_str(), dump, error)) << error;
    EXPECT_EQ(dump.exceptionCode, 0u);
    const std::size_t reportLength = dump.report.size();

    const std::pair<std::size_t, const char*> cuts[] = {
        {4, "not a crash dump (bad magic)"},
        {20, "crash dump header is cut off"},
        {100, "crash dump registers are cut off"},
        {whole.size() - 1, "crash dump stack is cut off"},
    };
    for (const auto& [size, message] : cuts)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, size);
        EXPECT_FALSE(ReadCrashDumpFile(path.c_str(), dump, error)) << size;
        EXPECT_EQ(error, message);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole << "x";
    EXPECT_FALSE(ReadCrashDumpFile(path.c_str(), dump, error));
    EXPECT_EQ(error, "crash dump has trailing bytes");

    // A stack longer than any written dump holds, with all its bytes present.
    constexpr std::size_t kStackLengthOffset = 40 + 8 * CRASH_DUMP_REGISTER_COUNT + 4;
    std::string oversized = whole.substr(0, kStackLengthOffset + reportLength + 8);
    const std::uint32_t length = CRASH_DUMP_MAXIMUM_STACK + 1;
    for (int i = 0; i < 4; ++i)
        oversized += static_cast<char>(length >> (8 * i));
    oversized.append(length, '\0');
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(oversized.data());
    EXPECT_FALSE(ParseCrashDump(bytes, oversized.size(), dump, error));
    EXPECT_EQ(error, "crash dump stack is longer than a dump holds");
}
