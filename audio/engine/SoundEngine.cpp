#include "audio/engine/SoundEngine.h"

#include "audio/engine/NullSoundDriver.h"
#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundControl.h"
#include "audio/sndlib/SndlibSoundDriver.h"
#include "foundation/diagnostics/Log.h"

#include <algorithm>

SoundEngine::~SoundEngine()
{
    DeleteChannels();
    delete m_driver;
}

void SoundEngine::Initialize(std::int32_t driverKind, std::int32_t speakerKind)
{
    // A start without a shutdown since the last one lets go of what that one made, its channels (with
    // their controls) and its driver, rather than losing them: the engine then has channel 0 alone.
    DeleteChannels();
    delete m_driver;
    m_masterVolume = 1.0f;
    m_speakerKind = speakerKind;
    m_reverbDecayTime = m_reverbPreDelay = m_reverbDamping = 0.0f;
    m_muted = false;
    m_paused = false;
    m_wetLevel = 0.0f;
    m_dryLevel = 1.0f;
    m_driver = driverKind == DRIVER_SNDLIB ? SndlibSoundDriver::Open(speakerKind) : nullptr;
    // A Sndlib driver that cannot be opened gives way to the null driver, whose sounds end at once: one
    // kept with a null handle would report every sound as never ending (see SndlibSoundDriver::Open).
    if (m_driver == nullptr)
        m_driver = new NullSoundDriver();
    m_driver->SetMasterVolume(m_masterVolume);
    CreateChannel(0);
}

void SoundEngine::Shutdown()
{
    DeleteChannels();
    ReportUnreleasedData();
    delete m_driver;
    m_driver = nullptr;
}

void SoundEngine::ShutdownDriver()
{
    // Before Initialize and after Shutdown the engine holds no driver: there is nothing to shut down,
    // and a call through the null pointer would crash.
    if (m_driver != nullptr)
        m_driver->Shutdown();
}

void SoundEngine::DeleteChannels()
{
    while (m_channels != nullptr)
    {
        SoundChannel* channel = m_channels;
        m_channels = channel->m_next;
        delete channel;
    }
}

void SoundEngine::SetMasterVolume(float volume)
{
    m_masterVolume = std::clamp(volume, 0.0f, 1.0f);
    // Without a driver (before Initialize, after Shutdown) the volume is only stored: there is no
    // output to set, and a call through the null pointer would crash.
    if (m_driver != nullptr)
        m_driver->SetMasterVolume(m_masterVolume);
}

void SoundEngine::SetMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    for (SoundChannel* channel = m_channels; channel != nullptr; channel = channel->m_next)
        channel->RefreshControls();
}

void SoundEngine::SetPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    for (SoundChannel* channel = m_channels; channel != nullptr; channel = channel->m_next)
        channel->HoldControlsForPause(paused);
}

void SoundEngine::SetMasterReverb(float decayTime, float preDelay, float damping)
{
    m_reverbDecayTime = decayTime;
    m_reverbPreDelay = preDelay;
    m_reverbDamping = damping;
    // A studio stage's settings put the reverb back when the stage goes, which may be after Shutdown
    // took the driver: the values are then only stored, rather than sent through a null driver.
    if (m_driver != nullptr)
        m_driver->SetMasterReverb(decayTime, preDelay, damping);
}

void SoundEngine::GetMasterReverb(float& decayTime, float& preDelay, float& damping) const
{
    decayTime = m_reverbDecayTime;
    preDelay = m_reverbPreDelay;
    damping = m_reverbDamping;
}

void SoundEngine::SetReverbLevels(float dryLevel, float wetLevel)
{
    m_dryLevel = dryLevel;
    m_wetLevel = wetLevel;
    // As with the reverb: a stage's settings may set the levels after Shutdown took the driver; they are
    // then only stored, rather than sent through a null driver.
    if (m_driver != nullptr)
        m_driver->SetReverbLevels(dryLevel, wetLevel);
}

void SoundEngine::GetReverbLevels(float& dryLevel, float& wetLevel) const
{
    dryLevel = m_dryLevel;
    wetLevel = m_wetLevel;
}

SoundChannel* SoundEngine::CreateChannel(std::int32_t id)
{
    auto* channel = new SoundChannel(id == -1 ? GetFreeChannelId() : id);
    channel->m_next = m_channels;
    m_channels = channel;
    return channel;
}

std::int32_t SoundEngine::GetFreeChannelId() const
{
    std::int32_t candidate = 0;
    while (FindChannel(candidate) != nullptr)
        ++candidate;
    return candidate;
}

SoundChannel* SoundEngine::FindChannel(std::int32_t id) const
{
    SoundChannel* channel = m_channels;
    while (channel != nullptr && channel->GetId() != id)
        channel = channel->m_next;
    return channel;
}

void SoundEngine::DestroyChannel(std::int32_t id)
{
    for (SoundChannel** link = &m_channels; *link != nullptr; link = &(*link)->m_next)
    {
        if ((*link)->GetId() == id)
        {
            SoundChannel* channel = *link;
            *link = channel->m_next;
            delete channel;
            return;
        }
    }
}

std::int32_t SoundEngine::GetChannelCount() const
{
    std::int32_t count = 0;
    for (const SoundChannel* channel = m_channels; channel != nullptr; channel = channel->m_next)
        ++count;
    return count;
}

SoundControl* SoundEngine::CreateControl(SoundData* data, std::int32_t channelId)
{
    return MakeControl(&SoundDriver::CreateSampleControl, data, channelId, "SoundEngine::CreateControl");
}

SoundControl* SoundEngine::CreateStreamControl(SoundData* data, std::int32_t channelId)
{
    return MakeControl(&SoundDriver::CreateStreamControl, data, channelId, "SoundEngine::CreateStreamControl");
}

SoundControl* SoundEngine::MakeControl(ControlFactory factory, SoundData* data, std::int32_t channelId,
                                       const char* caller)
{
    // A control belongs to a channel and is made by the driver: without either there is nothing to
    // make it on, and the caller gets null rather than a control that no channel would ever release.
    if (m_driver == nullptr)
    {
        Log("%s: the sound engine is not initialised!", caller);
        return nullptr;
    }
    SoundChannel* channel = FindChannel(channelId);
    if (channel == nullptr)
    {
        Log("%s: Channel '%d' not found!", caller, channelId);
        return nullptr;
    }
    SoundControl* control = (m_driver->*factory)(data);
    channel->AddControl(control);
    // A new control takes its channel's volume and muting at once: otherwise a sound made on a muted
    // channel (or with the engine muted) would be heard, and at a volume that ignores its channel's, until
    // the channel's next volume or muting change.
    control->Refresh();
    return control;
}

void SoundEngine::ReleaseControl(SoundControl** slot)
{
    if (*slot != nullptr)
        (*slot)->GetChannel()->RemoveControl(slot);
}
