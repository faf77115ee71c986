#pragma once

#include "foundation/core/Singleton.h"

#include <array>
#include <cstdint>

// Mouse button bits, as in the window messages' key masks.
constexpr std::uint32_t MOUSE_BUTTON_LEFT = 0x01u;
constexpr std::uint32_t MOUSE_BUTTON_RIGHT = 0x02u;
constexpr std::uint32_t MOUSE_BUTTON_MIDDLE = 0x10u;

// The mouse state that the mappers read: one record per window registered for raw mouse input, and
// the record of the window the frame belongs to. MouseInputPc writes the raw values; Update turns them
// into the frame's values.
class MouseInput : public Singleton<MouseInput>
{
public:
    static constexpr std::int32_t MAXIMUM_MICE = 4;

    struct Mouse
    {
        // Written by MouseInputPc.
        std::int32_t rawX = 0;
        std::int32_t rawY = 0;
        std::uint32_t rawButtons = 0;
        std::int32_t rawMotionX = 0;
        std::int32_t rawMotionY = 0;
        std::int32_t rawWheel = 0;
        std::uint32_t rawDoubleClicks = 0;

        // The frame's values.
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::uint32_t buttons = 0;
        std::int32_t deltaX = 0;
        std::int32_t deltaY = 0;
        std::int32_t wheel = 0;
        std::uint32_t doubleClicks = 0;
        std::int32_t motionX = 0;
        std::int32_t motionY = 0;
        std::int32_t previousX = -1;
        std::int32_t previousY = -1;
        std::uint32_t previousButtons = 0;
    };

    MouseInput() = default;
    ~MouseInput() override = default;

    // Back to the state after creation.
    void Reset();

    void Update();

    // The record of an index 0 ... 3; null for any other.
    Mouse* GetMouse(std::int32_t index);
    // The record of the frame's window; null while there is none (the window is not registered).
    const Mouse* GetCurrentMouse() const;
    void SetCurrentMouse(std::int32_t index) { m_currentMouse = index; }
    std::int32_t GetCurrentMouseIndex() const { return m_currentMouse; }

private:
    std::array<Mouse, MAXIMUM_MICE> m_mice{};
    std::int32_t m_currentMouse = 0;
};
