#include "audio/sndlib/SndlibSoundDriver.h"
#include "tests/audio/SoundFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::ElementsAre;

namespace
{
constexpr const char* kMusic = "[CP]/Music/theme.wav";

// Byte i of a file of the pattern.
char PatternByte(char pattern, std::size_t i)
{
    // The bytes repeat every 7: pattern 'a' gives 'a' to 'g', pattern 'A' gives 'A' to 'G', so the
    // two never share a byte.
    return static_cast<char>(pattern + static_cast<char>(i % 7));
}

std::string Pattern(char pattern, std::size_t bytes)
{
    std::string text(bytes, '\0');
    for (std::size_t i = 0; i < bytes; ++i)
        text[i] = PatternByte(pattern, i);
    return text;
}

class SndlibSoundDriverTest : public SoundFixture
{
protected:
    // Opens the stream file of the loaded data through the callbacks the driver installed.
    static void* OpenThroughCallbacks(const SoundStreamData* data)
    {
        void* file = nullptr;
        EXPECT_EQ(SndlibStandIn::GetFileCallbacks().open(data->GetPath().GetCString(), &file), 1);
        return file;
    }

    // Cuts the text to the count that read returned, so asking for 100 bytes at 19990 of 20000
    // gives a string of 10.
    static std::string ReadAt(void* file, std::int32_t offset, std::uint32_t bytes)
    {
        const SndlibStandIn::FileCallbacks callbacks = SndlibStandIn::GetFileCallbacks();
        callbacks.seek(file, offset, SNDLIB_SEEK_BEGIN);
        std::string text(bytes, '\0');
        text.resize(callbacks.read(file, text.data(), bytes));
        return text;
    }
};
} // namespace

// Kinds 7 and -1 have no entry of their own and get 2, as kind 1 does, while the engine still
// reports the number it was given.
TEST_F(SndlibSoundDriverTest, SpeakerKindChoosesTheChannelSpecification)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 1},   {1, 2},   {2, 32}, {3, 96},
                                                           {4, 112}, {5, 128}, {7, 2},  {-1, 2}};
    for (const auto& [speakerKind, specification] : cases)
    {
        Restart(SoundEngine::DRIVER_SNDLIB, speakerKind);
        EXPECT_EQ(SndlibStandIn::GetDriver().channelSpecification, specification) << speakerKind;
        EXPECT_EQ(Engine().GetSpeakerKind(), speakerKind);
    }
}

TEST_F(SndlibSoundDriverTest, DriverThatDoesNotOpenLeavesTheEngineSilentButSafe)
{
    Engine().Shutdown();
    // Set between Shutdown and Initialize, because the driver is opened while the engine starts.
    SndlibStandIn::FailDriverOpen(true);
    Engine().Initialize(SoundEngine::DRIVER_SNDLIB, SPEAKER_KIND);
    EXPECT_TRUE(m_log.Contains("Unable to open sndlib driver"));
    EXPECT_FALSE(SndlibStandIn::GetDriver().started);

    WriteWav("Sfx/boom.wav", 1000);
    SoundSampleData* data = Engine().LoadSound("[CP]/Sfx/boom.wav");
    SoundControl* control = Engine().CreateControl(data, 0);
    // Data and control exist without a driver; Play leaves the control stopped and takes no sndlib
    // handle.
    control->Play();
    EXPECT_EQ(control->GetState(), SoundControl::STOPPED);
    EXPECT_EQ(SndlibStandIn::GetLiveHandleCount(), 0u);
    Engine().ReleaseControl(&control);
    data->Release();
}

TEST_F(SndlibSoundDriverTest, EventSystemFailureIsLoggedAndPlaybackGoesOn)
{
    Engine().Shutdown();
    SndlibStandIn::FailEventSystem(true);
    Engine().Initialize(SoundEngine::DRIVER_SNDLIB, SPEAKER_KIND);
    EXPECT_TRUE(m_log.Contains("Couldn't init event system (Event system could not start)."));

    WriteWav("Sfx/boom.wav", 1000);
    SoundSampleData* data = Engine().LoadSound("[CP]/Sfx/boom.wav");
    SoundControl* control = Engine().CreateControl(data, 0);
    control->Play();
    m_clock.AdvanceMilliseconds(500);
    EXPECT_EQ(control->GetState(), SoundControl::PLAYING);
    EXPECT_EQ(Voice().positionMs, 500u);
    Engine().ReleaseControl(&control);
    data->Release();
}

TEST_F(SndlibSoundDriverTest, StreamPlaysThroughTheEnginesFileCallbacks)
{
    WriteWav("Music/theme.wav", 2000);
    SoundStreamData* data = Engine().LoadStream(kMusic);
    SoundControl* control = Engine().CreateStreamControl(data, 0);
    EXPECT_THAT(SndlibStandIn::GetOpenedFiles(), ElementsAre(data->GetPath().GetCString()));
    EXPECT_GE(SndlibStandIn::GetStatistics().workerThreadAllocations, 1);
    // The open file holds the data too.
    EXPECT_EQ(data->GetReferenceCount(), 3);

    control->SetVolume(0.5f);
    // 1.2345 s is 1234.5 ms, and the half millisecond is dropped.
    control->SetPosition(1.2345f);
    EXPECT_EQ(Voice().positionMs, 1234u);
    control->SetPosition(0.0f);
    control->Play();
    m_clock.AdvanceMilliseconds(1500);
    EXPECT_EQ(control->GetState(), SoundControl::PLAYING);
    EXPECT_FLOAT_EQ(control->GetPosition(), 1.5f);
    EXPECT_FLOAT_EQ(control->GetLength(), 2.0f);
    EXPECT_FLOAT_EQ(Voice().volume, 0.5f);
    // The last read lies beyond the prefix, so playback has moved on from memory to the file.
    EXPECT_GT(SndlibStandIn::GetReads().back().offset, SoundStreamData::PREFIX_BYTES);
    // 1500 + 1000 ms is past the 2000 ms of the file, so the control stops by itself.
    m_clock.AdvanceMilliseconds(1000);
    EXPECT_EQ(control->GetState(), SoundControl::STOPPED);

    Engine().ReleaseControl(&control);
    EXPECT_EQ(data->GetReferenceCount(), 1);
    data->Release();
}

