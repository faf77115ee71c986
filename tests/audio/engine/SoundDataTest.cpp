/*
 * Checks how sound files become shared, reference-counted data: finding the file, reading it once,
 * reporting failures and giving the memory back. Getting a data only registers it under its
 * resolved name; loading reads the file, and unloading waits until no control uses it. OpenCount()
 * counts file openings over a whole test, which is how the tests tell a real read from a reused
 * one. References and loading are separate matters: a data can be held without being loaded, and
 * unloading leaves its references alone.
 */
#include "audio/engine/SoundBuffer.h"
#include "data/files/File.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/TempHeapBlock.h"
#include "tests/audio/SoundFixture.h"
#include "tests/data/files/WrappingFileDevice.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

using ::testing::ElementsAre;

namespace
{
class SoundDataTest : public SoundFixture
{
};

// A file whose reads allocate, as a file system's may; it records the heap that served the last one.
class HeapRecordingFile final : public ForwardingFile
{
public:
    // Shared by all instances, so the test can look at it without holding the file object behind
    // its File.
    static inline const Heap* s_readHeap = nullptr;

    using ForwardingFile::ForwardingFile;
    int BeginRead(void* buffer, std::uint32_t length) override
    {
        const auto scratch = std::make_unique<char>();
        // Asked while scratch is still alive, since the owner of a freed block would mean nothing.
        s_readHeap = Memory::GetOwnerHeap(scratch.get());
        return ForwardingFile::BeginRead(buffer, length);
    }
};
using HeapRecordingDevice = WrappingFileDevice<HeapRecordingFile>;
} // namespace

TEST_F(SoundDataTest, OneDataPerResolvedNameAndASecondLoadReadsNothing)
{
    WriteWav("Sfx/boom.wav", 100);
    SoundSampleData* first = Engine().LoadSound("[CP]/Sfx/boom.wav");
    // The shortcut in lower case and backslashes lead to the same resolved name, so this returns
    // the same data with one more reference and opens no file.
    SoundSampleData* second = Engine().LoadSound("[cp]\\Sfx\\boom.wav");
    SoundStreamData* stream = Engine().GetStream("[CP]/Sfx/boom.wav");

    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_TRUE(first->IsLoaded());
    EXPECT_EQ(OpenCount("boom.wav"), 1u);
    // A 44-byte header, then 100 ms at 22050 Hz mono: 2205 samples of 2 bytes make 4410.
    EXPECT_EQ(first->GetSize(), 44u + 4410u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first->GetBuffer()) % 32, 0u);
    // Streams are a registry of their own; a data is not read before it is loaded.
    EXPECT_NE(static_cast<SoundData*>(stream), static_cast<SoundData*>(first));
    EXPECT_FALSE(stream->IsLoaded());
    // Finding a stream by name takes a reference as well. With the one from GetStream that makes
    // 2, hence the two releases below.
    EXPECT_EQ(Engine().FindStreamByName(stream->GetName()), stream);
    EXPECT_EQ(stream->GetReferenceCount(), 2);

    stream->Release();
    stream->Release();
    first->Release();
    second->Release();
}

TEST_F(SoundDataTest, MissingFileLeavesTheDataNotLoadedWithTheFailureRecorded)
{
    // A failed load still returns a data, not null, so callers tell the failure by IsLoaded() and
    // HasLoadFailed().
    SoundSampleData* data = Engine().LoadSound("[CP]/Sfx/missing.wav");
    EXPECT_FALSE(data->IsLoaded());
    EXPECT_TRUE(data->HasLoadFailed());
    EXPECT_TRUE(m_log.Contains("SoundFile '" + std::string(data->GetName().GetCString()) + "' not found!"));
    EXPECT_FALSE(Engine().SoundFileExists("[CP]/Sfx/missing.wav"));

    // It still plays, silently: done at once.
    SoundControl* control = Engine().CreateControl(data, 0);
    control->Play();
    EXPECT_EQ(control->GetState(), SoundControl::STOPPED);
    Engine().ReleaseControl(&control);

    // Once the file is there, a later load succeeds.
    WriteWav("Sfx/missing.wav", 100);
    // The data keeps its identity after a failure; loading the same object again retries the read
    // and clears the failure flag.
    Engine().LoadData(data);
    EXPECT_TRUE(data->IsLoaded());
    EXPECT_FALSE(data->HasLoadFailed());
    data->Release();
}

