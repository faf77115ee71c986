#pragma once

#include "input/gestures/Gesture.h"
#include "input/gestures/SwingGesture.h"

#include <cstdint>
#include <vector>

// Measures how hard a swing was and plays the result back as a short rising and falling curve. Start
// measures for the measuring time, adding the swing's strength times the gain every frame; then the
// value follows the curve 0, half, four fifths, all of the measured strength, 0, at three points per
// second, and the gesture becomes idle again.
class StrengthGesture : public Gesture
{
public:
    using Callback = Delegate<void>;

    enum class State
    {
        Idle = 0,
        Measuring = 1,
        PlayingOut = 2,
    };

    // The weakest strength a measurement gives.
    static constexpr float MINIMUM_STRENGTH = 0.1f;
    // Curve points played per second.
    static constexpr float CURVE_RATE = 3.0f;

    // The controller mode (1 ... 4) sets the swing's sensitivities, the gain and the measuring time; any
    // other mode keeps the defaults. The first takes the minigame manager's mode (GestureServices); the
    // second a mode of the caller's, for a game tuned on another mode's row.
    StrengthGesture();
    explicit StrengthGesture(std::int32_t controllerMode);

    // Starts a measurement; only while idle.
    void Start();
    // Switches the gesture's swing on or off as well.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    // Clears the measured strength and the timer.
    void Reset();
    // The swing's start threshold becomes the whole part of max(s x 10, 1).
    void SetStartSensitivity(float sensitivity);
    // The swing's continue threshold becomes the whole part of max(s x 3, 1).
    void SetContinueSensitivity(float sensitivity);

    void Update(float dt) override;
    // True while the measured strength plays out.
    bool IsActive() const override { return m_state == State::PlayingOut; }

    // The current value of the played-out curve.
    float GetValue() const { return m_value; }
    float GetMeasuredStrength() const { return m_measuredStrength; }
    State GetState() const { return m_state; }
    float GetGain() const { return m_gain; }
    // How much the measured strength gains per unit of swing strength and second (a game's tuning).
    void SetGain(float gain) { m_gain = gain; }
    // Curve points played per second; CURVE_RATE until set.
    float GetCurveRate() const { return m_curveRate; }
    void SetCurveRate(float rate) { m_curveRate = rate; }
    float GetMeasuringTime() const { return m_measuringTime; }
    const SwingGesture& GetSwing() const { return m_swing; }

    void SetMeasuredCallback(const Callback& callback) { m_measuredCallback = callback; }
    void SetFinishedCallback(const Callback& callback) { m_finishedCallback = callback; }

private:
    void Measure(float dt);
    void PlayOut(float dt);

    SwingGesture m_swing;
    State m_state = State::Idle;
    float m_measuredStrength = 0.0f;
    float m_value = 0.0f;
    float m_timer = 0.0f;
    float m_gain = 23.0f;
    float m_measuringTime = 0.1f;
    float m_curveRate = CURVE_RATE;
    bool m_enabled = true;
    std::vector<float> m_curve;
    Callback m_measuredCallback;
    Callback m_finishedCallback;
};
