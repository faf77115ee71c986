/*
 * Looks up an XInput button mask by position, so the table order defines the numbering: 0 is D-pad
 * up, 4 is A.
 */
#include "input/mappers/PadButtonMask.h"

#include "platform/input/XInput.h"

std::uint32_t PadButtonMask(std::uint32_t button)
{
    static constexpr std::uint16_t kMasks[InputIds::PAD_BUTTON_COUNT] = {
        XINPUT_GAMEPAD_DPAD_UP,      XINPUT_GAMEPAD_DPAD_DOWN,     XINPUT_GAMEPAD_DPAD_LEFT,     XINPUT_GAMEPAD_DPAD_RIGHT,
        XINPUT_GAMEPAD_A,            XINPUT_GAMEPAD_B,             XINPUT_GAMEPAD_X,             XINPUT_GAMEPAD_Y,
        XINPUT_GAMEPAD_START,        XINPUT_GAMEPAD_BACK,          XINPUT_GAMEPAD_LEFT_THUMB,    XINPUT_GAMEPAD_RIGHT_THUMB,
        XINPUT_GAMEPAD_LEFT_SHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER,
    };
    // The range check keeps 14 and above from reading past the table.
    return button < InputIds::PAD_BUTTON_COUNT ? kMasks[button] : 0u;
}
