/*
 * Gives tests a view of what the sound library did and lets them script its failures. Queries that
 * depend on time first run AdvanceAll, which logs due finishes and makes playing streams read, and
 * then return copies, so callers need no lock afterwards. The failure setters only leave flags or
 * a count in the shared state, and the open and start calls use these up.
 */
#include "platform/sndlib/SndlibStandIn.h"

#include "platform/sndlib/SndlibLibrary.h"

#include <algorithm>
#include <limits>

using SndlibLibrary::GetState;
using SndlibLibrary::State;
using Guard = std::lock_guard<std::recursive_mutex>;

namespace
{
// Brings every live handle up to the clock, so that what has happened by now is recorded.
void AdvanceAll(State& state)
{
    const double now = SndlibLibrary::NowMs();
    for (SndlibSample* sample : state.samples)
        SndlibLibrary::Advance(state, sample->voice, now);
    // Streams go through UpdateStream rather than Advance, because their reads must also catch up
    // with the clock.
    for (SndlibStream* stream : state.streams)
        SndlibLibrary::UpdateStream(state, *stream, now);
}

SndlibStandIn::VoiceState Describe(const SndlibVoice& voice)
{
    // The values are matched to VoiceState by position, so their order must follow the fields of
    // that struct.
    return {voice.GetId(),   voice.IsStream(), voice.GetFile(), voice.GetStatus(),
            voice.GetPositionMs(), voice.GetLengthMs(), voice.volume, voice.pan,
            voice.loopCount, voice.rate, voice.dryLevel, voice.wetLevel};
}
} // namespace

void SndlibStandIn::Restore()
{
    State& state = GetState();
    Guard guard(state.lock);
    // The recordings' memory goes too: a restored library holds no more than a new one.
    state.playLog = {};
    state.openedFiles = {};
    state.reads = {};
    // Driver state, callbacks and the voice counter are left alone, so ids keep rising across a
    // restore.
    state.statistics = {};
    state.failDriverOpen = false;
    state.failEventSystem = false;
    state.failStreamOpens = 0;
    state.lastError.clear();
    state.recording = true;
}

void SndlibStandIn::SetRecording(bool recording)
{
    State& state = GetState();
    Guard guard(state.lock);
    // What was recorded before stays readable; only new entries are affected.
    state.recording = recording;
}

std::vector<SndlibStandIn::PlayEvent> SndlibStandIn::GetPlayLog()
{
    // The log is capped at MAXIMUM_RECORDS, so it can never have this size and value() always
    // finds a log.
    return GetPlayLogUnlessSized(std::numeric_limits<std::size_t>::max()).value();
}

std::optional<std::vector<SndlibStandIn::PlayEvent>> SndlibStandIn::GetPlayLogUnlessSized(std::size_t size)
{
    State& state = GetState();
    Guard guard(state.lock);
    // Advancing must come before the size test, since it may add finishes: a reader that passes 5
    // gets the log if a sixth event has come due by now.
    AdvanceAll(state);
    if (state.playLog.size() == size)
        return std::nullopt;
    // Sorting works on a copy, so the state keeps its order of insertion. The sort is stable, so a
    // Start and a Stop in the same millisecond stay in the order they were made.
    std::vector<PlayEvent> log = state.playLog;
    // Finishes are found when a handle is next looked at; the log reads in order of time.
    std::stable_sort(log.begin(), log.end(), [](const PlayEvent& a, const PlayEvent& b) { return a.timeMs < b.timeMs; });
    return log;
}

std::vector<SndlibStandIn::VoiceState> SndlibStandIn::GetVoices()
{
    State& state = GetState();
    Guard guard(state.lock);
    AdvanceAll(state);
    std::vector<VoiceState> voices;
    for (const SndlibSample* sample : state.samples)
        voices.push_back(Describe(sample->voice));
    for (const SndlibStream* stream : state.streams)
        voices.push_back(Describe(stream->sample.voice));
    // Ids come from one counter, so this gives the order of creation across both kinds: sample 1,
    // stream 2, sample 3.
    std::sort(voices.begin(), voices.end(), [](const VoiceState& a, const VoiceState& b) { return a.voice < b.voice; });
    return voices;
}

std::vector<std::string> SndlibStandIn::GetOpenedFiles()
{
    State& state = GetState();
    Guard guard(state.lock);
    // No advance is needed, as names are added only when a stream is opened.
    return state.openedFiles;
}

std::vector<SndlibStandIn::FileRead> SndlibStandIn::GetReads()
{
    State& state = GetState();
    Guard guard(state.lock);
    // Reads are made as streams are brought up to date, so without this the list would lag behind
    // the clock.
    AdvanceAll(state);
    return state.reads;
}

SndlibStandIn::DriverState SndlibStandIn::GetDriver()
{
    State& state = GetState();
    Guard guard(state.lock);
    return state.driverState;
}

SndlibStandIn::Statistics SndlibStandIn::GetStatistics()
{
    State& state = GetState();
    Guard guard(state.lock);
    return state.statistics;
}

SndlibStandIn::FileCallbacks SndlibStandIn::GetFileCallbacks()
{
    State& state = GetState();
    Guard guard(state.lock);
    return state.files;
}

std::size_t SndlibStandIn::GetLiveHandleCount()
{
    State& state = GetState();
    Guard guard(state.lock);
    return state.samples.size() + state.streams.size();
}

void SndlibStandIn::FailDriverOpen(bool fail)
{
    State& state = GetState();
    Guard guard(state.lock);
    // Stays set until an open fails because of it; passing false withdraws it.
    state.failDriverOpen = fail;
}

void SndlibStandIn::FailEventSystem(bool fail)
{
    State& state = GetState();
    Guard guard(state.lock);
    state.failEventSystem = fail;
}

void SndlibStandIn::FailStreamOpens(std::int32_t count)
{
    State& state = GetState();
    Guard guard(state.lock);
    // Replaces what is left of an earlier count; zero or less lets opens through.
    state.failStreamOpens = count;
}
