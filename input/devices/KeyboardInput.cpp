/*
 * Compares this frame's held keys with the previous frame's and derives the key events from the
 * differences. SetCurrentState has to come before Update, which clears the last frame's events,
 * finds presses, repeats and releases, then runs the tap timers on those results.
 */
#include "input/devices/KeyboardInput.h"

#include <initializer_list>

namespace
{
constexpr float kRepeatInterval = 1.0f / KeyboardInput::REPEAT_RATE;
} // namespace

void KeyboardInput::Reset()
{
    for (KeyFlags* flags : {&m_previous, &m_current, &m_pressed, &m_released, &m_repeated, &m_toggled, &m_tapReleased,
                            &m_doubleTap})
        flags->fill(0);
    for (KeyTimes* times : {&m_repeatTimer, &m_heldTime, &m_doubleTapTimer})
        times->fill(0.0f);
    m_lastReleasedKey = 0;
    m_lastCharacter = 0;
}

void KeyboardInput::SetCurrentState(const std::array<std::uint8_t, KEY_TABLE_SIZE>& state)
{
    m_current = state;
}

void KeyboardInput::Update(float dt)
{
    m_pressed.fill(0);
    m_released.fill(0);
    m_repeated.fill(0);
    m_lastReleasedKey = 0;

    for (std::size_t key = 0; key < KEY_TABLE_SIZE; ++key)
    {
        const bool down = m_current[key] != 0;
        const bool wasDown = m_previous[key] != 0;
        if (down && !wasDown)
        {
            m_pressed[key] = 1;
            // Starts below zero so that the first repeat waits longer: 1/15 - 0.3 is about -0.233,
            // and the timer passes 1/15 once the key has been held 0.3 s more.
            m_repeatTimer[key] = kRepeatInterval - REPEAT_DELAY;
            m_heldTime[key] = 0.0f;
        }
        else if (down)
        {
            m_repeatTimer[key] += dt;
            m_heldTime[key] += dt;
            // A long frame may cover several intervals; they are all used up but set one flag.
            while (m_repeatTimer[key] > kRepeatInterval)
            {
                m_repeated[key] = 1;
                m_repeatTimer[key] -= kRepeatInterval;
            }
        }
        else if (wasDown)
        {
            m_released[key] = 1;
            m_lastReleasedKey = static_cast<std::int32_t>(key);
            if (m_heldTime[key] < TOGGLE_TIME)
                m_toggled[key] ^= 1;
        }
    }

    m_tapReleased.fill(0);
    m_doubleTap.fill(0);
    for (std::size_t key = 0; key < KEY_TABLE_SIZE; ++key)
    {
        float& timer = m_doubleTapTimer[key];
        if (m_released[key] != 0)
        {
            // -1 marks the release that ends a double tap: it goes to 0 and opens no new window.
            timer = timer < 0.0f ? 0.0f : DOUBLE_TAP_TIME;
        }
        else if (m_pressed[key] != 0 && timer > 0.0f)
        {
            m_doubleTap[key] = 1;
            timer = -1.0f;
        }
        else if (timer > 0.0f)
        {
            timer -= dt;
            if (timer <= 0.0f)
            {
                m_tapReleased[key] = 1;
                timer = 0.0f;
            }
        }
    }

    // Without this copy a held key would count as pressed anew each frame.
    m_previous = m_current;
}
