#pragma once

#include "audio/engine/SoundControl.h"
#include "platform/sndlib/Sndlib.h"

class SoundSampleData;

// Plays a SoundSampleData from memory through a sample handle of the sound library. The file is bound
// to the handle as soon as it has been read: at construction, or when the control starts if the data
// was still loading; a control never binds an empty buffer.
//
// Sounds load on the asset loader's thread, so a control may well be made before its data has been
// read. Binding the buffer at construction alone would then bind an empty buffer for ever, and the
// sound would stay silent even after its data arrived.
class SndlibSoundSampleControl final : public SoundControl
{
public:
    SndlibSoundSampleControl(SoundData* data, HDIGDRIVER driver);
    ~SndlibSoundSampleControl() override;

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
    void BindFile();

    HSAMPLE m_handle;
    bool m_bound = false;
};
