#pragma once

#include "platform/sndlib/Sndlib.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the stand-in sound library (Sndlib.h) recorded, and the failures tests can ask of it.
// Process-wide, like the library. Queries first bring every playing handle up to the platform clock,
// so a test advances its manual clock and then reads what has happened by then.
//
//   SndlibStandIn::Restore();
//   clock.AdvanceMilliseconds(500);
//   EXPECT_EQ(SndlibStandIn::GetPlayLog().back().kind, SndlibStandIn::EventKind::Finish);
namespace SndlibStandIn
{
// Bounds of the recordings; what comes later is counted but not kept.
constexpr std::size_t MAXIMUM_RECORDS = 10000;

enum class EventKind
{
    Start,
    Stop,   // halted (stop_sample, pause_stream 1)
    Resume, // continued after a halt
    End,    // ended by the caller
    Finish, // played out to the end of its last loop
};

// One entry of the play log: the handle's values at the time of the event.
struct PlayEvent
{
    EventKind kind;
    std::int64_t timeMs;
    std::uint32_t voice;
    std::string file;
    float volume;
    float pan;
    std::int32_t loopCount;
    float rate;
    float dryLevel;
    float wetLevel;
};

// A live sample or stream handle as it stands now.
struct VoiceState
{
    std::uint32_t voice;
    bool stream;
    std::string file;
    std::int32_t status;
    std::uint32_t positionMs;
    std::uint32_t lengthMs;
    float volume;
    float pan;
    std::int32_t loopCount;
    float rate;
    float dryLevel;
    float wetLevel;
};

// One read through the read callback: where it started and the bytes delivered.
struct FileRead
{
    std::string file;
    std::uint32_t offset;
    std::uint32_t bytes;
};

struct DriverState
{
    bool started;
    bool open;
    bool eventSystem;
    std::int32_t rate;
    std::int32_t bits;
    std::int32_t channelSpecification;
    std::int32_t flags;
    float masterVolume;
    float reverbDecayTime;
    float reverbPreDelay;
    float reverbDamping;
    float dryLevel;
    float wetLevel;
    // The last SNDLIB_set_preference.
    std::int32_t preferenceNumber;
    std::int32_t preferenceValue;
};

struct Statistics
{
    std::int32_t driversOpened;
    std::int32_t soundsStarted;
    std::int32_t streamsOpened;
    // Memory callbacks made from the library's own worker thread.
    std::int32_t workerThreadAllocations;
};

struct FileCallbacks
{
    SndlibOpenCallback open;
    SndlibCloseCallback close;
    SndlibSeekCallback seek;
    SndlibReadCallback read;
};

// Clears the recordings, statistics, scripted failures and the last error, and records again. Live
// handles stay.
void Restore();
// Off: the recordings (play log, opened files, reads) keep nothing more, while the statistics go on; for
// a run that reads none of them, whose records would only fill them.
void SetRecording(bool recording);

std::vector<PlayEvent> GetPlayLog();
// The play log as GetPlayLog gives it, unless it holds that many events: then nothing (no copy), for a
// reader that looks every frame and takes only what came after the events it has seen.
std::optional<std::vector<PlayEvent>> GetPlayLogUnlessSized(std::size_t size);
std::vector<VoiceState> GetVoices();
// Names passed to the open callback that it opened, in order.
std::vector<std::string> GetOpenedFiles();
std::vector<FileRead> GetReads();
DriverState GetDriver();
Statistics GetStatistics();
// What the engine installed (nulls before).
FileCallbacks GetFileCallbacks();
// Sample and stream handles not yet released or closed.
std::size_t GetLiveHandleCount();

// Scripted failures: the next driver open, the next event-system start, the next count stream opens.
void FailDriverOpen(bool fail);
void FailEventSystem(bool fail);
void FailStreamOpens(std::int32_t count);
} // namespace SndlibStandIn
