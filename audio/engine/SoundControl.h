#pragma once

#include "foundation/core/NonCopyable.h"

#include <cstdint>

class SoundChannel;
class SoundData;

// One playing instance of one sound file on one channel, made by SoundEngine::CreateControl or
// SoundEngine::CreateStreamControl and destroyed only by SoundEngine::ReleaseControl. It holds a
// reference on its data. The public operations keep the state (stopped, paused, playing) and the
// control's own values and drive the back end through the *Impl operations, which nobody else calls.
//
// The back end hears the control's volume times its channel's volume. While the engine or the channel
// is muted the control is suspended: a playing control is halted in the back end but still reports
// playing, and continues when unmuted. A control playing when the engine pauses is held, suspended in
// the same way, until the engine resumes; playing or stopping it lets go of the hold.
//
//   SoundControl* control = engine.CreateControl(data, 0);
//   control->SetVolume(0.5f);
//   control->Play();
//   ...
//   engine.ReleaseControl(&control);
class SoundControl : public NonCopyable
{
public:
    static constexpr std::int32_t STOPPED = 0;
    static constexpr std::int32_t PAUSED = 1;
    static constexpr std::int32_t PLAYING = 2;

    explicit SoundControl(SoundData* data);
    // Drops the data reference; the back end's destructor has ended the sound before.
    ~SoundControl() override;

    // These first settle the state: a playing control that is not suspended and whose sound is done
    // becomes stopped.
    void Play();
    void Stop();
    void Pause();
    void Resume();
    std::int32_t GetState();
    // Applies the channel's volume again and suspends or continues the control after muting changed.
    void Refresh();
    // The engine paused (a playing control is held) or resumed (the hold goes).
    void HoldForPause(bool paused);
    // Stores the state without telling the back end.
    void SetState(std::int32_t state) { m_state = state; }

    // Volume and pan are clamped to 0..1.
    void SetVolume(float volume);
    float GetVolume() const { return m_volume; }
    void SetPan(float pan);
    float GetPan() const { return m_pan; }
    // 0 loops endlessly.
    void SetLoopCount(std::int32_t count);
    std::int32_t GetLoopCount() const { return m_loopCount; }
    void SetPlaybackRate(float factor);
    float GetPlaybackRate() const { return m_playbackRate; }
    void SetReverbLevels(float dryLevel, float wetLevel);
    void GetReverbLevels(float& dryLevel, float& wetLevel) const;

    // Seconds.
    float GetPosition();
    void SetPosition(float seconds);
    float GetLength();

    SoundData* GetData() const { return m_data; }
    SoundChannel* GetChannel() const { return m_channel; }
    bool IsSuspended() const { return m_suspended; }

protected:
    virtual void StartImpl() = 0;
    virtual void EndImpl() = 0;
    // Halts where it is (pause and suspension); ResumeImpl continues.
    virtual void StopImpl() = 0;
    virtual void ResumeImpl() = 0;
    // The effective volume (own times channel) and the pan.
    virtual void SetVolumePanImpl(float volume, float pan) = 0;
    virtual void SetLoopCountImpl(std::int32_t count) = 0;
    virtual bool IsDoneImpl() = 0;
    virtual float GetPositionImpl() = 0;
    virtual void SetPositionImpl(float seconds) = 0;
    virtual float GetLengthImpl() = 0;
    virtual void SetPlaybackRateImpl(float factor) = 0;
    virtual void SetReverbLevelsImpl(float dryLevel, float wetLevel) = 0;

private:
    friend class SoundChannel;

    void Settle();
    bool IsMutedAbove() const;
    void DropHold();

    SoundData* m_data;
    std::int32_t m_state = STOPPED;
    bool m_suspended = false;
    bool m_held = false;
    float m_volume = 1.0f;
    float m_pan = 0.5f;
    std::int32_t m_loopCount = 1;
    float m_playbackRate = 1.0f;
    float m_dryLevel = 1.0f;
    float m_wetLevel = 0.0f;
    SoundChannel* m_channel = nullptr;
    SoundControl* m_next = nullptr;
};