TEST_F(SndlibSoundDriverTest, ReadCallbackServesThePrefixFromMemoryAndTheRestFromTheFile)
{
    // Longer than the prefix, or no read would reach the disk.
    constexpr std::uint32_t kFileBytes = 20000;
    WriteFile("Data/Common/Music/theme.wav", Pattern('a', kFileBytes));
    SoundStreamData* data = Engine().LoadStream(kMusic);
    // The file changes on disk: what comes from the file is told apart from what comes from the prefix.
    WriteFile("Data/Common/Music/theme.wav", Pattern('A', kFileBytes));
    void* file = OpenThroughCallbacks(data);
    const SndlibStandIn::FileCallbacks callbacks = SndlibStandIn::GetFileCallbacks();

    EXPECT_EQ(ReadAt(file, 100, 50), Pattern('a', 150).substr(100));
    EXPECT_EQ(callbacks.seek(file, 0, SNDLIB_SEEK_CURRENT), 150);
    // Starting inside the prefix and ending beyond it: all from the file.
    EXPECT_EQ(ReadAt(file, 16000, 1000), Pattern('A', 17000).substr(16000));
    // At and past the end: nothing, and the position stays.
    EXPECT_EQ(ReadAt(file, 19990, 100), Pattern('A', kFileBytes).substr(19990));
    // The position is 20000, so there is nothing to copy and the buffer may be null.
    EXPECT_EQ(callbacks.read(file, nullptr, 100), 0u);
    EXPECT_EQ(callbacks.seek(file, 0, SNDLIB_SEEK_CURRENT), static_cast<std::int32_t>(kFileBytes));
    EXPECT_EQ(callbacks.seek(file, 5, 9), static_cast<std::int32_t>(kFileBytes)) << "an unknown origin does not move";
    EXPECT_EQ(callbacks.seek(file, -10, SNDLIB_SEEK_END), static_cast<std::int32_t>(kFileBytes - 10));
    // The file grows while open: its end is where it is now.
    WriteFile("Data/Common/Music/theme.wav", Pattern('B', kFileBytes + 100));
    // 200 bytes are asked for and the 100 added ones come back.
    EXPECT_EQ(ReadAt(file, kFileBytes, 200), Pattern('B', kFileBytes + 100).substr(kFileBytes));

    callbacks.close(file);
    EXPECT_EQ(data->GetReferenceCount(), 1);
    data->Release();
}

// Open returns 0 for a path that no loaded stream has, and for a loaded stream whose file is gone
// from disk. The second failure leaves the handle null and takes no reference.
TEST_F(SndlibSoundDriverTest, OpenCallbackKeepsNoRecordWhenItFails)
{
    WriteWav("Music/theme.wav", 100);
    SoundStreamData* data = Engine().LoadStream(kMusic);
    const SndlibStandIn::FileCallbacks callbacks = SndlibStandIn::GetFileCallbacks();
    void* file = nullptr;
    EXPECT_EQ(callbacks.open("no such stream", &file), 0);

    std::filesystem::remove(m_folder / "Data/Common/Music/theme.wav");
    EXPECT_EQ(callbacks.open(data->GetPath().GetCString(), &file), 0);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(data->GetReferenceCount(), 1);
    // With no record using it, the data unloads at once.
    Engine().UnloadSound(data);
    EXPECT_FALSE(data->IsLoaded());
    data->Release();
}

// The control stays usable: position and length are both 1, so a caller that compares them finds
// it at its end.
TEST_F(SndlibSoundDriverTest, StreamThatDoesNotOpenIsSilent)
{
    WriteWav("Music/theme.wav", 100);
    SoundStreamData* data = Engine().LoadStream(kMusic);
    SndlibStandIn::FailStreamOpens(1);
    SoundControl* control = Engine().CreateStreamControl(data, 0);
    EXPECT_TRUE(m_log.Contains(std::string("Failed to open stream '") + data->GetPath().GetCString() +
                               "': Stream could not be opened"));
    control->Play();
    EXPECT_EQ(control->GetState(), SoundControl::STOPPED);
    EXPECT_FLOAT_EQ(control->GetPosition(), 1.0f);
    EXPECT_FLOAT_EQ(control->GetLength(), 1.0f);
    Engine().ReleaseControl(&control);
    data->Release();
}

// The 100 ms wav would be over long before 60000 ms. Still playing with length 0 means that the
// cwav is streamed, whose length the driver cannot tell.
TEST_F(SndlibSoundDriverTest, StreamOfUnknownLengthNeverReportsDone)
{
    WriteWav("Music/theme.wav", 100);
    WriteFile("Data/Pc/Music/theme.cwav", std::string(3000, 'c'));
    SoundStreamData* data = Engine().LoadStream(kMusic);
    SoundControl* control = Engine().CreateStreamControl(data, 0);
    control->Play();
    m_clock.AdvanceMilliseconds(60000);
    EXPECT_EQ(control->GetState(), SoundControl::PLAYING);
    EXPECT_FLOAT_EQ(control->GetLength(), 0.0f);
    Engine().ReleaseControl(&control);
    data->Release();
}
