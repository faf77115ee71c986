#pragma once

#include "platform/sndlib/SndlibStandIn.h"
#include "platform/sndlib/SndlibVoice.h"
#include "platform/sndlib/WaveHeader.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The inside of the stand-in sound library, shared by its source files: the handles and the one lock
// under which every library call runs. Callbacks into the engine are made with the lock held, as the
// engine never calls the library while it holds a lock of its own that a callback takes.

struct SndlibSample
{
    explicit SndlibSample(std::uint32_t id, bool isStream) : voice(id, isStream) {}
    SndlibVoice voice;
};

struct SndlibStream
{
    explicit SndlibStream(std::uint32_t id) : sample(id, true) {}
    SndlibSample sample;
    std::string name;
    void* file = nullptr;
    std::uint32_t fileSize = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t dataEnd = 0;
    std::uint32_t bytesPerSecond = 0;
    // Where the current run of reads started, and where the next read starts.
    std::uint32_t windowStart = 0;
    std::uint32_t readPosition = 0;
    // The block the reads land in, from the memory callbacks.
    void* buffer = nullptr;
};

struct SndlibDriver
{
    std::int32_t rate;
    std::int32_t bits;
    std::int32_t channelSpecification;
    std::int32_t flags;
};

namespace SndlibLibrary
{
// Bytes of one read, and how far ahead of the position a playing stream has read.
constexpr std::uint32_t BLOCK_BYTES = 4096;
constexpr std::uint32_t READ_AHEAD_BYTES = 16384;
// What the library keeps of the bytes it read: a position further back than this is read again.
constexpr std::uint32_t BUFFERED_BYTES = 2 * READ_AHEAD_BYTES;

struct State
{
    std::recursive_mutex lock;
    SndlibAllocateCallback allocate = nullptr;
    SndlibFreeCallback release = nullptr;
    SndlibStandIn::FileCallbacks files{};
    std::unique_ptr<SndlibDriver> driver;
    SndlibStandIn::DriverState driverState{};
    std::string lastError;
    std::uint32_t nextVoiceId = 1;
    std::vector<SndlibSample*> samples;
    std::vector<SndlibStream*> streams;

    std::vector<SndlibStandIn::PlayEvent> playLog;
    std::vector<std::string> openedFiles;
    std::vector<SndlibStandIn::FileRead> reads;
    // Off: the play log, the opened files and the reads keep nothing more (SndlibStandIn::SetRecording).
    bool recording = true;
    SndlibStandIn::Statistics statistics{};
    bool failDriverOpen = false;
    bool failEventSystem = false;
    std::int32_t failStreamOpens = 0;
};

State& GetState();
// The platform clock in milliseconds.
double NowMs();
// Brings a voice up to now and logs its finish.
void Advance(State& state, SndlibVoice& voice, double nowMs);
void Record(State& state, SndlibStandIn::EventKind kind, double timeMs, const SndlibVoice& voice);
// Starts a voice from the beginning, counts and records it.
void Start(State& state, SndlibVoice& voice, double nowMs);
// Allocates through the memory callbacks on a worker thread of the library's own.
void* AllocateOnWorker(State& state, std::uint32_t bytes);
void Free(State& state, void* pointer);
// Streams: brings the stream up to now and reads ahead of its position.
void UpdateStream(State& state, SndlibStream& stream, double nowMs);
// The rule a file breaks when its header shows it damaged, not merely of a format the library does not
// read: a WAVE file that breaks the format's rules, or a file named ".wav" that is no WAVE file at all.
// Null for a file that is not damaged.
const char* DamageOf(const char* name, const WaveInfo& info);
// Whether DamageOf finds the file damaged; the last error then names the file and the rule.
bool IsDamaged(State& state, const char* name, const WaveInfo& info);
} // namespace SndlibLibrary
