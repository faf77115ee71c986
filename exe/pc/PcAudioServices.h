#pragma once

#include "app/services/AudioServices.h"

#include <cstddef>
#include <cstdint>

// The program's sound as the application drives it: the SoundEngine on the sound library's driver,
// with the game's compressed-twin resolver, its channels and volumes, and its shutdown; the music
// manager with its table and the GUI-sound manager with its sounds, each published as the program's one
// instance, and the voice-over settings. At the end of a run it prints what the sound library did and
// what the managers held.
//
//   PcAudioServices audio;
//   ServiceSlot<AudioServices>::Install(&audio);
class PcAudioServices final : public AudioServices
{
public:
    void InitializeSoundEngine(std::int32_t driverKind, std::int32_t speakerKind) override;
    void CreateChannel(std::int32_t id) override;
    void ReleaseChannel(std::int32_t id) override;
    void SetChannelVolume(std::int32_t id, float volume) override;
    // The dry and wet levels of the master reverb.
    void SetDriverValues(float dryLevel, float wetLevel) override;
    void ShutdownSoundEngine() override;
    void SetSoundPathResolver(const PathResolver& resolver) override;

    void CreateMusicManager(const char* musicTablePath) override;
    void UpdateMusic(float dt) override;
    void DeleteMusicManager() override;
    void CreateInterfaceSounds() override;
    void UpdateInterfaceSounds(float dt) override;
    void DeleteInterfaceSounds() override;
    // Loads and unloads the voice-over settings; the scenes that talk make their own apparatus.
    void StartVoiceApparatus() override;
    void ShutdownVoiceApparatus() override;

    // One line: "Sound: ..." with the driver, the channels, the sounds started and the streams opened,
    // the music tracks and groups loaded, the GUI sounds registered and the voice-over settings.
    void PrintSummary() const;

private:
    std::int32_t m_mostChannels = 0;
    std::size_t m_musicTracks = 0;
    std::size_t m_musicGroups = 0;
    std::size_t m_interfaceSounds = 0;
    bool m_voiceSettingsLoaded = false;
};
