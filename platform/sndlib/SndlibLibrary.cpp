/*
 * Holds the process-wide state behind the sound library's calls, with the clock, logging and
 * memory helpers that the sample and stream code builds on. An entry point takes the state from
 * GetState, locks its recursive mutex and then works on it; the helpers that are handed a State
 * take no lock and rely on the caller holding it. Driver settings are only stored in driverState,
 * from which the queries read them back. The library must be started before a driver can open, and
 * a failed open or event-system start leaves its reason in lastError.
 */
#include "platform/sndlib/SndlibLibrary.h"

#include "platform/windows/Clock.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace SndlibLibrary
{
State& GetState()
{
    // Never destroyed: an engine that is not shut down calls the library from its exit handler.
    static State* const state = new State();
    return *state;
}

double NowMs()
{
    std::int64_t counter = 0;
    std::int64_t frequency = 1;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    // The ticks become a double before scaling, so fractions of a millisecond survive: 15005 ticks
    // at 10000000 a second give 1.5005 ms.
    return static_cast<double>(counter) * 1000.0 / static_cast<double>(frequency);
}

void Record(State& state, SndlibStandIn::EventKind kind, double timeMs, const SndlibVoice& voice)
{
    // A full log keeps its oldest events and drops the new one.
    if (!state.recording || state.playLog.size() >= SndlibStandIn::MAXIMUM_RECORDS)
        return;
    // Times are rounded to the nearest whole millisecond, so 499.6 is logged as 500. The voice's
    // values are copied, so later changes to it leave the entry alone.
    state.playLog.push_back({kind, std::llround(timeMs), voice.GetId(), voice.GetFile(), voice.volume, voice.pan,
                             voice.loopCount, voice.rate, voice.dryLevel, voice.wetLevel});
}

void Start(State& state, SndlibVoice& voice, double nowMs)
{
    voice.Start(nowMs);
    ++state.statistics.soundsStarted;
    Record(state, SndlibStandIn::EventKind::Start, nowMs, voice);
    // Advancing at the same instant comes after the Start entry, so a finish reported at once is
    // logged behind its start.
    Advance(state, voice, nowMs);
}

void Advance(State& state, SndlibVoice& voice, double nowMs)
{
    // The entry carries the finish time the voice reports, not nowMs, so it can be older than
    // entries already in the log.
    if (const std::optional<double> finished = voice.Advance(nowMs))
        Record(state, SndlibStandIn::EventKind::Finish, *finished, voice);
}

void* AllocateOnWorker(State& state, std::uint32_t bytes)
{
    void* block = nullptr;
    // The lambda may capture locals by reference because join ends the worker before this function
    // returns. The caller holds the library lock meanwhile, so an allocate callback that waits for
    // a library call would never return: the recursive mutex admits only the calling thread again.
    std::thread worker([&state, &block, bytes] {
        block = state.allocate != nullptr ? state.allocate(bytes) : std::malloc(bytes);
    });
    worker.join();
    if (state.allocate != nullptr)
        ++state.statistics.workerThreadAllocations;
    return block;
}

void Free(State& state, void* pointer)
{
    if (pointer == nullptr)
        return;
    // The choice follows the callback installed now, not the one in force at allocation, so the
    // memory callbacks must stay a matching pair while a stream holds a buffer.
    if (state.release != nullptr)
        state.release(pointer);
    else
        std::free(pointer);
}
} // namespace SndlibLibrary

using SndlibLibrary::GetState;
using SndlibLibrary::NowMs;
using SndlibLibrary::State;
using Guard = std::lock_guard<std::recursive_mutex>;

void SNDLIB_mem_use_malloc(SndlibAllocateCallback allocate)
{
    State& state = GetState();
    Guard guard(state.lock);
    state.allocate = allocate;
}

void SNDLIB_mem_use_free(SndlibFreeCallback release)
{
    State& state = GetState();
    Guard guard(state.lock);
    state.release = release;
}

void SNDLIB_set_file_callbacks(SndlibOpenCallback open, SndlibCloseCallback close, SndlibSeekCallback seek,
                               SndlibReadCallback read)
{
    State& state = GetState();
    Guard guard(state.lock);
    state.files = {open, close, seek, read};
}

void SNDLIB_set_preference(std::int32_t number, std::int32_t value)
{
    State& state = GetState();
    Guard guard(state.lock);
    state.driverState.preferenceNumber = number;
    state.driverState.preferenceValue = value;
}

void SNDLIB_startup()
{
    State& state = GetState();
    Guard guard(state.lock);
    state.driverState.started = true;
}

void SNDLIB_shutdown()
{
    State& state = GetState();
    Guard guard(state.lock);
    // Handles from SNDLIB_open_digital_driver end here. Sample and stream handles stay listed, and
    // the preference and the levels stay in driverState.
    state.driver.reset();
    state.driverState.started = false;
    state.driverState.open = false;
    state.driverState.eventSystem = false;
}

