#include "platform/sndlib/Sndlib.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "platform/windows/ManualClock.h"
#include "tools/wavwriter/WavWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using Kind = SndlibStandIn::EventKind;

namespace
{
// Files the test's file callbacks serve from memory, and what the memory callbacks saw.
struct MemoryFiles
{
    // State behind one opened file. It holds its own copy of the bytes, so a test may change the
    // files map while a stream is open. The position stays between 0 and the size of the bytes,
    // which ReadFile relies on.
    struct Open
    {
        std::string bytes;
        std::size_t position = 0;
    };
    std::map<std::string, std::string> files;
    std::vector<std::string> closed;
    std::vector<std::thread::id> allocatingThreads;
};
MemoryFiles g_files;

// Returns 0 for a name that is not in the map and leaves the caller's pointer as it was. On
// success the new object belongs to whoever holds the handle until CloseFile deletes it.
std::int32_t OpenFile(const char* name, void** file)
{
    const auto found = g_files.files.find(name);
    if (found == g_files.files.end())
        return 0;
    *file = new MemoryFiles::Open{found->second, 0};
    return 1;
}

void CloseFile(void* file)
{
    g_files.closed.push_back("closed");
    delete static_cast<MemoryFiles::Open*>(file);
}

// Moves within the file and returns the new position from the start. The target is clamped: in a
// file of 100 bytes, -10 from the end gives 90, and 500 from the start gives 100. An origin that
// is neither begin nor end counts from the current position.
std::int32_t SeekFile(void* file, std::int32_t offset, std::int32_t origin)
{
    auto& open = *static_cast<MemoryFiles::Open*>(file);
    const long base = origin == SNDLIB_SEEK_BEGIN ? 0 : origin == SNDLIB_SEEK_END ? static_cast<long>(open.bytes.size())
                                                                                  : static_cast<long>(open.position);
    open.position = static_cast<std::size_t>(std::clamp(base + offset, 0L, static_cast<long>(open.bytes.size())));
    return static_cast<std::int32_t>(open.position);
}

std::uint32_t ReadFile(void* file, void* destination, std::uint32_t bytes)
{
    auto& open = *static_cast<MemoryFiles::Open*>(file);
    // The subtraction can't wrap around, because SeekFile and this function keep the position at
    // or below the size. Near the end the read is short, and at the end it returns 0.
    const std::size_t count = std::min<std::size_t>(bytes, open.bytes.size() - open.position);
    std::memcpy(destination, open.bytes.data() + open.position, count);
    open.position += count;
    return static_cast<std::uint32_t>(count);
}

void* Allocate(std::uint32_t bytes)
{
    // Notes the calling thread, so that a test can tell whether the library allocates on the
    // caller's thread or on its own. The memory comes from malloc because the fixture registers
    // std::free as its counterpart.
    g_files.allocatingThreads.push_back(std::this_thread::get_id());
    return std::malloc(bytes);
}

std::vector<Kind> Kinds(const std::vector<SndlibStandIn::PlayEvent>& log)
{
    std::vector<Kind> kinds;
    for (const SndlibStandIn::PlayEvent& event : log)
        kinds.push_back(event.kind);
    return kinds;
}

std::vector<std::int64_t> Times(const std::vector<SndlibStandIn::PlayEvent>& log)
{
    std::vector<std::int64_t> times;
    for (const SndlibStandIn::PlayEvent& event : log)
        times.push_back(event.timeMs);
    return times;
}

class SndlibStandInTest : public ::testing::Test
{
protected:
    SndlibStandInTest()
    {
        SndlibStandIn::Restore();
        g_files = MemoryFiles();
        SNDLIB_mem_use_malloc(&Allocate);
        SNDLIB_mem_use_free(&std::free);
        SNDLIB_set_file_callbacks(&OpenFile, &CloseFile, &SeekFile, &ReadFile);
        SNDLIB_startup();
        m_driver = SNDLIB_open_digital_driver(48000, 16, 2, 0);
    }

    ~SndlibStandInTest() override
    {
        // Releases what is still listed in m_samples while the library is running. A test that
        // releases a listed handle itself must take it off the list, or it would be released twice
        // here. The callbacks are removed after the shutdown, so they are still there if the
        // library closes files or frees memory while it stops.
        for (HSAMPLE sample : m_samples)
            SNDLIB_release_sample_handle(sample);
        SNDLIB_shutdown();
        SNDLIB_set_file_callbacks(nullptr, nullptr, nullptr, nullptr);
        SNDLIB_mem_use_malloc(nullptr);
        SNDLIB_mem_use_free(nullptr);
        SndlibStandIn::Restore();
    }

