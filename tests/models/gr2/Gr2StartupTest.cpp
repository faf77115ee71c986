/*
 * Checks that InitializeGr2 hands the runtime's logging, file opening and allocation over to the
 * engine, and that it ends the process when the runtime reports another version. The hooks are
 * global, so the fixture puts the defaults back after a test. The reader tests build on that
 * fixture and open files below a temporary folder through extra file devices, which static flags
 * switch on and off. Reader and allocator functions are mostly called directly; only the last test
 * lets the runtime reach the files through the installed hook.
 */
#include "data/files/FileSystem.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/TempHeapBlock.h"
#include "modelfile/api/Gr2Api.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/runtime/RuntimeVersion.h"
#include "models/gr2/EngineFileReader.h"
#include "models/gr2/Gr2KitAllocator.h"
#include "models/gr2/Gr2Log.h"
#include "models/gr2/Gr2Startup.h"
#include "tests/data/files/OpenOnlyFileDevice.h"
#include "tests/data/files/ShortcutFolder.h"
#include "tests/data/files/WrappingFileDevice.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SampleData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace modelfile;

using testing::ElementsAre;

namespace
{
// Runs the start-up and puts the runtime's own hooks back when the test ends.
class Gr2Startup : public testing::Test
{
protected:
    // A destructor also runs when a test stops at a failed ASSERT, so the global hooks cannot leak
    // into the next test.
    ~Gr2Startup() override { RestoreGr2RuntimeDefaults(); }
};

// A real file that counts the seeks made on it.
class SeekCountingFile final : public ForwardingFile
{
public:
    // Static because the device creates the files and a test only holds a reader; the fixture sets
    // it back to 0.
    static inline std::atomic<int> s_seeks{0};

    using ForwardingFile::ForwardingFile;
    void Seek(std::int32_t offset, int origin) override
    {
        ++s_seeks;
        ForwardingFile::Seek(offset, origin);
    }
};

using SeekCountingDevice = WrappingFileDevice<SeekCountingFile>;

// A device over the real files whose reads must be aligned wider than the program's own devices.
class WideAlignmentDevice final : public OpenOnlyFileDevice
{
public:
    static constexpr std::int32_t Alignment = 128;
    static inline std::atomic<bool> s_active{false};

    // While the flag is off the null answer leaves the path to the other devices, so the device
    // can stay registered after its test.
    FileImpl* Open(const String& path, int mode) override { return s_active ? m_files.Open(path, mode) : nullptr; }
    std::int32_t GetMinimumAlignment(const String&) override { return Alignment; }

private:
    StdFileDevice m_files;
};

// A temporary folder behind the shortcut "[GR2T]", its files opened through the seek-counting device.
class EngineFileReaderTest : public Gr2Startup
{
protected:
    // WideAlignmentDevice is added one above this, so that it is asked before the counting device.
    static constexpr std::int32_t CountingPriority = 1000;

    EngineFileReaderTest()
    {
        SeekCountingDevice::Add(CountingPriority);
        SeekCountingDevice::s_active = true;
        SeekCountingFile::s_seeks = 0;
    }
    ~EngineFileReaderTest() override
    {
        SeekCountingDevice::s_active = false;
    }

    ShortcutFolder m_folder{"[GR2T]"};
};

// Runs the start-up against a runtime that reports 2.9.6.1 (in the death test's child process).
void StartWithALaterRuntime()
{
    const RuntimeVersion later{2, 9, 6, 1};
    OverrideReportedRuntimeVersion(&later);
    InitializeGr2();
}

std::string ReadAt(ByteReader* reader, std::int32_t position, std::int32_t count)
{
    std::string bytes(static_cast<std::size_t>(count), '\0');
    // Cuts the string to the bytes really read: 10 bytes asked at position 6 of a 10-byte file
    // give a string of 4.
    bytes.resize(static_cast<std::size_t>(reader->ReadBytes(reader, position, count, bytes.data())));
    return bytes;
}
} // namespace

