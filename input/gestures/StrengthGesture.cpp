/*
 * Turns a swing into one strength value and plays it back over time. Start opens a measurement,
 * Update feeds the inner swing and sums its strength, and once the measuring time is up the total
 * is shaped into a five-point curve that later updates sample. The inner swing is updated only
 * while measuring, and one timer serves both phases.
 */
#include "input/gestures/StrengthGesture.h"

#include "foundation/core/ServiceSlot.h"
#include "input/gestures/CatmullRomCurve.h"
#include "input/gestures/GestureServices.h"

#include <algorithm>

namespace
{
struct ControllerModeTuning
{
    float startSensitivity;
    float continueSensitivity;
    float gain;
    float measuringTime;
};

// Controller modes 1, 2, and 3 and 4.
constexpr ControllerModeTuning kModeTunings[] = {
    {10.0f, 0.0f, 12.0f, 0.2f},
    {0.5f, 0.01f, 6.5f, 0.2f},
    {1.0f, 0.1f, 6.0f, 0.2f},
};

const ControllerModeTuning* TuningOfMode(std::int32_t mode)
{
    if (mode < 1 || mode > 4)
        return nullptr;
    // Modes 3 and 4 share the last row: mode 4 becomes min(4, 3) - 1 = 2.
    return &kModeTunings[std::min(mode, 3) - 1];
}

std::int32_t Threshold(float sensitivity, float scale)
{
    // At least 1, since a continue threshold of 0 would never end a swing: mode 2 gives 0.01 x 3 =
    // 0.03, raised to 1.
    return static_cast<std::int32_t>(std::max(sensitivity * scale, 1.0f));
}
} // namespace

StrengthGesture::StrengthGesture() : StrengthGesture(ServiceSlot<GestureServices>::Get().GetControllerMode()) {}

StrengthGesture::StrengthGesture(std::int32_t controllerMode)
{
    m_swing.SetEnabled(m_enabled);
    const ControllerModeTuning* tuning = TuningOfMode(controllerMode);
    if (tuning == nullptr)
        return;
    SetStartSensitivity(tuning->startSensitivity);
    SetContinueSensitivity(tuning->continueSensitivity);
    m_gain = tuning->gain;
    m_measuringTime = tuning->measuringTime;
}

void StrengthGesture::Start()
{
    if (m_state != State::Idle)
        return;
    m_state = State::Measuring;
    m_measuredStrength = 0.0f;
    m_value = 0.0f;
    m_timer = 0.0f;
}

void StrengthGesture::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_swing.SetEnabled(enabled);
}

void StrengthGesture::Reset()
{
    m_measuredStrength = 0.0f;
    m_timer = 0.0f;
}

void StrengthGesture::SetStartSensitivity(float sensitivity)
{
    m_swing.SetStartThreshold(Threshold(sensitivity, static_cast<float>(SwingGesture::DEFAULT_START_THRESHOLD)));
}

void StrengthGesture::SetContinueSensitivity(float sensitivity)
{
    m_swing.SetContinueThreshold(Threshold(sensitivity, static_cast<float>(SwingGesture::DEFAULT_CONTINUE_THRESHOLD)));
}

void StrengthGesture::Update(float dt)
{
    switch (m_state)
    {
    case State::Measuring:
        Measure(dt);
        break;
    case State::PlayingOut:
        PlayOut(dt);
        break;
    case State::Idle:
        break;
    }
}

void StrengthGesture::Measure(float dt)
{
    m_swing.Update(dt);
    // At a steady swing strength of 0.5, mode 3 gathers 0.5 x 0.2 x 6 = 0.6 over its measuring
    // time.
    m_measuredStrength += m_swing.GetStrength() * dt * m_gain;
    m_timer += dt;
    if (m_timer < m_measuringTime)
        return;

    m_state = State::PlayingOut;
    m_timer = 0.0f;
    m_measuredStrength = std::max(m_measuredStrength, MINIMUM_STRENGTH);
    // Ends a running swing before the measured callback runs; m_enabled keeps the caller's choice
    // for PlayOut to restore.
    m_swing.SetEnabled(false);
    const float strength = m_measuredStrength;
    m_curve = {0.0f, 0.5f * strength, 0.8f * strength, strength, 0.0f};
    if (m_measuredCallback.IsBound())
        m_measuredCallback();
    SendStartEvent();
}

void StrengthGesture::PlayOut(float dt)
{
    m_timer += dt;
    const float position = m_timer * m_curveRate;
    // Five points put the end at position 4, reached after 4 / 3 = 1.33 seconds at the default
    // rate.
    if (position >= static_cast<float>(m_curve.size() - 1))
    {
        // Idle is set before the callbacks, so they can already call Start again.
        m_state = State::Idle;
        m_value = 0.0f;
        if (m_finishedCallback.IsBound())
            m_finishedCallback();
        SendEndEvent();
        m_swing.SetEnabled(m_enabled);
        return;
    }
    m_value = SampleCatmullRom(m_curve, position);
}