    // A sample handle bound to a mono file of the given length.
    HSAMPLE Sample(std::uint32_t milliseconds)
    {
        // The file image is kept in m_images, so its bytes outlive the handle that refers to them:
        // handles are released in the destructor body, before the members go.
        m_images.push_back(WavWriter::Silence({22050, 1}, milliseconds));
        HSAMPLE sample = SNDLIB_allocate_sample_handle(m_driver);
        SNDLIB_set_sample_file(sample, m_images.back().data(), 0, static_cast<std::uint32_t>(m_images.back().size()),
                               "sample.wav");
        m_samples.push_back(sample);
        return sample;
    }

    static std::int32_t Position(HSAMPLE sample)
    {
        // Starts at -1, which is no valid position, so a call that wrote nothing would show up.
        // The total isn't wanted here, hence the null pointer.
        std::int32_t current = -1;
        SNDLIB_sample_ms_position(sample, nullptr, &current);
        return current;
    }

    ManualClock m_clock;
    HDIGDRIVER m_driver = nullptr;
    std::vector<std::string> m_images;
    std::vector<HSAMPLE> m_samples;
};
} // namespace

// Follows one sample of 1000 ms. It starts at 0 and is stopped at 400. The clock goes on to 900
// while the position stays at 400. After the resume 600 ms are left, so it ends at 1500, although
// the clock has moved to 1600 by the time the test looks.
TEST_F(SndlibStandInTest, SamplePlaysOnTheClockAndStandsStillWhileHalted)
{
    HSAMPLE sample = Sample(1000);
    SNDLIB_set_sample_volume_pan(sample, 0.4f, 0.25f);
    SNDLIB_start_sample(sample);
    m_clock.AdvanceMilliseconds(400);
    EXPECT_EQ(Position(sample), 400);
    EXPECT_EQ(SNDLIB_sample_status(sample), SNDLIB_STATUS_PLAYING);

    SNDLIB_stop_sample(sample);
    m_clock.AdvanceMilliseconds(500);
    EXPECT_EQ(Position(sample), 400);
    EXPECT_EQ(SNDLIB_sample_status(sample), SNDLIB_STATUS_STOPPED);

    SNDLIB_resume_sample(sample);
    m_clock.AdvanceMilliseconds(700);
    std::int32_t total = 0;
    SNDLIB_sample_ms_position(sample, &total, nullptr);
    EXPECT_EQ(total, 1000);
    EXPECT_EQ(SNDLIB_sample_status(sample), SNDLIB_STATUS_DONE);

    const std::vector<SndlibStandIn::PlayEvent> log = SndlibStandIn::GetPlayLog();
    EXPECT_THAT(Kinds(log), ElementsAre(Kind::Start, Kind::Stop, Kind::Resume, Kind::Finish));
    // The finish bears the time the sound ran out, 1500, and not the 1600 at which the status was
    // asked for.
    EXPECT_THAT(Times(log), ElementsAre(0, 400, 900, 1500));
    EXPECT_EQ(log[0].file, "sample.wav");
    EXPECT_FLOAT_EQ(log[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(log[0].pan, 0.25f);
    EXPECT_EQ(SndlibStandIn::GetStatistics().soundsStarted, 1);
}

TEST_F(SndlibStandInTest, LoopsAndRateDecideWhereAndWhenASampleEnds)
{
    struct LoopCase
    {
        std::int32_t loops;
        float rate;
        std::int64_t advanceMs;
        std::int32_t status;
        std::int32_t positionMs;
        std::int64_t finishMs; // -1: still playing
    };
    // The loop count is the number of passes, and 0 repeats without end. Two passes at double rate
    // are 2000 ms of sound in 1000 ms of clock time, so that row has finished by 1200. At half
    // rate 1000 ms of clock time reach position 500. In the endless row 7250 ms are seven whole
    // passes and 250 ms of the eighth. A finished sample reports its full length as position, not
    // 0.
    const LoopCase cases[] = {
        {1, 1.0f, 1500, SNDLIB_STATUS_DONE, 1000, 1000},
        {2, 1.0f, 1500, SNDLIB_STATUS_PLAYING, 500, -1},
        {2, 2.0f, 1200, SNDLIB_STATUS_DONE, 1000, 1000},
        {3, 0.5f, 1000, SNDLIB_STATUS_PLAYING, 500, -1},
        {0, 1.0f, 7250, SNDLIB_STATUS_PLAYING, 250, -1},
    };
    for (const LoopCase& c : cases)
    {
        // Empties the play log, so that the first entry below is the start of this row's sample
        // and a row still playing has a log of exactly one entry.
        SndlibStandIn::Restore();
        HSAMPLE sample = Sample(1000);
        SNDLIB_set_sample_loop_count(sample, c.loops);
        SNDLIB_set_sample_playback_rate_factor(sample, c.rate);
        SNDLIB_start_sample(sample);
        // The clock is not set back between rows, so finish times are measured from the start
        // entry.
        const std::int64_t startedAt = SndlibStandIn::GetPlayLog().front().timeMs;
        m_clock.AdvanceMilliseconds(c.advanceMs);
        EXPECT_EQ(SNDLIB_sample_status(sample), c.status) << c.loops << " loops at rate " << c.rate;
        EXPECT_EQ(Position(sample), c.positionMs) << c.loops << " loops at rate " << c.rate;
        const std::vector<SndlibStandIn::PlayEvent> log = SndlibStandIn::GetPlayLog();
        if (c.finishMs >= 0)
            EXPECT_EQ(log.back().timeMs - startedAt, c.finishMs) << c.loops << " loops at rate " << c.rate;
        else
            EXPECT_EQ(log.size(), 1u);
        SNDLIB_release_sample_handle(sample);
        // The handle was released just above; taking it off the list keeps the destructor from
        // releasing it again.
        m_samples.pop_back();
    }
}

TEST_F(SndlibStandInTest, HandleStatusFromFreeToDone)
{
    HSAMPLE unbound = SNDLIB_allocate_sample_handle(m_driver);
    m_samples.push_back(unbound);
    EXPECT_EQ(SNDLIB_sample_status(unbound), SNDLIB_STATUS_FREE);
    // Nothing to play: started and finished at once.
    SNDLIB_start_sample(unbound);
    EXPECT_EQ(SNDLIB_sample_status(unbound), SNDLIB_STATUS_DONE);

    HSAMPLE sample = Sample(1000);
    // Binding a file moves the handle from free to done, before it has ever played. Code that
    // waits for "done" therefore can't tell a finished sample from one that has yet to start.
    EXPECT_EQ(SNDLIB_sample_status(sample), SNDLIB_STATUS_DONE);
    SNDLIB_set_sample_ms_position(sample, 5000);
    // A position beyond the end is clamped to the length, here from 5000 to 1000.
    EXPECT_EQ(Position(sample), 1000);
    SNDLIB_start_sample(sample);
    SNDLIB_set_sample_ms_position(sample, 250);
    EXPECT_EQ(SNDLIB_sample_status(sample), SNDLIB_STATUS_PLAYING);
    SNDLIB_end_sample(sample);
    EXPECT_EQ(SNDLIB_sample_status(sample), SNDLIB_STATUS_DONE);
    // Ending a sample early leaves the position where it was, and the log notes an End rather than
    // the Finish of a sound that ran out.
    EXPECT_EQ(Position(sample), 250);
    EXPECT_EQ(SndlibStandIn::GetPlayLog().back().kind, Kind::End);

    const std::size_t live = SndlibStandIn::GetLiveHandleCount();
    SNDLIB_release_sample_handle(sample);
    m_samples.pop_back();
    // Compared with the count before the release, as the unbound handle from above is still alive.
    EXPECT_EQ(SndlibStandIn::GetLiveHandleCount(), live - 1);
    EXPECT_EQ(SNDLIB_sample_status(nullptr), 0);
}

TEST_F(SndlibStandInTest, StreamReadsThroughTheCallbacksAheadOfItsPosition)
{
    // Two seconds of mono 22050 Hz: 88200 data bytes after the 44-byte header.
    g_files.files["music.wav"] = WavWriter::Silence({22050, 1}, 2000);
    HSTREAM stream = SNDLIB_open_stream(m_driver, "music.wav", 0);
    ASSERT_NE(stream, nullptr);
    EXPECT_THAT(SndlibStandIn::GetOpenedFiles(), ElementsAre("music.wav"));
    // The buffer came from the memory callback, on the library's own thread.
    ASSERT_EQ(g_files.allocatingThreads.size(), 1u);
    EXPECT_NE(g_files.allocatingThreads[0], std::this_thread::get_id());
    EXPECT_EQ(SndlibStandIn::GetStatistics().workerThreadAllocations, 1);

    std::int32_t total = 0;
    // The length is known as soon as the stream is open, before it is started.
    SNDLIB_stream_ms_position(stream, &total, nullptr);
    EXPECT_EQ(total, 2000);
    SNDLIB_start_stream(stream);
    m_clock.AdvanceMilliseconds(1000);
    EXPECT_EQ(SNDLIB_stream_status(stream), SNDLIB_STATUS_PLAYING);

    // One run from the start, in blocks, up to the read-ahead distance past the position (byte 44100).
    std::vector<SndlibStandIn::FileRead> reads = SndlibStandIn::GetReads();
    ASSERT_FALSE(reads.empty());
    std::uint32_t next = 0;
    for (const SndlibStandIn::FileRead& read : reads)
    {
        // Each read must begin where the last one stopped, so the stream neither skips nor repeats
        // bytes. The first begins at 0 and takes the header along.
        EXPECT_EQ(read.offset, next);
        next = read.offset + read.bytes;
    }
    // After 1000 ms the position is 44100 bytes into the data. With 44 bytes of header and 16384
    // of read-ahead, reading stops at byte 60528, well before the end of the file at 88244.
    EXPECT_EQ(next, 44u + 22050u * 2u + 16384u);

    // A new position starts a new run there.
    SNDLIB_set_stream_ms_position(stream, 100);
    reads = SndlibStandIn::GetReads();
    const auto restart = std::find_if(reads.begin(), reads.end(), [](const SndlibStandIn::FileRead& read) {
        return read.offset == 44u + 4410u;
    });
    EXPECT_NE(restart, reads.end());

    SNDLIB_close_stream(stream);
    EXPECT_EQ(g_files.closed.size(), 1u);
}

TEST_F(SndlibStandInTest, StreamOfNoKnownLengthPlaysOn)
{
    g_files.files["music.cwav"] = std::string(5000, 'c');
    HSTREAM stream = SNDLIB_open_stream(m_driver, "music.cwav", 0);
    ASSERT_NE(stream, nullptr);
    SNDLIB_start_stream(stream);
    m_clock.AdvanceMilliseconds(60000);
    // Both start at -1, so the zeros checked below must have been written by the call.
    std::int32_t total = -1;
    std::int32_t current = -1;
    SNDLIB_stream_ms_position(stream, &total, &current);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(current, 0);
    // With no length there is nothing to end the stream: a minute later it still counts as
    // playing, and its position stays at 0. A caller has to stop or close it.
    EXPECT_EQ(SNDLIB_stream_status(stream), SNDLIB_STATUS_PLAYING);
    SNDLIB_close_stream(stream);
}

// A damaged WAVE file is refused with its name and what is wrong; a file of a format the library does
// not know (above) is not damaged.
TEST_F(SndlibStandInTest, ADamagedWaveFileIsRefusedWithTheReason)
{
    // Byte 30 falls inside the "fmt " chunk, whose 16 bytes run from 20 to 36, so that chunk
    // claims more than is left.
    g_files.files["cut.wav"] = WavWriter::Silence({22050, 1}, 100).substr(0, 30);
    EXPECT_EQ(SNDLIB_open_stream(m_driver, "cut.wav", 0), nullptr);
    EXPECT_STREQ(SNDLIB_last_error(), "'cut.wav' is a damaged WAVE file: a chunk claims more than the file holds (cut short?)");

    std::string flipped = WavWriter::Silence({22050, 1}, 100);
    flipped[0] = static_cast<char>(flipped[0] ^ 0xFF);
    // This handle is not put in m_samples, so the test releases it by hand below.
    HSAMPLE sample = SNDLIB_allocate_sample_handle(m_driver);
    EXPECT_EQ(SNDLIB_set_sample_file(sample, flipped.data(), 0, static_cast<std::uint32_t>(flipped.size()), "boom.wav"), 0);
    EXPECT_STREQ(SNDLIB_last_error(), "'boom.wav' is a damaged WAVE file: it has no RIFF/WAVE signature");
    const std::string whole = WavWriter::Silence({22050, 1}, 100);
    // A refused file doesn't spoil the handle: the same one takes an undamaged file afterwards.
    EXPECT_EQ(SNDLIB_set_sample_file(sample, whole.data(), 0, static_cast<std::uint32_t>(whole.size()), "boom.wav"), 1);
    SNDLIB_release_sample_handle(sample);
    EXPECT_EQ(SndlibStandIn::GetStatistics().streamsOpened, 0);

    // The same judgement without a sample, leaving the last error alone.
    const std::string cut = whole.substr(0, whole.size() / 2);
    EXPECT_STREQ(SNDLIB_sample_file_damage(cut.data(), static_cast<std::uint32_t>(cut.size()), "cut.wav"),
                 "a chunk claims more than the file holds (cut short?)");
    EXPECT_STREQ(SNDLIB_sample_file_damage(flipped.data(), static_cast<std::uint32_t>(flipped.size()), "boom.wav"),
                 "it has no RIFF/WAVE signature");
    // The name decides whether the bytes are judged as WAVE at all: the same flipped bytes count
    // as damage under "boom.wav" but not under "boom.cwav".
    EXPECT_EQ(SNDLIB_sample_file_damage(flipped.data(), static_cast<std::uint32_t>(flipped.size()), "boom.cwav"), nullptr);
    EXPECT_EQ(SNDLIB_sample_file_damage(whole.data(), static_cast<std::uint32_t>(whole.size()), "boom.wav"), nullptr);
    // Still the message of the refused load. Neither the successful load after it nor the checks
    // just made have replaced it.
    EXPECT_STREQ(SNDLIB_last_error(), "'boom.wav' is a damaged WAVE file: it has no RIFF/WAVE signature");
}

TEST_F(SndlibStandInTest, ScriptedFailures)
{
    // The fixture has already opened a driver, so the library is restarted before the failing open
    // is tried.
    SNDLIB_shutdown();
    SNDLIB_startup();
    SndlibStandIn::FailDriverOpen(true);
    EXPECT_EQ(SNDLIB_open_digital_driver(48000, 16, 2, 0), nullptr);
    EXPECT_STRNE(SNDLIB_last_error(), "");
    // The scripted failure is used up by one open, so the second attempt succeeds. The event
    // system below behaves the same way. The new driver replaces the fixture's in m_driver, which
    // the later calls use.
    m_driver = SNDLIB_open_digital_driver(48000, 16, 2, 0);
    ASSERT_NE(m_driver, nullptr);

    SndlibStandIn::FailEventSystem(true);
    EXPECT_EQ(SndlibStartupEventSystem(m_driver, 0, 0, 0), 0);
    EXPECT_NE(SndlibStartupEventSystem(m_driver, 0, 0, 0), 0);

    g_files.files["music.wav"] = WavWriter::Silence({22050, 1}, 100);
    SndlibStandIn::FailStreamOpens(1);
    EXPECT_EQ(SNDLIB_open_stream(m_driver, "music.wav", 0), nullptr);
    // The one scripted failure was spent on the line above; this open fails because OpenFile
    // doesn't know the name.
    EXPECT_EQ(SNDLIB_open_stream(m_driver, "missing.wav", 0), nullptr);
    EXPECT_THAT(SNDLIB_last_error(), ::testing::HasSubstr("missing.wav"));
    HSTREAM stream = SNDLIB_open_stream(m_driver, "music.wav", 0);
    EXPECT_NE(stream, nullptr);
    SNDLIB_close_stream(stream);
    // Failed opens are not counted: of three attempts, one succeeded.
    EXPECT_EQ(SndlibStandIn::GetStatistics().streamsOpened, 1);
}

TEST_F(SndlibStandInTest, WithRecordingOffTheStatisticsGoOnAndTheRecordingsKeepNothingUntilRestore)
{
    g_files.files["music.wav"] = WavWriter::Silence({22050, 1}, 2000);
    SndlibStandIn::SetRecording(false);
    HSAMPLE sample = Sample(1000);
    SNDLIB_start_sample(sample);
    HSTREAM stream = SNDLIB_open_stream(m_driver, "music.wav", 0);
    ASSERT_NE(stream, nullptr);
    SNDLIB_start_stream(stream);
    m_clock.AdvanceMilliseconds(500);

    EXPECT_TRUE(SndlibStandIn::GetPlayLog().empty());
    EXPECT_TRUE(SndlibStandIn::GetOpenedFiles().empty());
    EXPECT_TRUE(SndlibStandIn::GetReads().empty());
    // The sample and the stream each count as a started sound.
    EXPECT_EQ(SndlibStandIn::GetStatistics().soundsStarted, 2);
    EXPECT_EQ(SndlibStandIn::GetStatistics().streamsOpened, 1);

    // Turns recording on again but leaves existing handles usable. The sample, 500 ms into its
    // 1000, can still be stopped, and that stop is the sole entry: what happened while recording
    // was off is not filled in later.
    SndlibStandIn::Restore();
    SNDLIB_stop_sample(sample);
    EXPECT_THAT(Kinds(SndlibStandIn::GetPlayLog()), ElementsAre(Kind::Stop));
    SNDLIB_close_stream(stream);
}
