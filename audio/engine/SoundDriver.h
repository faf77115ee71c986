#pragma once

class SoundControl;
class SoundData;

// The back end the SoundEngine plays through: master volume and reverb, and the controls that play one
// sound file each. The engine owns its driver and deletes it at shutdown.
class SoundDriver
{
public:
    virtual ~SoundDriver() = default;

    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetMasterReverb(float decayTime, float preDelay, float damping) = 0;
    virtual void SetReverbLevels(float dryLevel, float wetLevel) = 0;
    // A new control that streams the file from disk.
    virtual SoundControl* CreateStreamControl(SoundData* data) = 0;
    // A new control that plays the file held in memory.
    virtual SoundControl* CreateSampleControl(SoundData* data) = 0;
    virtual void Shutdown() = 0;
};
