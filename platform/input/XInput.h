#pragma once

#include "platform/windows/KernelObject.h"

#include <cstdint>

// XInput 1.3 for four pads, as far as the engine reads it: state and capabilities, no vibration.
// Tests connect, change and disconnect pads with the XInputStandIn calls.

constexpr std::uint32_t XUSER_MAX_COUNT = 4;
constexpr std::uint32_t ERROR_DEVICE_NOT_CONNECTED = 1167;
constexpr std::uint32_t XINPUT_FLAG_GAMEPAD = 0x00000001u;
constexpr std::uint8_t XINPUT_DEVTYPE_GAMEPAD = 0x01;

constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_UP = 0x0001;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_LEFT = 0x0004;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;
constexpr std::uint16_t XINPUT_GAMEPAD_START = 0x0010;
constexpr std::uint16_t XINPUT_GAMEPAD_BACK = 0x0020;
constexpr std::uint16_t XINPUT_GAMEPAD_LEFT_THUMB = 0x0040;
constexpr std::uint16_t XINPUT_GAMEPAD_RIGHT_THUMB = 0x0080;
constexpr std::uint16_t XINPUT_GAMEPAD_LEFT_SHOULDER = 0x0100;
constexpr std::uint16_t XINPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200;
constexpr std::uint16_t XINPUT_GAMEPAD_A = 0x1000;
constexpr std::uint16_t XINPUT_GAMEPAD_B = 0x2000;
constexpr std::uint16_t XINPUT_GAMEPAD_X = 0x4000;
constexpr std::uint16_t XINPUT_GAMEPAD_Y = 0x8000;

struct XINPUT_GAMEPAD
{
    std::uint16_t wButtons = 0;
    std::uint8_t bLeftTrigger = 0;
    std::uint8_t bRightTrigger = 0;
    std::int16_t sThumbLX = 0;
    std::int16_t sThumbLY = 0;
    std::int16_t sThumbRX = 0;
    std::int16_t sThumbRY = 0;
};

struct XINPUT_STATE
{
    std::uint32_t dwPacketNumber = 0;
    XINPUT_GAMEPAD Gamepad;
};

struct XINPUT_CAPABILITIES
{
    std::uint8_t Type = 0;
    std::uint8_t SubType = 0;
    std::uint16_t Flags = 0;
    XINPUT_GAMEPAD Gamepad;
};

std::uint32_t XInputGetState(std::uint32_t userIndex, XINPUT_STATE* state);
std::uint32_t XInputGetCapabilities(std::uint32_t userIndex, std::uint32_t flags, XINPUT_CAPABILITIES* capabilities);

namespace XInputStandIn
{
// Connects the pad (if it was not) and sets what it reports; every change counts as a new packet.
void SetPadState(std::uint32_t userIndex, const XINPUT_GAMEPAD& gamepad);
void DisconnectPad(std::uint32_t userIndex);
// Disconnects every pad.
void Reset();
} // namespace XInputStandIn
