#pragma once

#include "input/gestures/Gesture.h"

// A tilt: a stroke to the right. It starts when one frame's motion to the right reaches the start
// threshold and goes on while the sideways motion keeps up; its strength is the smoothed speed against
// the speed limit. A tilt that fades out (two slow frames) forgets its speed; one cut short by a frame
// without motion keeps it, and the next tilt smooths on from there.
class TiltGesture : public Gesture
{
public:
    using Callback = Delegate<void>;

    static constexpr std::int32_t START_THRESHOLD = 10;
    static constexpr std::int32_t CONTINUE_THRESHOLD = 3;
    static constexpr float SPEED_LIMIT = 150.0f;

    // Switching the gesture on or off ends a running tilt.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }

    void Update(float dt) override;
    bool IsActive() const override { return m_tilting; }

    // 0 ... 1; 0 before the first sample.
    float GetStrength() const;

    void SetStartCallback(const Callback& callback) { m_startCallback = callback; }
    void SetEndCallback(const Callback& callback) { m_endCallback = callback; }

private:
    void Begin();
    void End();

    bool m_enabled = false;
    bool m_tilting = false;
    std::int32_t m_lastX = 0;
    float m_smoothedSpeed = 0.0f;
    std::int32_t m_sampleCount = 0;
    Callback m_startCallback;
    Callback m_endCallback;
};
