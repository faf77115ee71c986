/*
 * Implements streams, which play from a file read block by block through the engine's callbacks.
 * Opening a stream measures the file, reads its header and binds the voice; afterwards ReadAhead
 * compares the voice's position with the bytes read so far and fetches what is missing. WithStream
 * brings the stream up to now, runs the operation and reads ahead again, while UpdateStream does
 * the catching up for queries as well. The blocks overwrite each other in one buffer, so what the
 * library models is the pattern of reads, with windowStart and readPosition as its record.
 */
#include "platform/sndlib/SndlibLibrary.h"
#include "platform/sndlib/WaveHeader.h"

#include <algorithm>

using SndlibLibrary::GetState;
using SndlibLibrary::NowMs;
using SndlibLibrary::State;
using SndlibStandIn::EventKind;
using Guard = std::lock_guard<std::recursive_mutex>;

namespace
{
constexpr std::uint64_t kMillisecondsPerSecond = 1000;

// Reads one block at the stream's read position through the read callback; 0 at the end or on failure.
std::uint32_t ReadBlock(State& state, SndlibStream& stream, std::uint32_t bytes)
{
    if (stream.buffer == nullptr)
        return 0;
    // The buffer holds BLOCK_BYTES, so a larger request is cut to that size and the caller has to
    // loop for the rest.
    const std::uint32_t delivered = state.files.read(stream.file, stream.buffer, std::min(bytes, SndlibLibrary::BLOCK_BYTES));
    // The entry needs the offset where the read began, so it is made before readPosition moves on.
    if (delivered > 0 && state.recording && state.reads.size() < SndlibStandIn::MAXIMUM_RECORDS)
        state.reads.push_back({stream.name, stream.readPosition, delivered});
    stream.readPosition += delivered;
    return delivered;
}

void SeekTo(State& state, SndlibStream& stream, std::uint32_t position)
{
    const std::int32_t reached = state.files.seek(stream.file, static_cast<std::int32_t>(position), SNDLIB_SEEK_BEGIN);
    // Both marks move together, as a seek begins a new run with nothing read yet. A negative
    // result from the callback counts as position 0.
    stream.windowStart = stream.readPosition = static_cast<std::uint32_t>(std::max(reached, 0));
}

// Measures the file, reads its first block and takes the sound's layout from the header there; false
// (with the last error set) when the header shows a damaged file.
bool ReadHeader(State& state, SndlibStream& stream)
{
    // Seeking to the end yields the size. The file must then go back to 0, or the header read
    // would start at the end.
    const std::int32_t size = state.files.seek(stream.file, 0, SNDLIB_SEEK_END);
    stream.fileSize = static_cast<std::uint32_t>(std::max(size, 0));
    SeekTo(state, stream, 0);
    // A file shorter than a block asks for just its own size, 1000 bytes for a file of 1000.
    const std::uint32_t first = ReadBlock(state, stream, std::min(stream.fileSize, SndlibLibrary::BLOCK_BYTES));
    const WaveInfo info = ReadWaveHeader(static_cast<const std::uint8_t*>(stream.buffer), first, stream.fileSize);
    stream.dataOffset = info.dataOffset;
    stream.dataEnd = info.dataOffset + info.dataSize;
    // Zero switches reading ahead off for a file whose header gives no usable layout, as ReadAhead
    // returns at once on it.
    stream.bytesPerSecond = info.valid ? info.bytesPerSecond : 0;
    stream.sample.voice.Bind(stream.name, info.lengthMs, true);
    return !SndlibLibrary::IsDamaged(state, stream.name.c_str(), info);
}

// The byte of the file the position has reached.
std::uint32_t PlaybackByte(const SndlibStream& stream)
{
    // The product needs 64 bits: 60000 ms at 176400 bytes a second is 10584000000 before the
    // division. At 500 ms the offset is 88200, which with data starting at byte 44 gives byte
    // 88244.
    const std::uint64_t offset = static_cast<std::uint64_t>(stream.sample.voice.GetPositionMs()) *
                                 stream.bytesPerSecond / kMillisecondsPerSecond;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(stream.dataOffset + offset, stream.dataEnd));
}

