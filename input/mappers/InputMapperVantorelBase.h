#pragma once

#include "input/InputMapper.h"

#include <cstdint>

// Base of the engine mapper: reads the device ids it combines through the input controller, so that a
// disabled device mapper silences them too.
class InputMapperVantorelBase : public InputMapper
{
protected:
    static float DeviceValue(std::uint32_t id, std::int32_t player = 0, std::int32_t flags = 0);
    static bool DeviceBit(std::uint32_t id, std::int32_t player = 0, std::int32_t flags = 0);
    // A keyboard id (family 0x4002) for the key number.
    static bool KeyBit(std::uint32_t keyId, std::int32_t key);
    // A per-button gamepad id (held, released or pressed group) for the button of the player's pad.
    static bool PadButtonBit(std::uint32_t group, std::uint32_t button, std::int32_t player);
};
