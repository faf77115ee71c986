/*
 * Answers a request for an input action with one float read from the keyboard, tablet or gamepad.
 * GetValue picks a helper by the id's family, and the helper finds the single action within it;
 * families without a case here go to the base class with their arguments unchanged. An id that a
 * helper does not know gives INPUT_VALUE_UNMAPPED, which keeps it apart from a known action that
 * is merely at rest. The mapper stores nothing itself: the helpers read the device singletons,
 * which must exist by then.
 */
#include "input/mappers/InputMapperDefault.h"

#include "input/devices/GamepadInputPc.h"
#include "input/devices/KeyboardInput.h"
#include "input/devices/TabletInputPc.h"
#include "input/mappers/InputIds.h"
#include "input/mappers/InputValue.h"
#include "input/mappers/PadButtonMask.h"

float InputMapperDefault::GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags)
{
    switch (InputIdFamily(id))
    {
    case InputIds::FAMILY_SHORTCUT_STATE:
        return ShortcutStateValue(id);
    case InputIds::FAMILY_SHORTCUT_EVENT:
        return ShortcutEventValue(id);
    case InputIds::FAMILY_TABLET:
        return TabletValue(id);
    case InputIds::FAMILY_GAMEPAD:
        // Of the families handled here only the gamepad depends on the player, so the index is
        // converted just for it.
        return GamepadValue(id, InputPlayerIndex(player));
    default:
        return InputMapperDefaultBase::GetValue(id, player, flags);
    }
}

float InputMapperDefault::ShortcutStateValue(std::uint32_t id)
{
    const KeyboardInput* keyboard = KeyboardInput::GetInstance();
    switch (id)
    {
    case InputIds::PRINT_SCREEN:
        return InputBitValue(keyboard->WasPressed(KEY_PRINT_SCREEN));
    case InputIds::PRINT_SCREEN_WITH_BOTH_CONTROLS:
        // Only Print Screen has to be newly pressed; both control keys just have to be down at
        // that moment.
        return InputBitValue(keyboard->WasPressed(KEY_PRINT_SCREEN) && keyboard->IsDown(KEY_LEFT_CONTROL) &&
                             keyboard->IsDown(KEY_RIGHT_CONTROL));
    case InputIds::PAUSE:
        return InputBitValue(keyboard->WasPressed(KEY_PAUSE));
    default:
        return INPUT_VALUE_UNMAPPED;
    }
}

float InputMapperDefault::ShortcutEventValue(std::uint32_t id)
{
    const KeyboardInput* keyboard = KeyboardInput::GetInstance();
    switch (id)
    {
    case InputIds::UP_PRESSED:
        return InputBitValue(keyboard->WasPressed(KEY_UP));
    case InputIds::DOWN_PRESSED:
        // The unqualified KEY_DOWN is a keyboard key, unlike InputIds::KEY_DOWN, which is an
        // action id.
        return InputBitValue(keyboard->WasPressed(KEY_DOWN));
    default:
        return INPUT_VALUE_UNMAPPED;
    }
}

float InputMapperDefault::TabletValue(std::uint32_t id)
{
    const TabletInputPc* tablet = TabletInputPc::GetInstance();
    switch (id)
    {
    case InputIds::TABLET_DELTA_X:
        return tablet->GetDeltaX();
    case InputIds::TABLET_DELTA_Y:
        return tablet->GetDeltaY();
    case InputIds::TABLET_PRESSURE:
        return tablet->GetPressure();
    case InputIds::TABLET_AZIMUTH:
        return tablet->GetAzimuth();
    case InputIds::TABLET_ALTITUDE:
        return tablet->GetAltitude();
    case InputIds::TABLET_ERASER:
        return InputBitValue(tablet->IsEraser());
    case InputIds::TABLET_TOUCH_STRIP:
        // Only the strip with index 0 has an id.
        return tablet->GetTouchStripPosition(0);
    default:
        break;
    }
    // The distance from the first button is the bit to test: 0x4003400A - 0x40034008 = 2 gives the
    // mask 4. The eraser id ends the range and was already answered in the switch.
    if (id >= InputIds::TABLET_BUTTON_0 && id < InputIds::TABLET_ERASER)
        return InputBitValue((tablet->GetButtons() & (1u << (id - InputIds::TABLET_BUTTON_0))) != 0);
    if (id >= InputIds::TABLET_EXPRESS_KEY_0 && id < InputIds::TABLET_TOUCH_STRIP)
        return InputBitValue((tablet->GetExpressKeys() & (1u << (id - InputIds::TABLET_EXPRESS_KEY_0))) != 0);
    return INPUT_VALUE_UNMAPPED;
}

