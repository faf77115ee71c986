#pragma once

#include "app/services/AudioServices.h"

#include <cstdint>

// The program's sound as the application drives it: the SoundEngine on the sound library's driver,
// with the game's compressed-twin resolver, its channels and volumes, and its shutdown. At the end of
// a run it prints what the sound library did.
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

    // One line: "Sound: ..." with the driver, the channels, the sounds started and the streams opened.
    void PrintSummary() const;

private:
    std::int32_t m_mostChannels = 0;
};