void ReadAhead(State& state, SndlibStream& stream)
{
    if (stream.bytesPerSecond == 0)
        return;
    const std::uint32_t playback = PlaybackByte(stream);
    // A position behind what is still buffered (a new start, a loop) starts a new run of reads there.
    const std::uint32_t recycled = stream.readPosition > SndlibLibrary::BUFFERED_BYTES
                                       ? stream.readPosition - SndlibLibrary::BUFFERED_BYTES
                                       : 0;
    // With readPosition at 40000, bytes before 7232 count as gone and a position there seeks back.
    // With a run that began at 0 and has read no more than 32768 bytes, a loop to the start reads
    // nothing again. A position past readPosition does not seek; the loop below reads through the
    // gap.
    if (playback < std::max(stream.windowStart, recycled))
        SeekTo(state, stream, playback);
    const std::uint32_t target = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(playback) + SndlibLibrary::READ_AHEAD_BYTES, stream.dataEnd));
    // With playback at byte 44 and the header's 4096 bytes read, the target is 16428, or the end
    // of the data if that comes first: three full blocks and one of 44 bytes. A read that delivers
    // nothing ends the loop, so a failing callback cannot hold it.
    while (stream.readPosition < target && ReadBlock(state, stream, target - stream.readPosition) > 0)
    {
    }
}

// Runs an operation on a stream brought up to now, under the library's lock, and reads ahead after it.
template <typename Operation>
void WithStream(HSTREAM stream, Operation operation)
{
    if (stream == nullptr)
        return;
    State& state = GetState();
    Guard guard(state.lock);
    const double now = NowMs();
    SndlibLibrary::UpdateStream(state, *stream, now);
    operation(state, *stream, now);
    // Unlike UpdateStream, this does not ask for a playing status, so even a status query on a
    // stream not yet started fetches its first blocks.
    ReadAhead(state, *stream);
}

bool RefuseOpen(State& state, HDIGDRIVER driver, const char* name)
{
    // The order matters: a call without a driver is refused before the scripted count is touched,
    // so it uses up none of those failures.
    if (driver == nullptr)
        state.lastError = "No digital driver";
    else if (state.failStreamOpens > 0)
    {
        --state.failStreamOpens;
        state.lastError = "Stream could not be opened";
    }
    else if (state.files.open == nullptr || name == nullptr)
        state.lastError = "No file callbacks";
    else
        return false;
    return true;
}

// Closes the stream's file and frees the stream with its buffer.
void DestroyStream(State& state, SndlibStream* stream)
{
    // The file handle is stored in the stream, so it is closed before the delete. The stream must
    // be out of the state's list, or not yet in it.
    state.files.close(stream->file);
    SndlibLibrary::Free(state, stream->buffer);
    delete stream;
}
} // namespace

void SndlibLibrary::UpdateStream(State& state, SndlibStream& stream, double nowMs)
{
    Advance(state, stream.sample.voice, nowMs);
    // The status is read after the advance, so a stream that has just finished reads no further.
    if (stream.sample.voice.GetStatus() == SNDLIB_STATUS_PLAYING)
        ReadAhead(state, stream);
}

HSTREAM SNDLIB_open_stream(HDIGDRIVER driver, const char* name, std::int32_t)
{
    State& state = GetState();
    Guard guard(state.lock);
    if (RefuseOpen(state, driver, name))
        return nullptr;
    void* file = nullptr;
    // The callback reports failure with 0; nothing has been allocated by then, so there is nothing
    // to undo.
    if (state.files.open(name, &file) == 0)
    {
        state.lastError = std::string("Unable to open file '") + name + "'";
        return nullptr;
    }
    auto* stream = new SndlibStream(state.nextVoiceId++);
    stream->name = name;
    stream->file = file;
    // The buffer must exist before ReadHeader, which reads the first block into it.
    stream->buffer = SndlibLibrary::AllocateOnWorker(state, SndlibLibrary::BLOCK_BYTES);
    // The name is listed before the header check, so a damaged file that did open appears here
    // too.
    if (state.recording && state.openedFiles.size() < SndlibStandIn::MAXIMUM_RECORDS)
        state.openedFiles.push_back(name);
    if (!ReadHeader(state, *stream))
    {
        DestroyStream(state, stream);
        return nullptr;
    }
    ++state.statistics.streamsOpened;
    // Only a stream that passed the header check is listed and counted, so the failure path above
    // can destroy it without touching the list.
    state.streams.push_back(stream);
    return stream;
}