// A sound cut short is named once, when it is read, though it may never be played; it is read all the
// same, and playing it says nothing more. A whole one is not named.
TEST_F(SoundDataTest, ASoundCutShortIsNamedOnceWhenItIsRead)
{
    const std::string whole = WavWriter::Silence({22050, 1}, 100);
    // The header survives the cut, so its data chunk still claims the full length while only part
    // of it follows.
    WriteFile("Data/Common/Sfx/cut.wav", whole.substr(0, whole.size() / 2));
    WriteWav("Sfx/whole.wav", 100);
    // Counts over the whole log at each call. The log is not cleared in between, so a second
    // report on playing would raise the count to 2.
    const auto reports = [this] {
        const std::vector<std::string> messages = m_log.Messages();
        return std::count_if(messages.begin(), messages.end(),
                             [](const std::string& line) { return line.find("cannot be played") != std::string::npos; });
    };

    SoundSampleData* cut = Engine().LoadSound("[CP]/Sfx/cut.wav");
    SoundSampleData* fine = Engine().LoadSound("[CP]/Sfx/whole.wav");
    EXPECT_TRUE(cut->IsLoaded());
    EXPECT_TRUE(m_log.Contains("Sound '" + std::string(cut->GetName().GetCString()) +
                               "' cannot be played: it is a damaged WAVE file: a chunk claims more than the file holds"));
    EXPECT_EQ(reports(), 1);

    SoundControl* control = Engine().CreateControl(cut, 0);
    control->Play();
    EXPECT_EQ(reports(), 1);
    Engine().ReleaseControl(&control);
    cut->Release();
    fine->Release();
}

TEST_F(SoundDataTest, CompressedTwinWinsWheneverItExists)
{
    WriteWav("Sfx/boom.wav", 100);
    // Both files exist and the caller asks for the .wav, yet the .cwav in the platform folder is
    // chosen. Its ten bytes are no real sound, which shows that loading keeps the file's bytes as
    // they are.
    WriteFile("Data/Pc/Sfx/boom.cwav", "compressed");
    String path;
    EXPECT_TRUE(Engine().ResolveSoundFile("[CP]/Sfx/boom.wav", &path));
    EXPECT_TRUE(std::string(path.GetCString()).ends_with("Pc\\Sfx\\boom.cwav")) << path.GetCString();

    SoundSampleData* data = Engine().LoadSound("[CP]/Sfx/boom.wav");
    // Fatal on a mismatch, so that memcmp does not run past a shorter buffer.
    ASSERT_EQ(data->GetSize(), 10u);
    EXPECT_EQ(std::memcmp(data->GetBuffer(), "compressed", 10), 0);
    data->Release();
}

// The disk is asked at every lookup: a file that goes or comes is seen by the next one.
TEST_F(SoundDataTest, EveryLookupAsksTheDisk)
{
    const std::filesystem::path file = m_folder.Path() / "Data/Common/Sfx/boom.wav";
    WriteWav("Sfx/boom.wav", 100);
    String path;
    EXPECT_TRUE(Engine().ResolveSoundFile("[CP]/Sfx/boom.wav", &path));
    EXPECT_TRUE(Engine().SoundFileExists("[CP]/Sfx/boom.wav"));
    std::filesystem::remove(file);
    // Asked right after two successes and in another spelling, so an answer remembered from them
    // would show up here.
    EXPECT_FALSE(Engine().ResolveSoundFile("[cp]\\Sfx\\boom.wav", &path));
    EXPECT_FALSE(Engine().SoundFileExists("[CP]/Sfx/boom.wav"));
    WriteWav("Sfx/boom.wav", 100);
    EXPECT_TRUE(Engine().SoundFileExists("[CP]/Sfx/boom.wav"));
}

TEST_F(SoundDataTest, StreamKeepsAPrefixOrTheWholeFile)
{
    struct PrefixCase
    {
        std::uint32_t fileBytes;
        std::uint32_t capacity;
        std::uint32_t length;
        bool whole;
    };
    // The capacity is the file size rounded up to a multiple of 32 and held to 16384: 10000
    // becomes 313 * 32 = 10016. At 20000 only the first 16384 bytes are kept. A file of exactly
    // 16384 still counts as whole.
    const PrefixCase cases[] = {{10000, 10016, 10000, true}, {20000, 16384, 16384, false}, {16384, 16384, 16384, true}};
    for (const PrefixCase& c : cases)
    {
        // A name of its own for each size, so that no case meets the stream data or the file of
        // another.
        const std::string name = "Music/" + std::to_string(c.fileBytes) + ".wav";
        WriteFile("Data/Common/" + name, WavWriter::SilenceOfSize({22050, 1}, c.fileBytes));
        SoundStreamData* stream = Engine().LoadStream(String(("[CP]/" + name).c_str()));
        EXPECT_EQ(stream->GetPrefixCapacity(), c.capacity) << c.fileBytes;
        EXPECT_EQ(stream->GetPrefixLength(), c.length) << c.fileBytes;
        EXPECT_EQ(stream->IsWholeFile(), c.whole) << c.fileBytes;
        EXPECT_TRUE(std::string(stream->GetPath().GetCString()).ends_with(std::to_string(c.fileBytes) + ".wav"));
        stream->Release();
    }
}

