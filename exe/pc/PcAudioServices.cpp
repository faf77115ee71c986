#include "exe/pc/PcAudioServices.h"

#include "app/ContentPaths.h"
#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundEngine.h"
#include "platform/sndlib/SndlibStandIn.h"

#include <algorithm>
#include <cstdio>

namespace
{
SoundEngine& Engine()
{
    return *SoundEngine::GetInstance();
}
} // namespace

void PcAudioServices::InitializeSoundEngine(std::int32_t driverKind, std::int32_t speakerKind)
{
    Engine().SetFileNameResolver(SoundEngine::FileNameResolver(&ResolveSoundPath));
    Engine().Initialize(driverKind, speakerKind);
    m_mostChannels = Engine().GetChannelCount();
}

void PcAudioServices::CreateChannel(std::int32_t id)
{
    Engine().CreateChannel(id);
    m_mostChannels = std::max(m_mostChannels, Engine().GetChannelCount());
}

void PcAudioServices::ReleaseChannel(std::int32_t id)
{
    Engine().DestroyChannel(id);
}

void PcAudioServices::SetChannelVolume(std::int32_t id, float volume)
{
    if (SoundChannel* channel = Engine().FindChannel(id))
        channel->SetVolume(volume);
}

void PcAudioServices::SetDriverValues(float dryLevel, float wetLevel)
{
    Engine().SetReverbLevels(dryLevel, wetLevel);
}

void PcAudioServices::ShutdownSoundEngine()
{
    Engine().Shutdown();
    Engine().SetFileNameResolver(SoundEngine::FileNameResolver());
}

void PcAudioServices::PrintSummary() const
{
    const SndlibStandIn::Statistics statistics = SndlibStandIn::GetStatistics();
    const SndlibStandIn::DriverState driver = SndlibStandIn::GetDriver();
    if (statistics.driversOpened > 0)
        std::printf("Sound: driver open at %d Hz, %d bits, channel specification %d", driver.rate, driver.bits,
                    driver.channelSpecification);
    else
        std::printf("Sound: no driver");
    std::printf("; %d channels, %d sounds started, %d streams opened\n", m_mostChannels, statistics.soundsStarted,
                statistics.streamsOpened);
}
