#pragma once

#include "input/mappers/InputMapperDefaultBase.h"

// The device mapper, registered as "default": answers the ids of the keyboard shortcuts (families
// 0x1001 and 0x2001), the tablet (0x4003) and the gamepads (0x4004) here, and the mouse and keyboard
// ids through its base.
class InputMapperDefault : public InputMapperDefaultBase
{
public:
    float GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags) override;

private:
    static float ShortcutStateValue(std::uint32_t index);
    static float ShortcutEventValue(std::uint32_t index);
    static float TabletValue(std::uint32_t index);
    static float GamepadValue(std::uint32_t index, std::int32_t player);
};
