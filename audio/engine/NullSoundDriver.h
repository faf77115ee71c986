#pragma once

#include "audio/engine/SoundControl.h"
#include "audio/engine/SoundDriver.h"

// The back end that plays nothing: its controls are done at once, at position 0 with length 0. The
// engine runs on it when no sound library is wanted or the library's driver cannot be opened.
class NullSoundDriver final : public SoundDriver
{
public:
    void SetMasterVolume(float) override {}
    void SetMasterReverb(float, float, float) override {}
    void SetReverbLevels(float, float) override {}
    SoundControl* CreateStreamControl(SoundData* data) override;
    SoundControl* CreateSampleControl(SoundData* data) override;
    void Shutdown() override {}
};

class NullSoundControl final : public SoundControl
{
public:
    explicit NullSoundControl(SoundData* data) : SoundControl(data) {}

protected:
    void StartImpl() override {}
    void EndImpl() override {}
    void StopImpl() override {}
    void ResumeImpl() override {}
    void SetVolumePanImpl(float, float) override {}
    void SetLoopCountImpl(std::int32_t) override {}
    bool IsDoneImpl() override { return true; }
    float GetPositionImpl() override { return 0.0f; }
    void SetPositionImpl(float) override {}
    float GetLengthImpl() override { return 0.0f; }
    void SetPlaybackRateImpl(float) override {}
    void SetReverbLevelsImpl(float, float) override {}
};
