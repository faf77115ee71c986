/*
 * Polls the XInput pads and turns raw readings into button changes and scaled axis values. Update
 * compares each reading with the state stored by the previous call, so calling it more than once
 * per frame would lose presses and releases. GetPad hands out pointers into that stored state,
 * which the next Update or Reset overwrites.
 */
#include "input/devices/GamepadInputPc.h"

namespace
{
constexpr std::int32_t kLeftStickDeadZone = 7849;
constexpr std::int32_t kRightStickDeadZone = 8689;
constexpr std::int32_t kTriggerThreshold = 30;
constexpr std::int32_t kStickMaximum = 32767;
constexpr std::int32_t kTriggerMaximum = 255;

float StickValue(std::int32_t value, std::int32_t deadZone)
{
    const float range = static_cast<float>(kStickMaximum - deadZone);
    if (value > deadZone)
        return static_cast<float>(value - deadZone) / range;
    // The negative side reaches one step further than the positive, and the added 1 makes up for
    // it: -32768 with dead zone 7849 gives -24918 / 24918 = -1, as 32767 gives 1.
    if (value < -deadZone)
        return static_cast<float>(value + deadZone + 1) / range;
    return 0.0f;
}
} // namespace

void GamepadInputPc::Reset()
{
    m_pads.fill(Pad{});
}

float GamepadInputPc::LeftStickValue(std::int32_t value)
{
    return StickValue(value, kLeftStickDeadZone);
}

float GamepadInputPc::RightStickValue(std::int32_t value)
{
    return StickValue(value, kRightStickDeadZone);
}

float GamepadInputPc::TriggerValue(std::int32_t value)
{
    if (value <= kTriggerThreshold)
        return 0.0f;
    return static_cast<float>(value - kTriggerThreshold) / static_cast<float>(kTriggerMaximum - kTriggerThreshold);
}

void GamepadInputPc::Update()
{
    for (std::uint32_t index = 0; index < MAXIMUM_PADS; ++index)
    {
        Pad& pad = m_pads[index];
        XINPUT_STATE state;
        const bool connected = XInputGetState(index, &state) == ERROR_SUCCESS;
        pad.justConnected = connected && !pad.connected;
        pad.justDisconnected = !connected && pad.connected;
        if (pad.justConnected)
        {
            // Clearing the pad drops values kept from before the disconnection; buttons already
            // held on connecting then count as pressed below.
            pad = Pad{};
            pad.justConnected = true;
            XInputGetCapabilities(index, XINPUT_FLAG_GAMEPAD, &pad.capabilities);
        }
        pad.connected = connected;
        if (!connected)
        {
            // The held values stay; the presses and releases belonged to a frame that is over.
            pad.pressed = 0;
            pad.released = 0;
            continue;
        }

        const XINPUT_GAMEPAD& gamepad = state.Gamepad;
        const std::uint32_t buttons = gamepad.wButtons;
        // Both masks need the previous buttons, so they come before the overwrite: from 0011 to
        // 0110, released is 0001 and pressed 0100.
        pad.released = pad.buttons & ~buttons;
        pad.pressed = buttons & ~pad.buttons;
        pad.buttons = buttons;
        pad.leftStickX = LeftStickValue(gamepad.sThumbLX);
        pad.leftStickY = LeftStickValue(gamepad.sThumbLY);
        pad.rightStickX = RightStickValue(gamepad.sThumbRX);
        pad.rightStickY = RightStickValue(gamepad.sThumbRY);
        pad.leftTrigger = TriggerValue(gamepad.bLeftTrigger);
        pad.rightTrigger = TriggerValue(gamepad.bRightTrigger);
    }
}

const GamepadInputPc::Pad* GamepadInputPc::GetPad(std::int32_t player) const
{
    if (player < 0 || player >= MAXIMUM_PADS)
        return nullptr;
    return &m_pads[static_cast<std::size_t>(player)];
}
