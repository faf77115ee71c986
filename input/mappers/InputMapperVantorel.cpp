/*
 * Answers camera and debug ids by combining keys, mouse buttons and gamepad state. GetValue splits
 * the navigation family at CAMERA_ZOOM: ids up to it go to CameraNavigationValue, higher ones to
 * DebugNavigationValue, which looks them up in a table. The gamepad camera family has its own
 * function. These functions work from the device values of the moment and store nothing, so each
 * query stands alone.
 */
#include "input/mappers/InputMapperVantorel.h"

#include "input/devices/KeyNumbers.h"
#include "input/mappers/InputIds.h"
#include "input/mappers/InputValue.h"

#include <algorithm>
#include <iterator>

namespace
{
// Negative, so the wheel's sign is reversed: a wheel value of 2 becomes a dolly of -40.
constexpr float kWheelDollyScale = -20.0f;

// The gamepad half of a table row. The two chord forms differ only in how the named button is
// tested; the other two buttons must be held in both.
enum class PadCondition
{
    None,
    // The named button pressed.
    Pressed,
    // The named button held.
    Held,
    // The left stick click and the right shoulder held, and the named button pressed.
    ChordPressed,
    // The left stick click and the right shoulder held, and the named button held.
    ChordHeld,
};

// The keyboard half of a row, translated to a device id by KeyId.
enum class KeyCondition
{
    Pressed,
    Released,
    Down,
    PressedOrRepeated,
};

// One id with its pad half and its key half; either is enough to answer 1. With PadCondition::None
// the button is not read and the key decides alone.
struct DebugEntry
{
    std::uint32_t id;
    PadCondition pad;
    std::uint32_t button;
    KeyCondition keyCondition;
    std::int32_t key;
};

using InputIds::PAD_A;
using InputIds::PAD_B;
using InputIds::PAD_BACK;
using InputIds::PAD_DOWN;
using InputIds::PAD_LEFT;
using InputIds::PAD_LEFT_SHOULDER;
using InputIds::PAD_RIGHT;
using InputIds::PAD_RIGHT_SHOULDER;
using InputIds::PAD_START;
using InputIds::PAD_UP;
using InputIds::PAD_X;
using InputIds::PAD_Y;

// Rows are searched from the top and the first match wins, so an id needs a single row, and it
// must lie above CAMERA_ZOOM to be looked up at all. Keys may repeat: F2 answers 0x40104020,
// 0x40104021 and 0x40104038 in the same frame.
constexpr DebugEntry kDebugEntries[] = {
    {0x40104020u, PadCondition::ChordPressed, PAD_A, KeyCondition::Pressed, KEY_F2},
    {0x40104021u, PadCondition::ChordPressed, PAD_B, KeyCondition::Pressed, KEY_F2},
    {0x40104022u, PadCondition::ChordHeld, PAD_LEFT, KeyCondition::PressedOrRepeated, KEY_LEFT},
    {0x40104023u, PadCondition::ChordHeld, PAD_RIGHT, KeyCondition::PressedOrRepeated, KEY_RIGHT},
    {0x40104024u, PadCondition::Pressed, PAD_B, KeyCondition::Released, KEY_ESCAPE},
    {0x40104033u, PadCondition::Pressed, PAD_B, KeyCondition::Released, KEY_ESCAPE},
    {0x40104025u, PadCondition::Pressed, PAD_X, KeyCondition::Released, KEY_H},
    {0x40104026u, PadCondition::Held, PAD_LEFT, KeyCondition::Down, KEY_LEFT},
    {0x40104034u, PadCondition::Held, PAD_LEFT, KeyCondition::Down, KEY_LEFT},
    {0x40104027u, PadCondition::Held, PAD_RIGHT, KeyCondition::Down, KEY_RIGHT},
    {0x40104035u, PadCondition::Held, PAD_RIGHT, KeyCondition::Down, KEY_RIGHT},
    {0x40104028u, PadCondition::Held, PAD_UP, KeyCondition::Down, KEY_UP},
    {0x40104036u, PadCondition::Held, PAD_UP, KeyCondition::Down, KEY_UP},
    {0x40104029u, PadCondition::Held, PAD_DOWN, KeyCondition::Down, KEY_DOWN},
    {0x40104037u, PadCondition::Held, PAD_DOWN, KeyCondition::Down, KEY_DOWN},
    {0x40104030u, PadCondition::Pressed, PAD_A, KeyCondition::Pressed, KEY_P},
    {0x40104031u, PadCondition::Pressed, PAD_Y, KeyCondition::Pressed, KEY_M},
    {0x40104032u, PadCondition::Pressed, PAD_BACK, KeyCondition::Pressed, KEY_D},
    {0x40104038u, PadCondition::Pressed, PAD_RIGHT_SHOULDER, KeyCondition::Pressed, KEY_F2},
    {0x40104039u, PadCondition::Pressed, PAD_LEFT_SHOULDER, KeyCondition::Pressed, KEY_F1},
    {0x40104040u, PadCondition::Pressed, PAD_X, KeyCondition::Pressed, KEY_F3},
    {0x40104041u, PadCondition::Pressed, PAD_Y, KeyCondition::Pressed, KEY_F4},
    {0x40104042u, PadCondition::Pressed, PAD_START, KeyCondition::Pressed, KEY_F5},
    {0x40104043u, PadCondition::None, 0, KeyCondition::Pressed, KEY_F6},
    {0x40104050u, PadCondition::None, 0, KeyCondition::Pressed, KEY_F8},
    {0x40104051u, PadCondition::None, 0, KeyCondition::Pressed, KEY_DOWN},
    {0x40104052u, PadCondition::None, 0, KeyCondition::Pressed, KEY_UP},
    {0x40104053u, PadCondition::None, 0, KeyCondition::Pressed, KEY_RETURN},
    {0x40104054u, PadCondition::None, 0, KeyCondition::Down, KEY_LEFT_CONTROL},
    {0x40104055u, PadCondition::None, 0, KeyCondition::Pressed, KEY_RIGHT},
    {0x40104056u, PadCondition::None, 0, KeyCondition::Pressed, KEY_LEFT},
};

std::uint32_t KeyId(KeyCondition condition)
{
    switch (condition)
    {
    case KeyCondition::Pressed:
        return InputIds::KEY_PRESSED;
    case KeyCondition::Released:
        return InputIds::KEY_RELEASED;
    case KeyCondition::Down:
        return InputIds::KEY_DOWN;
    // Stands for PressedOrRepeated; a condition added to the enum without a case would be read the
    // same way.
    default:
        return InputIds::KEY_PRESSED_OR_REPEATED;
    }
}
} // namespace

