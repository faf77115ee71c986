/*
 * Turns the state kept by the mouse and keyboard devices into the float answers of a mapper.
 * GetValue picks the device by the id's family and hands on to MouseValue or KeyValue, which read
 * the device singletons on each query and keep nothing themselves. An id outside both families, or
 * without a case, answers INPUT_VALUE_UNMAPPED to say it is not claimed, whereas 0 is a real
 * answer.
 */
#include "input/mappers/InputMapperDefaultBase.h"

#include "input/devices/KeyboardInput.h"
#include "input/devices/MouseInput.h"
#include "input/mappers/InputIds.h"
#include "input/mappers/InputValue.h"

float InputMapperDefaultBase::GetValue(std::uint32_t id, std::int32_t, std::int32_t flags)
{
    switch (InputIdFamily(id))
    {
    case InputIds::FAMILY_MOUSE:
        return MouseValue(id);
    case InputIds::FAMILY_KEYBOARD:
        // For keyboard ids flags carries the key number, so one id serves every key. The player is
        // ignored throughout, as the mouse and keyboard are shared.
        return KeyValue(id, flags);
    default:
        return INPUT_VALUE_UNMAPPED;
    }
}

float InputMapperDefaultBase::MouseValue(std::uint32_t id)
{
    // Tested before the device is fetched, so an id outside the range is unmapped even without a
    // mouse. It also lets the switch below end in a default that stands for the last id.
    if (id < InputIds::MOUSE_X || id > InputIds::MOUSE_MIDDLE_DOUBLE_CLICK)
        return INPUT_VALUE_UNMAPPED;
    // While the frame's window has no raw-input record there is no mouse: its ids read 0.
    const MouseInput::Mouse* mouse = MouseInput::GetInstance()->GetCurrentMouse();
    if (mouse == nullptr)
        return 0.0f;
    // Edges come from comparing two button masks. With only the left bit set in previousButtons
    // and only the right bit in buttons, released holds left and pressed holds right; a button
    // held through both is in neither.
    const std::uint32_t released = mouse->previousButtons & ~mouse->buttons;
    const std::uint32_t pressed = mouse->buttons & ~mouse->previousButtons;
    switch (id)
    {
    case InputIds::MOUSE_X:
        return static_cast<float>(mouse->x);
    case InputIds::MOUSE_Y:
        return static_cast<float>(mouse->y);
    case InputIds::MOUSE_DELTA_X:
        return static_cast<float>(mouse->deltaX);
    case InputIds::MOUSE_DELTA_Y:
        return static_cast<float>(mouse->deltaY);
    case InputIds::MOUSE_MOTION_X:
        return static_cast<float>(mouse->motionX);
    case InputIds::MOUSE_MOTION_Y:
        return static_cast<float>(mouse->motionY);
    case InputIds::MOUSE_BUTTONS:
        return InputMaskValue(mouse->buttons);
    case InputIds::MOUSE_BUTTONS_RELEASED:
        return InputMaskValue(released);
    case InputIds::MOUSE_BUTTONS_PRESSED:
        return InputMaskValue(pressed);
    case InputIds::MOUSE_WHEEL:
        return static_cast<float>(mouse->wheel);
    case InputIds::MOUSE_LEFT_HELD:
        return InputBitValue((mouse->buttons & MOUSE_BUTTON_LEFT) != 0);
    case InputIds::MOUSE_RIGHT_HELD:
        return InputBitValue((mouse->buttons & MOUSE_BUTTON_RIGHT) != 0);
    case InputIds::MOUSE_MIDDLE_HELD:
        return InputBitValue((mouse->buttons & MOUSE_BUTTON_MIDDLE) != 0);
    case InputIds::MOUSE_LEFT_RELEASED:
        return InputBitValue((released & MOUSE_BUTTON_LEFT) != 0);
    case InputIds::MOUSE_RIGHT_RELEASED:
        return InputBitValue((released & MOUSE_BUTTON_RIGHT) != 0);
    case InputIds::MOUSE_MIDDLE_RELEASED:
        return InputBitValue((released & MOUSE_BUTTON_MIDDLE) != 0);
    case InputIds::MOUSE_LEFT_PRESSED:
        return InputBitValue((pressed & MOUSE_BUTTON_LEFT) != 0);
    case InputIds::MOUSE_RIGHT_PRESSED:
        return InputBitValue((pressed & MOUSE_BUTTON_RIGHT) != 0);
    case InputIds::MOUSE_MIDDLE_PRESSED:
        return InputBitValue((pressed & MOUSE_BUTTON_MIDDLE) != 0);
    case InputIds::MOUSE_LEFT_DOUBLE_CLICK:
        return InputBitValue((mouse->doubleClicks & MOUSE_BUTTON_LEFT) != 0);
    case InputIds::MOUSE_RIGHT_DOUBLE_CLICK:
        return InputBitValue((mouse->doubleClicks & MOUSE_BUTTON_RIGHT) != 0);
    // Within the range checked above, an id with no case of its own is read as the middle double
    // click.
    default:
        return InputBitValue((mouse->doubleClicks & MOUSE_BUTTON_MIDDLE) != 0);
    }
}

float InputMapperDefaultBase::KeyValue(std::uint32_t id, std::int32_t key)
{
    const KeyboardInput* keyboard = KeyboardInput::GetInstance();
    switch (id)
    {
    case InputIds::KEY_DOWN:
        return InputBitValue(keyboard->IsDown(key));
    case InputIds::KEY_RELEASED:
        return InputBitValue(keyboard->WasReleased(key));
    case InputIds::KEY_PRESSED:
        return InputBitValue(keyboard->WasPressed(key));
    case InputIds::KEY_PRESSED_OR_REPEATED:
        return InputBitValue(keyboard->WasPressed(key) || keyboard->WasRepeated(key));
    // This id and the next ignore the key argument and answer a number rather than 0 or 1.
    case InputIds::KEY_LAST_RELEASED:
        return static_cast<float>(keyboard->GetLastReleasedKey());
    case InputIds::KEY_LAST_CHARACTER:
        return static_cast<float>(keyboard->GetLastCharacter());
    case InputIds::KEY_DOWN_OR_TOGGLED:
        return InputBitValue(keyboard->IsDown(key) || keyboard->IsToggled(key));
    case InputIds::KEY_TAP_RELEASED:
        return InputBitValue(keyboard->WasTapReleased(key));
    case InputIds::KEY_DOUBLE_TAP:
        return InputBitValue(keyboard->WasDoubleTapped(key));
    default:
        return INPUT_VALUE_UNMAPPED;
    }
}
