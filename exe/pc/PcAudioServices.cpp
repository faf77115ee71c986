/*
 * Forwards the application's sound calls to the sound engine, and creates, updates and deletes the
 * music and interface-sound managers, which are reached through their classes' static instances.
 * On the way it copies counts into its own fields, so that the closing summary does not depend on
 * managers that may already be deleted. The sound engine is looked up again on each call, so its
 * instance must exist by then.
 */
#include "exe/pc/PcAudioServices.h"

#include "app/ContentPaths.h"
#include "audio/effects/UiSoundManager.h"
#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundEngine.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatusSettings.h"
#include "platform/sndlib/SndlibStandIn.h"

#include <algorithm>
#include <cstdio>

namespace
{
SoundEngine& Engine()
{
    return *SoundEngine::GetInstance();
}

// The managers the program makes one of and publishes as their class's instance.
template <typename Manager>
void UpdatePublished(float dt)
{
    // Without a published manager, before its creation or after its deletion, an update does
    // nothing.
    if (Manager* manager = Manager::GetInstance())
        manager->Update(dt);
}

template <typename Manager>
void DeletePublished()
{
    // The published pointer is cleared before the delete, so code run by the destructor finds no
    // half-destroyed manager. With none published, deleting null has no effect.
    Manager* manager = Manager::GetInstance();
    Manager::SetInstance(nullptr);
    delete manager;
}
} // namespace

void PcAudioServices::InitializeSoundEngine(std::int32_t driverKind, std::int32_t speakerKind)
{
    Engine().Initialize(driverKind, speakerKind);
    m_mostChannels = Engine().GetChannelCount();
}

void PcAudioServices::SetSoundPathResolver(const PathResolver& resolver)
{
    Engine().SetFileNameResolver(resolver);
}

void PcAudioServices::CreateChannel(std::int32_t id)
{
    Engine().CreateChannel(id);
    // A high-water mark: with 3 channels made, 1 released and 1 made again, the count goes 3, 2, 3
    // and the mark stays at 3. ReleaseChannel leaves it alone.
    m_mostChannels = std::max(m_mostChannels, Engine().GetChannelCount());
}

void PcAudioServices::ReleaseChannel(std::int32_t id)
{
    Engine().DestroyChannel(id);
}

void PcAudioServices::SetChannelVolume(std::int32_t id, float volume)
{
    // An id without a channel is ignored.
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
    // An empty resolver replaces the game's, so the engine no longer calls into whatever the old
    // one relied on.
    Engine().SetFileNameResolver(SoundEngine::FileNameResolver());
}

void PcAudioServices::CreateMusicManager(const char* musicTablePath)
{
    auto* music = new MusicManager();
    // Published before the table is loaded, so the instance can already be found during loading.
    MusicManager::SetInstance(music);
    music->LoadMusicCsv(musicTablePath);
    m_musicTracks = music->GetTrackCount();
    m_musicGroups = music->GetGroups().size();
}

void PcAudioServices::UpdateMusic(float dt)
{
    UpdatePublished<MusicManager>(dt);
}

void PcAudioServices::DeleteMusicManager()
{
    DeletePublished<MusicManager>();
}

void PcAudioServices::CreateInterfaceSounds()
{
    auto* sounds = new UiSoundManager();
    UiSoundManager::SetInstance(sounds);
    sounds->RegisterDefaultSounds();
    m_interfaceSounds = sounds->GetRegisteredCount();
}

void PcAudioServices::UpdateInterfaceSounds(float dt)
{
    UpdatePublished<UiSoundManager>(dt);
}

void PcAudioServices::DeleteInterfaceSounds()
{
    DeletePublished<UiSoundManager>();
}

void PcAudioServices::StartVoiceApparatus()
{
    m_voiceSettingsLoaded = VoiceApparatusSettings::Load();
}

void PcAudioServices::ShutdownVoiceApparatus()
{
    VoiceApparatusSettings::Unload();
}

void PcAudioServices::PrintSummary() const
{
    const SndlibStandIn::Statistics statistics = SndlibStandIn::GetStatistics();
    const SndlibStandIn::DriverState driver = SndlibStandIn::GetDriver();
    // Both branches leave the line open; the newline comes with the voice-over part at the end.
    if (statistics.driversOpened > 0)
        std::printf("Sound: driver open at %d Hz, %d bits, channel specification %d", driver.rate, driver.bits,
                    driver.channelSpecification);
    else
        std::printf("Sound: no driver");
    std::printf("; %d channels, %d sounds started, %d streams opened; music: %zu tracks in %zu groups; %zu GUI sounds",
                m_mostChannels, statistics.soundsStarted, statistics.streamsOpened, m_musicTracks, m_musicGroups,
                m_interfaceSounds);
    if (m_voiceSettingsLoaded)
        std::printf("; voice-over names %.0f %%\n", VoiceApparatusSettings::Get().namePropability);
    else
        std::printf("; no voice-over settings\n");
}