HDIGDRIVER SNDLIB_open_digital_driver(std::int32_t rate, std::int32_t bits, std::int32_t channelSpecification,
                                      std::int32_t flags)
{
    State& state = GetState();
    Guard guard(state.lock);
    if (!state.driverState.started || state.failDriverOpen)
    {
        // A scripted failure serves one open. It is used up even when the real reason is that the
        // library was not started, which is then the error reported.
        state.failDriverOpen = false;
        state.lastError = state.driverState.started ? "No digital output device" : "Library not started";
        return nullptr;
    }
    // Assigning the new driver frees the one before it, so an older handle must not be used after
    // a second open.
    state.driver = std::make_unique<SndlibDriver>(SndlibDriver{rate, bits, channelSpecification, flags});
    SndlibStandIn::DriverState& driver = state.driverState;
    // This has to be a copy: driver refers to the state itself, and the reset below would wipe the
    // three values that outlive an open.
    const SndlibStandIn::DriverState library = driver;
    // A new driver: full volume, no reverb, the dry signal whole.
    driver = SndlibStandIn::DriverState{};
    driver.started = library.started;
    driver.preferenceNumber = library.preferenceNumber;
    driver.preferenceValue = library.preferenceValue;
    driver.dryLevel = 1.0f;
    driver.open = true;
    driver.rate = rate;
    driver.bits = bits;
    driver.channelSpecification = channelSpecification;
    driver.flags = flags;
    driver.masterVolume = 1.0f;
    ++state.statistics.driversOpened;
    return state.driver.get();
}

const char* SndlibLibrary::DamageOf(const char* name, const WaveInfo& info)
{
    if (info.problem == nullptr)
        return nullptr;
    const std::string_view file = name != nullptr ? name : "";
    constexpr std::string_view waveExtension = ".wav";
    // The size test keeps the pointer from landing before the start of a short name. The
    // comparison ignores case, so "HIT.WAV" counts, and so does a bare ".wav".
    const bool namedWave = file.size() >= waveExtension.size() &&
                           strcasecmp(file.data() + file.size() - waveExtension.size(), waveExtension.data()) == 0;
    // A problem alone is not damage. A file "theme.mp3" without the signature gives null, while
    // the same bytes named "theme.wav" give the problem.
    return info.hasSignature || namedWave ? info.problem : nullptr;
}

bool SndlibLibrary::IsDamaged(State& state, const char* name, const WaveInfo& info)
{
    const char* damage = DamageOf(name, info);
    if (damage == nullptr)
        return false;
    state.lastError = "'" + std::string(name != nullptr ? name : "") + "' is a damaged WAVE file: " + damage;
    return true;
}

const char* SNDLIB_last_error()
{
    State& state = GetState();
    Guard guard(state.lock);
    // The pointer leads into the state's own string, so it holds only until a later call changes
    // the last error; copy the text to keep it.
    return state.lastError.c_str();
}

std::int32_t SndlibStartupEventSystem(HDIGDRIVER driver, std::int32_t, std::int32_t, std::int32_t)
{
    State& state = GetState();
    Guard guard(state.lock);
    if (driver == nullptr || state.failEventSystem)
    {
        // One failed start uses up the scripted failure, and the eventSystem flag keeps the value
        // it had.
        state.failEventSystem = false;
        state.lastError = "Event system could not start";
        return 0;
    }
    state.driverState.eventSystem = true;
    return 1;
}

void SndlibShutdownEventSystem()
{
    State& state = GetState();
    Guard guard(state.lock);
    state.driverState.eventSystem = false;
}

void SNDLIB_set_digital_master_volume_level(HDIGDRIVER driver, float volume)
{
    State& state = GetState();
    Guard guard(state.lock);
    // The handle is only tested for null; the volume goes to the one shared driver state and is
    // not clamped.
    if (driver != nullptr)
        state.driverState.masterVolume = volume;
}

void SNDLIB_set_digital_master_reverb(HDIGDRIVER driver, float decayTime, float preDelay, float damping)
{
    State& state = GetState();
    Guard guard(state.lock);
    if (driver == nullptr)
        return;
    state.driverState.reverbDecayTime = decayTime;
    state.driverState.reverbPreDelay = preDelay;
    state.driverState.reverbDamping = damping;
}

void SNDLIB_set_digital_master_reverb_levels(HDIGDRIVER driver, float dryLevel, float wetLevel)
{
    State& state = GetState();
    Guard guard(state.lock);
    if (driver == nullptr)
        return;
    state.driverState.dryLevel = dryLevel;
    state.driverState.wetLevel = wetLevel;
}
