/*
 * Implements the calls on sample handles, which play a sound from a memory image. Nearly all of
 * them go through WithVoice, which skips a null handle, takes the lock, reads the clock once and
 * advances the voice before the operation runs. Changes of playback that take effect are logged,
 * while settings such as volume or rate are only stored in the voice and show up in its next log
 * entry. A handle belongs to the caller from allocation to release, and the library's list only
 * refers to it.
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
// Runs an operation on a sample's voice, brought up to now, under the library's lock.
template <typename Operation>
void WithVoice(HSAMPLE sample, Operation operation)
{
    if (sample == nullptr)
        return;
    State& state = GetState();
    Guard guard(state.lock);
    const double now = NowMs();
    // Advancing first logs a finish that is already due with the voice's old settings, and lets
    // the operation see the status as of now.
    SndlibLibrary::Advance(state, sample->voice, now);
    operation(state, sample->voice, now);
}
} // namespace

HSAMPLE SNDLIB_allocate_sample_handle(HDIGDRIVER driver)
{
    if (driver == nullptr)
        return nullptr;
    State& state = GetState();
    Guard guard(state.lock);
    // Samples and streams draw their ids from this one counter, so an id is not shared between the
    // two kinds.
    auto* sample = new SndlibSample(state.nextVoiceId++, false);
    state.samples.push_back(sample);
    return sample;
}

void SNDLIB_release_sample_handle(HSAMPLE sample)
{
    if (sample == nullptr)
        return;
    State& state = GetState();
    Guard guard(state.lock);
    // The handle leaves the list before it is deleted, as the queries walk that list. Only handles
    // from SNDLIB_allocate_sample_handle belong here: a stream's sample is a member of the stream
    // and goes with it.
    state.samples.erase(std::remove(state.samples.begin(), state.samples.end(), sample), state.samples.end());
    delete sample;
}

std::int32_t SNDLIB_set_sample_file(HSAMPLE sample, const void* image, std::int32_t, std::uint32_t imageBytes,
                                    const char* name)
{
    std::int32_t playable = 0;
    WithVoice(sample, [image, imageBytes, name, &playable](State& state, SndlibVoice& voice, double) {
        // The whole file is in memory, so the bytes at hand and the file size are the same number;
        // a stream passes only its first block.
        const WaveInfo info = ReadWaveHeader(static_cast<const std::uint8_t*>(image), imageBytes, imageBytes);
        // The voice is bound before the damage check, so it carries the new name and length even
        // when 0 is returned.
        voice.Bind(name != nullptr ? name : "", info.lengthMs, image != nullptr);
        // A format that cannot be read but is not damaged still returns 1.
        playable = SndlibLibrary::IsDamaged(state, name, info) ? 0 : 1;
    });
    return playable;
}

const char* SNDLIB_sample_file_damage(const void* image, std::uint32_t imageBytes, const char* name)
{
    // Needs no handle and no lock, and leaves the last error as it was.
    return SndlibLibrary::DamageOf(name, ReadWaveHeader(static_cast<const std::uint8_t*>(image), imageBytes, imageBytes));
}

void SNDLIB_start_sample(HSAMPLE sample)
{
    WithVoice(sample, [](State& state, SndlibVoice& voice, double now) { SndlibLibrary::Start(state, voice, now); });
}

void SNDLIB_end_sample(HSAMPLE sample)
{
    WithVoice(sample, [](State& state, SndlibVoice& voice, double now) {
        // A voice that is neither playing nor halted has nothing to end, so a second call adds no
        // End entry.
        if (voice.GetStatus() != SNDLIB_STATUS_PLAYING && voice.GetStatus() != SNDLIB_STATUS_STOPPED)
            return;
        voice.End(now);
        SndlibLibrary::Record(state, EventKind::End, now, voice);
    });
}

void SNDLIB_stop_sample(HSAMPLE sample)
{
    WithVoice(sample, [](State& state, SndlibVoice& voice, double now) {
        // Only a playing voice can be halted, so repeated stops log one event.
        if (voice.GetStatus() != SNDLIB_STATUS_PLAYING)
            return;
        voice.Stop(now);
        SndlibLibrary::Record(state, EventKind::Stop, now, voice);
    });
}

void SNDLIB_resume_sample(HSAMPLE sample)
{
    WithVoice(sample, [](State& state, SndlibVoice& voice, double now) {
        if (voice.GetStatus() != SNDLIB_STATUS_STOPPED)
            return;
        voice.Resume(now);
        SndlibLibrary::Record(state, EventKind::Resume, now, voice);
    });
}

void SNDLIB_set_sample_volume_pan(HSAMPLE sample, float volume, float pan)
{
    WithVoice(sample, [volume, pan](State&, SndlibVoice& voice, double) {
        voice.volume = volume;
        voice.pan = pan;
    });
}

void SNDLIB_set_sample_loop_count(HSAMPLE sample, std::int32_t count)
{
    WithVoice(sample, [count](State&, SndlibVoice& voice, double) { voice.loopCount = count; });
}

std::int32_t SNDLIB_sample_status(HSAMPLE sample)
{
    // A null handle never reaches the lambda, so 0 is what it returns.
    std::int32_t status = 0;
    WithVoice(sample, [&status](State&, SndlibVoice& voice, double) { status = voice.GetStatus(); });
    return status;
}

void SNDLIB_sample_ms_position(HSAMPLE sample, std::int32_t* totalMilliseconds, std::int32_t* currentMilliseconds)
{
    // Either pointer may be null when the caller wants one value. With a null handle both targets
    // keep what they held.
    WithVoice(sample, [totalMilliseconds, currentMilliseconds](State&, SndlibVoice& voice, double) {
        if (totalMilliseconds != nullptr)
            *totalMilliseconds = static_cast<std::int32_t>(voice.GetLengthMs());
        if (currentMilliseconds != nullptr)
            *currentMilliseconds = static_cast<std::int32_t>(voice.GetPositionMs());
    });
}

void SNDLIB_set_sample_ms_position(HSAMPLE sample, std::int32_t milliseconds)
{
    WithVoice(sample, [milliseconds](State&, SndlibVoice& voice, double now) {
        // Clamping comes before the cast: -1 would otherwise turn into 4294967295 ms.
        voice.SetPosition(now, static_cast<std::uint32_t>(std::max(milliseconds, 0)));
    });
}

void SNDLIB_set_sample_playback_rate_factor(HSAMPLE sample, float factor)
{
    // WithVoice has already advanced the voice to now, so the new factor is set only after the
    // time gone by is dealt with.
    WithVoice(sample, [factor](State&, SndlibVoice& voice, double) { voice.rate = factor; });
}

void SNDLIB_set_sample_reverb_levels(HSAMPLE sample, float dryLevel, float wetLevel)
{
    WithVoice(sample, [dryLevel, wetLevel](State&, SndlibVoice& voice, double) {
        voice.dryLevel = dryLevel;
        voice.wetLevel = wetLevel;
    });
}