TEST_F(Gr2Startup, LogsTheVersionAndInstallsTheEngineHooks)
{
    CapturedLog log;
    InitializeGr2();

    EXPECT_THAT(log.Messages(), ElementsAre("Initializing Gr2", LOG_INDENT_MORE, "DLL Version: 2.9.6.0", LOG_INDENT_LESS));
    EXPECT_EQ(GetLogCallback().function, &LogRuntimeMessage);
    EXPECT_EQ(GetOpenReaderHook(), &OpenEngineFileReader);
    RuntimeAllocateFunction allocate = nullptr;
    RuntimeFreeFunction free = nullptr;
    QueryAllocationHooks(&allocate, &free);
    EXPECT_EQ(allocate, &AllocateForKit);
    EXPECT_EQ(free, &FreeForKit);
}

TEST_F(Gr2Startup, ARuntimeOfAnotherVersionIsFatal)
{
    // Both the exit code and the text on standard error must match. The statement runs in a child
    // process, so the changed version never reaches the other tests.
    EXPECT_EXIT(StartWithALaterRuntime(), testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE),
                "Detected Gr2 DLL/.h/.lib mismatch!");
}

// The runtime's messages reach the engine log of their type, every one as "origin - message [file:line]".
TEST_F(Gr2Startup, RuntimeMessagesGoToTheLogOfTheirType)
{
    InitializeGr2();
    struct Case
    {
        std::int32_t type;
        Gr2LogChannel channel;
    };
    const Case cases[] = {
        {RuntimeLogType::Ignored, Gr2LogChannel::Info}, {RuntimeLogType::Note, Gr2LogChannel::Info},
        {RuntimeLogType::Warning, Gr2LogChannel::Warning}, {RuntimeLogType::Error, Gr2LogChannel::Error},
        {7, Gr2LogChannel::Info},
    };
    for (const Case& entry : cases)
    {
        EXPECT_EQ(Gr2LogChannelOfMessageType(entry.type), entry.channel) << "type " << entry.type;
        CapturedLog log;
        Log(entry.type, LogOrigin::PointerHash, "gr2_pointer_hash", 12, "%s", "lost");
        EXPECT_THAT(log.Messages(), ElementsAre("PointerHash - lost [gr2_pointer_hash:12]")) << "type " << entry.type;
    }
    CapturedLog stateGraph;
    Log(RuntimeLogType::Warning, LogOrigin::StateGraph, "gsf_context", 3, "Instance is NULL in %s", "Advance");
    EXPECT_THAT(stateGraph.Messages(), ElementsAre("StateGraph - Instance is NULL in Advance [gsf_context:3]"));
}

// With logging off the runtime's warnings and errors stay off standard error: a caller's fault or a
// solver's refusal during play is no damage of the game's files, which their loaders name there.
TEST_F(Gr2Startup, RuntimeWarningsAndErrorsStayOffStandardErrorWithLoggingOff)
{
    InitializeGr2();
    // With logging to standard error on, the empty capture below would be the wrong expectation,
    // so the test stops here.
    ASSERT_FALSE(IsLogToStandardErrorEnabled());
    for (const std::int32_t type : {RuntimeLogType::Warning, RuntimeLogType::Error})
    {
        testing::internal::CaptureStderr();
        Log(type, LogOrigin::InverseKinematics, "gr2_ik", 144, "Target is too close for stable computation: %d", type);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "type " << type;
    }
}

// Kit memory comes from DEFAULT, whatever heap the thread's hint names, at least 32-byte aligned.
TEST(Gr2KitAllocator, ServesTheDefaultHeapAtLeast32ByteAligned)
{
    const TempHeapBlock tempBlock(64 * 1024);
    // In force until the test ends, so a block owned by the default heap shows that AllocateForKit
    // does not follow the hint.
    const MemoryHint temporary(Memory::TempHeapId, Memory::TempHeapId);
    struct Case
    {
        std::size_t alignment;
        std::size_t expected;
    };
    // The expected alignment is the larger of the request and 32: 4 and 16 rise to 32, while 64
    // and 128 stay.
    for (const Case entry : {Case{4, 32}, Case{16, 32}, Case{64, 64}, Case{128, 128}})
    {
        std::vector<void*> blocks;
        for (int round = 0; round < 8; ++round)
        {
            // The sizes run 4, 28, 52 up to 172, none a multiple of 32, and the earlier blocks are
            // still held, so alignment cannot come from even sizes or from one block used again.
            void* block = AllocateForKit("test", __LINE__, entry.alignment, 4 + 24 * round, Gr2AllocationTemporary);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % entry.expected, 0u) << entry.alignment;
            EXPECT_EQ(Memory::GetOwnerHeap(block), &Memory::GetDefaultHeap());
            blocks.push_back(block);
        }
        for (void* block : blocks)
            FreeForKit("test", __LINE__, block);
    }
    FreeForKit("test", __LINE__, nullptr);
}