float InputMapperDefault::GamepadValue(std::uint32_t id, std::int32_t player)
{
    // Splits a per-button id into its button and its group: 0x40044125 gives button 5 (PAD_B) and
    // group 0x40044120 (PAD_BUTTON_PRESSED). The split is made for every gamepad id, but it means
    // something only when the group is one of the three below.
    const std::uint32_t button = id & 0xFu;
    const std::uint32_t buttonGroup = id & ~0xFu;
    const bool perButton = (buttonGroup == InputIds::PAD_BUTTON_HELD || buttonGroup == InputIds::PAD_BUTTON_RELEASED ||
                            buttonGroup == InputIds::PAD_BUTTON_PRESSED) &&
                           button < InputIds::PAD_BUTTON_COUNT;
    // The id is checked before the pad is looked up, so an unknown one reports unmapped even for a
    // player without a pad. The gaps between the groups, such as 0x40044003, fail both tests.
    const bool whole = (id >= InputIds::PAD_BUTTONS && id <= InputIds::PAD_BUTTONS_PRESSED) ||
                       id == InputIds::PAD_LEFT_TRIGGER || id == InputIds::PAD_RIGHT_TRIGGER ||
                       (id >= InputIds::PAD_LEFT_STICK_X && id <= InputIds::PAD_RIGHT_STICK_Y);
    if (!perButton && !whole)
        return INPUT_VALUE_UNMAPPED;

    // A player outside 0 ... 3 has no pad record to read (a null pointer): it reads 0, as an unplugged pad.
    const GamepadInputPc::Pad* pad = GamepadInputPc::GetInstance()->GetPad(player);
    if (pad == nullptr)
        return 0.0f;
    if (perButton)
    {
        // The pad's three button words share one bit layout, so a single mask serves held,
        // released and pressed.
        const std::uint32_t mask = PadButtonMask(button);
        if (buttonGroup == InputIds::PAD_BUTTON_HELD)
            return InputBitValue((pad->buttons & mask) != 0);
        if (buttonGroup == InputIds::PAD_BUTTON_RELEASED)
            return InputBitValue((pad->released & mask) != 0);
        return InputBitValue((pad->pressed & mask) != 0);
    }
    switch (id)
    {
    case InputIds::PAD_BUTTONS:
        // The whole button word goes out as one value, for callers that test several buttons at
        // once.
        return InputMaskValue(pad->buttons);
    case InputIds::PAD_BUTTONS_RELEASED:
        return InputMaskValue(pad->released);
    case InputIds::PAD_BUTTONS_PRESSED:
        return InputMaskValue(pad->pressed);
    case InputIds::PAD_LEFT_TRIGGER:
        return pad->leftTrigger;
    case InputIds::PAD_RIGHT_TRIGGER:
        return pad->rightTrigger;
    case InputIds::PAD_LEFT_STICK_X:
        return pad->leftStickX;
    case InputIds::PAD_LEFT_STICK_Y:
        return pad->leftStickY;
    case InputIds::PAD_RIGHT_STICK_X:
        return pad->rightStickX;
    // Only PAD_RIGHT_STICK_Y can arrive here, because the test above let no other id through. An
    // id added to that test also needs its own case, or it would read this axis.
    default:
        return pad->rightStickY;
    }
}
