#pragma once

#include "input/gestures/Gesture.h"

// A swing: a fast stroke in any direction. It starts when one frame's motion reaches the start
// threshold and goes on while each frame's motion reaches the continue threshold; its strength is the
// smoothed speed of the stroke against the speed limit.
class SwingGesture : public Gesture
{
public:
    using Callback = Delegate<void>;

    static constexpr std::int32_t DEFAULT_START_THRESHOLD = 10;
    static constexpr std::int32_t DEFAULT_CONTINUE_THRESHOLD = 3;
    static constexpr float SPEED_LIMIT = 300.0f;

    // Switching the gesture on or off ends a running swing.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }

    void Update(float dt) override;
    bool IsActive() const override { return m_swinging; }

    // 0 ... 1; 0 before the swing's first sample.
    float GetStrength() const;
    // +1 or -1: the sign of the larger motion component when the swing started; 0 before any swing.
    std::int32_t GetDirection() const { return m_direction; }

    void SetStartThreshold(std::int32_t threshold) { m_startThreshold = threshold; }
    void SetContinueThreshold(std::int32_t threshold) { m_continueThreshold = threshold; }
    std::int32_t GetStartThreshold() const { return m_startThreshold; }
    std::int32_t GetContinueThreshold() const { return m_continueThreshold; }

    void SetStartCallback(const Callback& callback) { m_startCallback = callback; }
    void SetEndCallback(const Callback& callback) { m_endCallback = callback; }

private:
    void Begin(const Motion& motion);
    void End();

    bool m_enabled = false;
    bool m_swinging = false;
    std::int32_t m_direction = 0;
    float m_smoothedSpeed = 0.0f;
    std::int32_t m_sampleCount = 0;
    std::int32_t m_startThreshold = DEFAULT_START_THRESHOLD;
    std::int32_t m_continueThreshold = DEFAULT_CONTINUE_THRESHOLD;
    Callback m_startCallback;
    Callback m_endCallback;
};