TEST_F(EngineFileReaderTest, SeeksOnlyWhenAReadStartsElsewhere)
{
    m_folder.WriteFile("data.bin", "0123456789");
    ByteReader* reader = OpenEngineFileReader("[GR2T]/data.bin");
    ASSERT_NE(reader, nullptr);

    EXPECT_EQ(ReadAt(reader, 0, 3), "012");
    EXPECT_EQ(ReadAt(reader, 3, 3), "345");
    // Each read so far starts where the last one ended, and the first at 0, where a new file
    // stands, so no seek is due.
    EXPECT_EQ(ReadAt(reader, 6, 10), "6789");
    EXPECT_EQ(SeekCountingFile::s_seeks, 0);

    // The reads before left the file at 10; these start at 7, 4 and 1 and leave it at 9, 6 and 3,
    // so each needs its own seek.
    EXPECT_EQ(ReadAt(reader, 7, 2), "78");
    EXPECT_EQ(ReadAt(reader, 4, 2), "45");
    EXPECT_EQ(ReadAt(reader, 1, 2), "12");
    EXPECT_EQ(SeekCountingFile::s_seeks, 3);

    std::int32_t size = -1;
    EXPECT_TRUE(reader->QuerySize(reader, &size));
    EXPECT_EQ(size, 10);
    reader->CloseReader(reader);
}

TEST_F(EngineFileReaderTest, KeepsTheReadAlignmentOfTheFilesDevice)
{
    // The static initializer adds the device once per process, even when the test is repeated; the
    // comma expression only supplies a value for it.
    static const bool added =
        (FileSystem::GetInstance()->AddDevice(new WideAlignmentDevice(), CountingPriority + 1), true);
    static_cast<void>(added);
    m_folder.WriteFile("data.bin", "0123456789");

    // The flag covers just one opening, so the same file gives one reader from each device.
    WideAlignmentDevice::s_active = true;
    ByteReader* wide = OpenEngineFileReader("[GR2T]/data.bin");
    WideAlignmentDevice::s_active = false;
    ByteReader* standard = OpenEngineFileReader("[GR2T]/data.bin");
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(standard, nullptr);

    EXPECT_EQ(reinterpret_cast<EngineFileReader*>(wide)->Alignment, WideAlignmentDevice::Alignment);
    EXPECT_EQ(reinterpret_cast<EngineFileReader*>(standard)->Alignment, FileDevice::DEFAULT_MINIMUM_ALIGNMENT);
    wide->CloseReader(wide);
    standard->CloseReader(standard);
}

TEST_F(EngineFileReaderTest, AMissingFileGivesNoReader)
{
    EXPECT_EQ(OpenEngineFileReader("[GR2T]/missing.gr2"), nullptr);
}

// After the start-up the runtime reads model files by their engine paths.
TEST_F(EngineFileReaderTest, TheRuntimeReadsModelFilesThroughTheFileSystem)
{
    std::filesystem::copy_file(SampleDataPath("/DvdPc/Common/Cameras/CameraSkeleton.gr2"),
                               m_folder / "CameraSkeleton.gr2");
    // Installs OpenEngineFileReader, through which the runtime resolves the shortcut "[GR2T]", and
    // the log callback that the last check depends on.
    InitializeGr2();

    LoadedFile* file = Gr2Api::ReadEntireFile("[GR2T]/CameraSkeleton.gr2");
    ASSERT_NE(file, nullptr);
    EXPECT_NE(Gr2Api::GetFileInfo(file), nullptr);
    Gr2Api::ReleaseFile(file);

    CapturedLog log;
    EXPECT_EQ(Gr2Api::ReadEntireFile("[GR2T]/Missing.gr2"), nullptr);
    EXPECT_TRUE(log.Contains("FileReading - Unable to open \"[GR2T]/Missing.gr2\" for reading"));
}