float InputMapperVantorel::GetValue(std::uint32_t id, std::int32_t player, std::int32_t)
{
    const std::int32_t pad = InputPlayerIndex(player);
    switch (InputIdFamily(id))
    {
    case InputIds::FAMILY_ENGINE_NAVIGATION:
        return id <= InputIds::CAMERA_ZOOM ? CameraNavigationValue(id, pad) : DebugNavigationValue(id, pad);
    case InputIds::FAMILY_ENGINE_GAMEPAD_CAMERA:
        return GamepadCameraValue(id, pad);
    default:
        return INPUT_VALUE_UNMAPPED;
    }
}

float InputMapperVantorel::CameraNavigationValue(std::uint32_t id, std::int32_t player)
{
    if (id < InputIds::CAMERA_ORBIT_X)
        return INPUT_VALUE_UNMAPPED;
    // Zoom is settled before the Alt test, so it works without Alt.
    if (id == InputIds::CAMERA_ZOOM)
    {
        // The shoulder takes precedence: while it is held the wheel is ignored, even with the
        // stick at rest. The stick is negated, so 0.5 answers -0.5.
        if (PadButtonBit(InputIds::PAD_BUTTON_HELD, PAD_RIGHT_SHOULDER, player))
            return -DeviceValue(InputIds::PAD_RIGHT_STICK_Y, player);
        if (KeyBit(InputIds::KEY_DOWN, KEY_LEFT_SHIFT))
            return DeviceValue(InputIds::MOUSE_WHEEL);
        return 0.0f;
    }

    // The remaining camera ids need left Alt. Without it they answer 0, which still claims the id.
    if (!KeyBit(InputIds::KEY_DOWN, KEY_LEFT_ALT))
        return 0.0f;
    const bool left = DeviceBit(InputIds::MOUSE_LEFT_HELD);
    const bool middle = DeviceBit(InputIds::MOUSE_MIDDLE_HELD);
    const bool right = DeviceBit(InputIds::MOUSE_RIGHT_HELD);
    // The x ids are even, the y ids odd.
    const bool isX = ((id - InputIds::CAMERA_ORBIT_X) & 1u) == 0;
    const float delta = DeviceValue(isX ? InputIds::MOUSE_DELTA_X : InputIds::MOUSE_DELTA_Y);
    switch (id)
    {
    case InputIds::CAMERA_ORBIT_X:
    case InputIds::CAMERA_ORBIT_Y:
        // Left with middle is kept for the dolly, so orbit and the default case below both exclude
        // it: with just those two buttons held, only the dolly ids answer the delta.
        return left && !middle ? delta : 0.0f;
    case InputIds::CAMERA_DOLLY_X:
    case InputIds::CAMERA_DOLLY_Y:
        // Without the dolly buttons the wheel drives both dolly ids by the same amount; a wheel
        // value of 1 gives -20 on each.
        return right || (left && middle) ? delta : DeviceValue(InputIds::MOUSE_WHEEL) * kWheelDollyScale;
    default:
        return middle && !left ? delta : 0.0f;
    }
}

