/*
 * Plays a stream through a library handle that the constructor opens on the data's path and the
 * destructor closes. A failed open leaves the handle null for the control's whole life, so the
 * methods test it first: commands then do nothing and queries give fixed answers. Volume, playback
 * rate and reverb are set on the sample handle beneath the stream, while pausing, looping and
 * position go to the stream handle itself.
 */
#include "audio/sndlib/SndlibSoundStreamControl.h"

#include "audio/engine/SoundStreamData.h"
#include "audio/sndlib/SndlibMilliseconds.h"
#include "foundation/diagnostics/Log.h"

namespace
{
// What a stream that did not open reports as its position and length.
constexpr float kSilentSeconds = 1.0f;
// Halting and continuing a stream.
constexpr std::int32_t kPause = 1;
constexpr std::int32_t kContinue = 0;

// The cast gives null both for null data and for data of another type, and either way the path is
// empty.
String PathOf(const SoundData* data)
{
    const auto* stream = dynamic_cast<const SoundStreamData*>(data);
    return stream != nullptr ? stream->GetPath() : String();
}
} // namespace

SndlibSoundStreamControl::SndlibSoundStreamControl(SoundData* data, HDIGDRIVER driver)
    : SoundControl(data), m_handle(nullptr)
{
    const String path = PathOf(data);
    m_handle = SNDLIB_open_stream(driver, path.GetCString(), 0);
    // A stream that does not open is a problem with the game's data (its file is missing or damaged),
    // and such problems reach standard error even with logging off.
    if (m_handle == nullptr)
        LogDataProblem("Failed to open stream '%s': %s", path.GetCString(), SNDLIB_last_error());
}

SndlibSoundStreamControl::~SndlibSoundStreamControl()
{
    if (m_handle != nullptr)
        SNDLIB_close_stream(m_handle);
}

void SndlibSoundStreamControl::StartImpl()
{
    if (m_handle == nullptr)
        return;
    SNDLIB_start_stream(m_handle);
}

void SndlibSoundStreamControl::EndImpl()
{
    if (m_handle == nullptr)
        return;
    // Ending only pauses, as stopping does; the stream stays open until the destructor closes it.
    SNDLIB_pause_stream(m_handle, kPause);
}

void SndlibSoundStreamControl::StopImpl()
{
    if (m_handle == nullptr)
        return;
    SNDLIB_pause_stream(m_handle, kPause);
}

void SndlibSoundStreamControl::ResumeImpl()
{
    if (m_handle == nullptr)
        return;
    // Lifts the pause set by StopImpl or EndImpl, where StartImpl makes the library's start call
    // instead.
    SNDLIB_pause_stream(m_handle, kContinue);
}

void SndlibSoundStreamControl::SetVolumePanImpl(float volume, float pan)
{
    if (m_handle == nullptr)
        return;
    SNDLIB_set_sample_volume_pan(SNDLIB_stream_sample_handle(m_handle), volume, pan);
}

void SndlibSoundStreamControl::SetLoopCountImpl(std::int32_t count)
{
    if (m_handle == nullptr)
        return;
    SNDLIB_set_stream_loop_count(m_handle, count);
}

bool SndlibSoundStreamControl::IsDoneImpl()
{
    // Done at once, so that nothing waits for the end of a sound that cannot play.
    if (m_handle == nullptr)
        return true;
    std::int32_t total = 0;
    SNDLIB_stream_ms_position(m_handle, &total, nullptr);
    // A total of 0 means the length is not known yet, and without that test a stream still being
    // prepared could pass for finished. Once the length is known, any status other than playing
    // counts as done, whereas the sample control accepts only done or free.
    return total > 0 && SNDLIB_stream_status(m_handle) != SNDLIB_STATUS_PLAYING;
}

float SndlibSoundStreamControl::GetPositionImpl()
{
    // One second lies above the 0.01 that MusicManager asks of a stopped control, so a music track
    // that did not open counts there as ended.
    if (m_handle == nullptr)
        return kSilentSeconds;
    std::int32_t current = 0;
    SNDLIB_stream_ms_position(m_handle, nullptr, &current);
    return SndlibMilliseconds::ToSeconds(current);
}

void SndlibSoundStreamControl::SetPositionImpl(float seconds)
{
    if (m_handle == nullptr)
        return;
    SNDLIB_set_stream_ms_position(m_handle, SndlibMilliseconds::FromSeconds(seconds));
}

float SndlibSoundStreamControl::GetLengthImpl()
{
    if (m_handle == nullptr)
        return kSilentSeconds;
    std::int32_t total = 0;
    SNDLIB_stream_ms_position(m_handle, &total, nullptr);
    return SndlibMilliseconds::ToSeconds(total);
}

void SndlibSoundStreamControl::SetPlaybackRateImpl(float factor)
{
    if (m_handle == nullptr)
        return;
    SNDLIB_set_sample_playback_rate_factor(SNDLIB_stream_sample_handle(m_handle), factor);
}

void SndlibSoundStreamControl::SetReverbLevelsImpl(float dryLevel, float wetLevel)
{
    if (m_handle == nullptr)
        return;
    SNDLIB_set_sample_reverb_levels(SNDLIB_stream_sample_handle(m_handle), dryLevel, wetLevel);
}
