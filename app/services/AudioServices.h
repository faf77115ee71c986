#pragma once

#include "app/ContentPaths.h"

#include <cstdint>

// The sound engine, music and interface sounds as the application drives them.
class AudioServices
{
public:
    virtual ~AudioServices() = default;

    // Creates the sound driver of the kind, and channel 0.
    virtual void InitializeSoundEngine(std::int32_t /*driverKind*/, std::int32_t /*flag*/) {}
    virtual void CreateChannel(std::int32_t /*id*/) {}
    virtual void ReleaseChannel(std::int32_t /*id*/) {}
    virtual void SetChannelVolume(std::int32_t /*id*/, float /*volume*/) {}
    virtual void SetDriverValues(float /*first*/, float /*second*/) {}
    virtual void ShutdownSoundEngine() {}
    // The sound engine loads every sound through the resolver until it shuts down.
    virtual void SetSoundPathResolver(const PathResolver& /*resolver*/) {}

    virtual void CreateMusicManager(const char* /*musicTablePath*/) {}
    virtual void UpdateMusic(float /*dt*/) {}
    virtual void DeleteMusicManager() {}
    virtual void CreateInterfaceSounds() {}
    virtual void UpdateInterfaceSounds(float /*dt*/) {}
    virtual void DeleteInterfaceSounds() {}
    virtual void StartVoiceApparatus() {}
    virtual void ShutdownVoiceApparatus() {}
};
