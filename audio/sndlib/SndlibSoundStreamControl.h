#pragma once

#include "audio/engine/SoundControl.h"
#include "platform/sndlib/Sndlib.h"

// Streams a SoundStreamData from disk through a stream handle of the sound library, opened on the
// data's on-disk path. A stream that cannot be opened ("Failed to open stream '%s': %s") stays silent:
// it reports done, position 1 and length 1. A stream whose length is not known yet never reports done.
class SndlibSoundStreamControl final : public SoundControl
{
public:
    SndlibSoundStreamControl(SoundData* data, HDIGDRIVER driver);
    ~SndlibSoundStreamControl() override;

protected:
    void StartImpl() override;
    void EndImpl() override;
    void StopImpl() override;
    void ResumeImpl() override;
    void SetVolumePanImpl(float volume, float pan) override;
    void SetLoopCountImpl(std::int32_t count) override;
    bool IsDoneImpl() override;
    float GetPositionImpl() override;
    void SetPositionImpl(float seconds) override;
    float GetLengthImpl() override;
    void SetPlaybackRateImpl(float factor) override;
    void SetReverbLevelsImpl(float dryLevel, float wetLevel) override;

private:
    HSTREAM m_handle;
};