void SNDLIB_close_stream(HSTREAM stream)
{
    if (stream == nullptr)
        return;
    State& state = GetState();
    Guard guard(state.lock);
    // Removing it first keeps later queries from walking to a freed stream. Its sample handle ends
    // with it, and no End event is logged.
    state.streams.erase(std::remove(state.streams.begin(), state.streams.end(), stream), state.streams.end());
    DestroyStream(state, stream);
}

void SNDLIB_start_stream(HSTREAM stream)
{
    WithStream(stream, [](State& state, SndlibStream& opened, double now) {
        // On a restart, the read-ahead after this lambda seeks back if the start of the data is no
        // longer buffered.
        SndlibLibrary::Start(state, opened.sample.voice, now);
    });
}

void SNDLIB_pause_stream(HSTREAM stream, std::int32_t onOff)
{
    WithStream(stream, [onOff](State& state, SndlibStream& opened, double now) {
        SndlibVoice& voice = opened.sample.voice;
        // Pausing a stream that is not playing, or resuming one that is not halted, changes and
        // logs nothing.
        if (onOff != 0 && voice.GetStatus() == SNDLIB_STATUS_PLAYING)
        {
            voice.Stop(now);
            SndlibLibrary::Record(state, EventKind::Stop, now, voice);
        }
        else if (onOff == 0 && voice.GetStatus() == SNDLIB_STATUS_STOPPED)
        {
            voice.Resume(now);
            SndlibLibrary::Record(state, EventKind::Resume, now, voice);
        }
    });
}

HSAMPLE SNDLIB_stream_sample_handle(HSTREAM stream)
{
    // The sample is part of the stream, so the handle lasts until the stream is closed. Sample
    // calls made through it change the same voice but do not read ahead.
    return stream != nullptr ? &stream->sample : nullptr;
}

void SNDLIB_set_stream_loop_count(HSTREAM stream, std::int32_t count)
{
    WithStream(stream, [count](State&, SndlibStream& opened, double) { opened.sample.voice.loopCount = count; });
}

void SNDLIB_stream_ms_position(HSTREAM stream, std::int32_t* totalMilliseconds, std::int32_t* currentMilliseconds)
{
    WithStream(stream, [totalMilliseconds, currentMilliseconds](State&, SndlibStream& opened, double) {
        const SndlibVoice& voice = opened.sample.voice;
        if (totalMilliseconds != nullptr)
            *totalMilliseconds = static_cast<std::int32_t>(voice.GetLengthMs());
        if (currentMilliseconds != nullptr)
            *currentMilliseconds = static_cast<std::int32_t>(voice.GetPositionMs());
    });
}

std::int32_t SNDLIB_stream_status(HSTREAM stream)
{
    std::int32_t status = 0;
    WithStream(stream, [&status](State&, SndlibStream& opened, double) { status = opened.sample.voice.GetStatus(); });
    return status;
}

void SNDLIB_set_stream_ms_position(HSTREAM stream, std::int32_t milliseconds)
{
    WithStream(stream, [milliseconds](State& state, SndlibStream& opened, double now) {
        // The voice must move first, since PlaybackByte works from its position. WithStream then
        // fills the new run from there.
        opened.sample.voice.SetPosition(now, static_cast<std::uint32_t>(std::max(milliseconds, 0)));
        // What was read ahead is dropped: reading starts again at the new position.
        if (opened.bytesPerSecond > 0)
            SeekTo(state, opened, PlaybackByte(opened));
    });
}