float InputMapperVantorel::DebugNavigationValue(std::uint32_t id, std::int32_t player)
{
    const auto entry = std::find_if(std::begin(kDebugEntries), std::end(kDebugEntries),
                                    [id](const DebugEntry& candidate) { return candidate.id == id; });
    if (entry == std::end(kDebugEntries))
        return INPUT_VALUE_UNMAPPED;

    bool padCondition = false;
    switch (entry->pad)
    {
    case PadCondition::None:
        break;
    case PadCondition::Pressed:
        padCondition = PadButtonBit(InputIds::PAD_BUTTON_PRESSED, entry->button, player);
        break;
    case PadCondition::Held:
        padCondition = PadButtonBit(InputIds::PAD_BUTTON_HELD, entry->button, player);
        break;
    // For 0x40104022 this needs the left stick click, the right shoulder and pad left all held;
    // 0x40104020 needs the first two held and A newly pressed.
    case PadCondition::ChordPressed:
    case PadCondition::ChordHeld:
        padCondition = PadButtonBit(InputIds::PAD_BUTTON_HELD, InputIds::PAD_LEFT_STICK_CLICK, player) &&
                       PadButtonBit(InputIds::PAD_BUTTON_HELD, PAD_RIGHT_SHOULDER, player) &&
                       PadButtonBit(entry->pad == PadCondition::ChordPressed ? InputIds::PAD_BUTTON_PRESSED
                                                                              : InputIds::PAD_BUTTON_HELD,
                                    entry->button, player);
        break;
    }
    // The key test takes no player, so a key answers whichever player is asked for, while the pad
    // half depends on that player's pad.
    return InputBitValue(padCondition || KeyBit(KeyId(entry->keyCondition), entry->key));
}

float InputMapperVantorel::GamepadCameraValue(std::uint32_t id, std::int32_t player)
{
    const bool leftShoulder = PadButtonBit(InputIds::PAD_BUTTON_HELD, PAD_LEFT_SHOULDER, player);
    const bool rightShoulder = PadButtonBit(InputIds::PAD_BUTTON_HELD, PAD_RIGHT_SHOULDER, player);
    // The shoulders decide where the right stick goes. With neither held it feeds 0x40204002 and
    // 0x40204003; with the left held, alone or with the right, 0x40204004 and 0x40204005. With
    // only the right held all four answer 0, and the same stick drives CAMERA_ZOOM instead.
    const bool neither = !leftShoulder && !rightShoulder;
    switch (id)
    {
    case 0x40204000u:
        return DeviceValue(InputIds::PAD_LEFT_STICK_X, player);
    case 0x40204001u:
        return -DeviceValue(InputIds::PAD_LEFT_STICK_Y, player);
    case 0x40204002u:
        return neither ? DeviceValue(InputIds::PAD_RIGHT_STICK_X, player) : 0.0f;
    case 0x40204003u:
        return neither ? -DeviceValue(InputIds::PAD_RIGHT_STICK_Y, player) : 0.0f;
    case 0x40204004u:
        return leftShoulder ? DeviceValue(InputIds::PAD_RIGHT_STICK_X, player) : 0.0f;
    case 0x40204005u:
        return leftShoulder ? -DeviceValue(InputIds::PAD_RIGHT_STICK_Y, player) : 0.0f;
    default:
        return INPUT_VALUE_UNMAPPED;
    }
}