TEST_F(SoundDataTest, UnloadingWaitsForTheLastControl)
{
    WriteWav("Sfx/boom.wav", 1000);
    SoundSampleData* data = Engine().LoadSound("[CP]/Sfx/boom.wav");
    SoundControl* control = Engine().CreateControl(data, 0);
    control->Play();

    // Only a request while the control lives: the buffer stays readable for the voice. Releasing
    // the control below carries it out at once.
    Engine().UnloadSound(data);
    EXPECT_TRUE(data->IsLoaded());
    EXPECT_NE(data->GetBuffer(), nullptr);
    Engine().ReleaseControl(&control);
    EXPECT_FALSE(data->IsLoaded());
    EXPECT_EQ(data->GetBuffer(), nullptr);

    // Loading again calls a waiting unload off.
    Engine().LoadData(data);
    control = Engine().CreateControl(data, 0);
    Engine().UnloadSound(data);
    Engine().LoadData(data);
    Engine().ReleaseControl(&control);
    EXPECT_TRUE(data->IsLoaded());
    // One opening for the first load and one after the real unload. The load that called the
    // waiting unload off read nothing.
    EXPECT_EQ(OpenCount("boom.wav"), 2u);
    data->Release();
}

TEST_F(SoundDataTest, ControlMadeWhileLoadingBindsTheFileWhenItStarts)
{
    WriteWav("Sfx/boom.wav", 1000);
    // Registers the data without reading it, so the control made next has no file to bind and its
    // voice stays FREE until Play.
    SoundSampleData* data = Engine().GetSound("[CP]/Sfx/boom.wav");
    SoundControl* control = Engine().CreateControl(data, 0);
    EXPECT_EQ(Voice().status, SNDLIB_STATUS_FREE);

    Engine().LoadData(data);
    control->Play();
    const SndlibStandIn::VoiceState voice = Voice();
    EXPECT_EQ(voice.status, SNDLIB_STATUS_PLAYING);
    EXPECT_EQ(voice.lengthMs, 1000u);
    EXPECT_EQ(voice.file, data->GetName().GetCString());
    Engine().ReleaseControl(&control);
    data->Release();
}

TEST_F(SoundDataTest, TwoThreadsLoadingOneDataReadItOnce)
{
    constexpr int kRounds = 20;
    WriteWav("Sfx/boom.wav", 100);
    // This reference is held throughout, so the releases in the threads cannot bring the count to
    // zero.
    SoundSampleData* data = Engine().GetSound("[CP]/Sfx/boom.wav");
    for (int round = 0; round < kRounds; ++round)
    {
        // No control exists, so the data is unloaded at once and each round needs exactly one new
        // opening: 1 after round 0, 20 after round 19.
        Engine().UnloadSound(data);
        std::atomic<int> ready{0};
        auto load = [&ready] {
            ready.fetch_add(1);
            // Each thread counts itself in and waits for the other, so that the two loads start as
            // close together as possible.
            while (ready.load() < 2)
                std::this_thread::yield();
            Engine().LoadSound("[CP]/Sfx/boom.wav")->Release();
        };
        std::thread first(load);
        std::thread second(load);
        first.join();
        second.join();
        EXPECT_TRUE(data->IsLoaded());
        EXPECT_EQ(OpenCount("boom.wav"), static_cast<std::size_t>(round + 1));
    }
    EXPECT_EQ(data->GetReferenceCount(), 1);
    data->Release();
}

// A sound file is read under the DEFAULT heap hint, whatever the thread's hint was: what the read itself
// allocates goes where the buffer goes.
TEST_F(SoundDataTest, TheReadOfASoundFileAllocatesFromTheDefaultHeap)
{
    WriteWav("Sfx/boom.wav", 100);
    HeapRecordingDevice::Add(1000);
    // Active only while this file is opened, so that other files are not wrapped.
    HeapRecordingDevice::s_active = true;
    File file("[CP]/Sfx/boom.wav", FileMode::Read);
    HeapRecordingDevice::s_active = false;
    ASSERT_TRUE(file.IsOpen());
    // Forgets whatever the opening may have read, so that the check at the end speaks of ReadFrom
    // alone.
    HeapRecordingFile::s_readHeap = nullptr;
    {
        const TempHeapBlock tempBlock(64 * 1024);
        // Points the thread's allocations at the temporary heap, which ReadFrom has to override
        // for both the buffer and the read. Declared after the block, it ends before the block
        // does.
        const MemoryHint temporary(Memory::TempHeapId, Memory::TempHeapId);
        std::uint32_t read = 0;
        std::uint8_t* buffer = SoundBuffer::ReadFrom(file, file.GetSize(), read);
        EXPECT_EQ(read, file.GetSize());
        EXPECT_EQ(Memory::GetOwnerHeap(buffer), &Memory::GetDefaultHeap());
        SoundBuffer::Free(buffer);
    }
    EXPECT_EQ(HeapRecordingFile::s_readHeap, &Memory::GetDefaultHeap());
}
