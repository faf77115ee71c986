#include "audio/engine/SoundControl.h"

#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundData.h"
#include "audio/engine/SoundEngine.h"

#include <algorithm>

SoundControl::SoundControl(SoundData* data) : m_data(data)
{
    m_data->AddReference();
    SoundEngine::GetInstance()->AddPlayer(*m_data);
}

SoundControl::~SoundControl()
{
    SoundEngine::GetInstance()->RemovePlayer(*m_data);
    m_data->Release();
}

void SoundControl::Settle()
{
    if (m_state == PLAYING && !m_suspended && IsDoneImpl())
        m_state = STOPPED;
}

void SoundControl::Play()
{
    Settle();
    if (m_state != STOPPED)
    {
        Settle();
        if (m_state != STOPPED)
            EndImpl();
        m_state = STOPPED;
    }
    DropHold();
    StartImpl();
    m_state = PLAYING;
    // A suspended control waits, halted, for the unmuting.
    if (m_suspended)
        StopImpl();
}

void SoundControl::Stop()
{
    Settle();
    if (m_state != STOPPED)
        EndImpl();
    m_state = STOPPED;
    DropHold();
}

void SoundControl::Pause()
{
    if (m_state != PLAYING)
        return;
    Settle();
    if (m_state != PLAYING)
        return;
    if (!m_suspended)
        StopImpl();
    m_state = PAUSED;
}

void SoundControl::Resume()
{
    Settle();
    if (m_state != PAUSED)
        return;
    if (!m_suspended)
        ResumeImpl();
    m_state = PLAYING;
}

std::int32_t SoundControl::GetState()
{
    Settle();
    return m_state;
}

void SoundControl::Refresh()
{
    SetVolume(m_volume);
    // A control held by the engine pause is suspended like a muted one.
    const bool suspended = m_held || IsMutedAbove();
    if (suspended == m_suspended)
        return;
    m_suspended = suspended;
    if (m_state != PLAYING)
        return;
    if (suspended)
        StopImpl();
    else
        ResumeImpl();
}

// The hold halts the sound in the back end and leaves the state playing, as muting does: the owners read
// the state to tell whether their sound still runs (a fade ends on a control that no longer plays), and
// a control its owner paused itself before or during the pause must stay paused when the engine resumes.
void SoundControl::HoldForPause(bool paused)
{
    m_held = paused && GetState() == PLAYING;
    Refresh();
}

bool SoundControl::IsMutedAbove() const
{
    return SoundEngine::GetInstance()->IsMuted() || m_channel->IsMuted();
}

// Only for a stopped control, which the back end does not play: the suspension changes without a call.
void SoundControl::DropHold()
{
    m_held = false;
    m_suspended = IsMutedAbove();
}

void SoundControl::SetVolume(float volume)
{
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    SetVolumePanImpl(m_channel->GetVolume() * m_volume, m_pan);
}

void SoundControl::SetPan(float pan)
{
    m_pan = std::clamp(pan, 0.0f, 1.0f);
    SetVolumePanImpl(m_channel->GetVolume() * m_volume, m_pan);
}

void SoundControl::SetLoopCount(std::int32_t count)
{
    m_loopCount = count;
    SetLoopCountImpl(count);
}

void SoundControl::SetPlaybackRate(float factor)
{
    m_playbackRate = factor;
    SetPlaybackRateImpl(factor);
}

void SoundControl::SetReverbLevels(float dryLevel, float wetLevel)
{
    m_dryLevel = dryLevel;
    m_wetLevel = wetLevel;
    SetReverbLevelsImpl(dryLevel, wetLevel);
}

void SoundControl::GetReverbLevels(float& dryLevel, float& wetLevel) const
{
    dryLevel = m_dryLevel;
    wetLevel = m_wetLevel;
}

float SoundControl::GetPosition()
{
    return GetPositionImpl();
}

void SoundControl::SetPosition(float seconds)
{
    SetPositionImpl(seconds);
}

float SoundControl::GetLength()
{
    return GetLengthImpl();
}
