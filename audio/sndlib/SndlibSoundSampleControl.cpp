#include "audio/sndlib/SndlibSoundSampleControl.h"

#include "audio/engine/SoundSampleData.h"
#include "audio/sndlib/SndlibMilliseconds.h"
#include "foundation/diagnostics/Log.h"

SndlibSoundSampleControl::SndlibSoundSampleControl(SoundData* data, HDIGDRIVER driver)
    : SoundControl(data), m_handle(SNDLIB_allocate_sample_handle(driver))
{
    BindFile();
}

SndlibSoundSampleControl::~SndlibSoundSampleControl()
{
    SNDLIB_release_sample_handle(m_handle);
}

void SndlibSoundSampleControl::BindFile()
{
    const auto* data = dynamic_cast<const SoundSampleData*>(GetData());
    if (m_bound || data == nullptr || !data->IsLoaded() || data->GetBuffer() == nullptr)
        return;
    const std::int32_t playable =
        SNDLIB_set_sample_file(m_handle, data->GetBuffer(), 0, data->GetSize(), data->GetName().GetCString());
    // A sound the library refuses is a problem with the game's data, and such problems reach standard
    // error even with logging off.
    if (m_handle != nullptr && playable == 0 && data->IsFirstReportOfDamage())
        LogDataProblem("Sound '%s' cannot be played: %s", data->GetName().GetCString(), SNDLIB_last_error());
    m_bound = true;
}

void SndlibSoundSampleControl::StartImpl()
{
    // The sound file is read on the loader thread, so a control may be made before its data is there;
    // bound only when made, such a control would stay silent for ever.
    BindFile();
    SNDLIB_start_sample(m_handle);
}

void SndlibSoundSampleControl::EndImpl()
{
    SNDLIB_end_sample(m_handle);
}

void SndlibSoundSampleControl::StopImpl()
{
    SNDLIB_stop_sample(m_handle);
}

void SndlibSoundSampleControl::ResumeImpl()
{
    SNDLIB_resume_sample(m_handle);
}

void SndlibSoundSampleControl::SetVolumePanImpl(float volume, float pan)
{
    SNDLIB_set_sample_volume_pan(m_handle, volume, pan);
}

void SndlibSoundSampleControl::SetLoopCountImpl(std::int32_t count)
{
    SNDLIB_set_sample_loop_count(m_handle, count);
}

bool SndlibSoundSampleControl::IsDoneImpl()
{
    const std::int32_t status = SNDLIB_sample_status(m_handle);
    return status == SNDLIB_STATUS_DONE || status == SNDLIB_STATUS_FREE;
}

float SndlibSoundSampleControl::GetPositionImpl()
{
    std::int32_t current = 0;
    SNDLIB_sample_ms_position(m_handle, nullptr, &current);
    return SndlibMilliseconds::ToSeconds(current);
}

void SndlibSoundSampleControl::SetPositionImpl(float seconds)
{
    SNDLIB_set_sample_ms_position(m_handle, SndlibMilliseconds::FromSeconds(seconds));
}

float SndlibSoundSampleControl::GetLengthImpl()
{
    std::int32_t total = 0;
    SNDLIB_sample_ms_position(m_handle, &total, nullptr);
    return SndlibMilliseconds::ToSeconds(total);
}

void SndlibSoundSampleControl::SetPlaybackRateImpl(float factor)
{
    SNDLIB_set_sample_playback_rate_factor(m_handle, factor);
}

void SndlibSoundSampleControl::SetReverbLevelsImpl(float dryLevel, float wetLevel)
{
    SNDLIB_set_sample_reverb_levels(m_handle, dryLevel, wetLevel);
}
