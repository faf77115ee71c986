/*
 * Builds the game's actions out of device ids, so one query here can fan out into several queries
 * to the controller. GetValue picks MenuValue, PointerValue or GameActionValue by family, lets the
 * base resolve what they leave unmapped, and watches the result to restart the idle time. The drag
 * stick and the idle time advance in Update, while the click state moves only when the click ids
 * are asked: ClickValue records what started a click and ClickEndValue clears it.
 */
#include "input/mappers/InputMapperGame.h"

#include "input/InputController.h"
#include "input/devices/KeyNumbers.h"
#include "input/mappers/GameInputIds.h"
#include "input/mappers/InputIds.h"
#include "input/mappers/InputValue.h"
#include "input/mappers/PointerLayout.h"

#include <algorithm>

namespace
{
using InputIds::PAD_A;
using InputIds::PAD_B;
using InputIds::PAD_BACK;
using InputIds::PAD_UP;
using InputIds::PAD_DOWN;
using InputIds::PAD_LEFT;
using InputIds::PAD_RIGHT;
using InputIds::PAD_X;
using InputIds::PAD_Y;
using InputIds::PAD_LEFT_STICK_X;
using InputIds::PAD_LEFT_STICK_Y;
using InputIds::PAD_RIGHT_STICK_X;
using InputIds::PAD_RIGHT_STICK_Y;
using InputIds::MOUSE_LEFT_PRESSED;
using InputIds::MOUSE_LEFT_RELEASED;
using InputIds::MOUSE_RIGHT_PRESSED;
using InputIds::MOUSE_RIGHT_RELEASED;
using InputIds::MOUSE_RIGHT_HELD;

// The letter keys follow KEY_A in alphabetical order.
constexpr std::int32_t LetterKey(char letter)
{
    // 'A' gives KEY_A itself and 'S' gives KEY_A + 18. Only capital letters fit; a small one would
    // land 32 places further on.
    return KEY_A + (letter - 'A');
}

constexpr std::int32_t KEY_S = LetterKey('S');
constexpr std::int32_t KEY_W = LetterKey('W');
constexpr std::int32_t KEY_X = LetterKey('X');
constexpr std::int32_t KEY_Y = LetterKey('Y');

// A stick counts as pushed in a direction beyond this deflection.
constexpr float kMenuStickThreshold = 0.6f;

// The first pad drives the menus.
constexpr std::int32_t kMenuPad = 0;

// Device values are read through the controller, so a disabled device mapper silences the game ids.
float DeviceValue(std::uint32_t id, std::int32_t player = 0, std::int32_t flags = 0)
{
    // For the keyboard ids the key number travels in flags, which is why the key helpers below
    // pass player 0 and the key last.
    return InputController::GetInstance()->GetValue(id, player, flags);
}

bool DeviceBit(std::uint32_t id, std::int32_t player = 0)
{
    return DeviceValue(id, player) != 0.0f;
}

bool KeyDown(std::int32_t key)
{
    return DeviceValue(InputIds::KEY_DOWN, 0, key) != 0.0f;
}

bool KeyPressed(std::int32_t key)
{
    return DeviceValue(InputIds::KEY_PRESSED, 0, key) != 0.0f;
}

bool KeyReleased(std::int32_t key)
{
    return DeviceValue(InputIds::KEY_RELEASED, 0, key) != 0.0f;
}

bool PadPressed(std::int32_t pad, std::uint32_t button)
{
    // The button constant is an offset added to the first id of the pressed range, whereas the
    // stick constants are complete ids handed to DeviceValue as they are.
    return DeviceBit(InputIds::PAD_BUTTON_PRESSED + button, pad);
}

bool PadReleased(std::int32_t pad, std::uint32_t button)
{
    return DeviceBit(InputIds::PAD_BUTTON_RELEASED + button, pad);
}

bool ReturnPressed()
{
    return KeyPressed(KEY_RETURN) || KeyPressed(KEY_NUMPAD_ENTER);
}

// Player 0 plays on the left of the keyboard, every other player on the right.
bool PlaysOnTheRight(std::int32_t player)
{
    return player > 0;
}

bool ActionKeyPressed(std::int32_t player)
{
    // The conditional binds more loosely than ||, so Y and Z both belong to player 0: a press of Z
    // answers false for player 1.
    return PlaysOnTheRight(player) ? KeyPressed(KEY_PERIOD) : KeyPressed(KEY_Y) || KeyPressed(KEY_Z);
}

bool ActionKeyReleased(std::int32_t player)
{
    return PlaysOnTheRight(player) ? KeyReleased(KEY_PERIOD) : KeyReleased(KEY_Y) || KeyReleased(KEY_Z);
}

std::int32_t SecondKey(std::int32_t player)
{
    return PlaysOnTheRight(player) ? KEY_SLASH : KEY_X;
}

std::int32_t DirectionKey(std::int32_t player, std::int32_t rightSideKey, std::int32_t leftSideKey)
{
    return PlaysOnTheRight(player) ? rightSideKey : leftSideKey;
}

// One stick is enough. With the left stick at 0.9 and the right at -0.7 on the same axis, opposite
// directions both answer true.
bool EitherStick(std::uint32_t leftAxis, std::uint32_t rightAxis, bool (*beyond)(float))
{
    return beyond(DeviceValue(leftAxis, kMenuPad)) || beyond(DeviceValue(rightAxis, kMenuPad));
}

bool AboveThreshold(float axis)
{
    return axis > kMenuStickThreshold;
}

bool BelowThreshold(float axis)
{
    return axis < -kMenuStickThreshold;
}
} // namespace

InputMapperGame::InputMapperGame(const PointerLayout& layout) : m_layout(&layout)
{
}

float InputMapperGame::GetValue(std::uint32_t id, std::int32_t player, std::int32_t flags)
{
    float value = INPUT_VALUE_UNMAPPED;
    switch (InputIdFamily(id))
    {
    case GameInputIds::FAMILY_MENU:
        value = MenuValue(id);
        break;
    case GameInputIds::FAMILY_POINTER:
        value = PointerValue(id);
        break;
    case GameInputIds::FAMILY_GAME:
        value = GameActionValue(id, InputPlayerIndex(player));
        break;
    default:
        break;
    }
    // The aliases are resolved here. The base calls GetValue again with the menu id, so that query
    // passes through this function a second time and also reaches the idle check.
    if (value == INPUT_VALUE_UNMAPPED)
        value = InputMapperGameBase::GetValue(id, player, flags);
    // A drag stick at 0.5 or -1 leaves the idle time running; only an exact 1, the answer of a
    // button that is on, restarts it.
    if (value == 1.0f)
        m_idleTime = 0.0f;
    return value;
}

void InputMapperGame::Update(float dt)
{
    m_idleTime += dt;
    // Letting go of the right button centres the stick at the next Update, so a new drag starts
    // from 0.
    if (!DeviceBit(InputIds::MOUSE_RIGHT_HELD))
    {
        m_dragStickX = 0.0f;
        m_dragStickY = 0.0f;
        return;
    }
    // Motion accumulates while the button is held: 350 gives 0.5 and a further 700 stops at 1. The
    // excess is dropped, so moving back by 350 returns to 0.5 straight away.
    m_dragStickX = std::clamp(m_dragStickX + DeviceValue(InputIds::MOUSE_MOTION_X) / DRAG_STICK_RANGE, -1.0f, 1.0f);
    m_dragStickY = std::clamp(m_dragStickY + DeviceValue(InputIds::MOUSE_MOTION_Y) / DRAG_STICK_RANGE, -1.0f, 1.0f);
}

float InputMapperGame::MenuValue(std::uint32_t id) const
{
    switch (id)
    {
    case GameInputIds::MENU_CONFIRM:
        return InputBitValue(ReturnPressed() || PadPressed(kMenuPad, PAD_A));
    case GameInputIds::MENU_BACK:
        return InputBitValue(KeyPressed(KEY_ESCAPE) || PadPressed(kMenuPad, PAD_BACK) || PadPressed(kMenuPad, PAD_B));
    // Pad A answers both this id and MENU_CONFIRM, so a caller that asks for both sees one press
    // twice.
    case GameInputIds::MENU_SPACE:
        return InputBitValue(KeyPressed(KEY_SPACE) || PadPressed(kMenuPad, PAD_A));
    case GameInputIds::MENU_LEFT:
        return InputBitValue(KeyPressed(KEY_LEFT) || PadPressed(kMenuPad, PAD_LEFT));
    case GameInputIds::MENU_UP:
        return InputBitValue(KeyPressed(KEY_UP) || PadPressed(kMenuPad, PAD_UP));
    case GameInputIds::MENU_RIGHT:
        return InputBitValue(KeyPressed(KEY_RIGHT) || PadPressed(kMenuPad, PAD_RIGHT));
    case GameInputIds::MENU_DOWN:
        return InputBitValue(KeyPressed(KEY_DOWN) || PadPressed(kMenuPad, PAD_DOWN));
    // The stick ids test the current deflection, so they stay 1 for as long as the stick is
    // pushed, unlike the ids above, which answer presses. Positive y is up.
    case GameInputIds::MENU_STICK_UP:
        return InputBitValue(EitherStick(PAD_LEFT_STICK_Y, PAD_RIGHT_STICK_Y, AboveThreshold));
    case GameInputIds::MENU_STICK_DOWN:
        return InputBitValue(EitherStick(PAD_LEFT_STICK_Y, PAD_RIGHT_STICK_Y, BelowThreshold));
    case GameInputIds::MENU_STICK_LEFT:
        return InputBitValue(EitherStick(PAD_LEFT_STICK_X, PAD_RIGHT_STICK_X, BelowThreshold));
    case GameInputIds::MENU_STICK_RIGHT:
        return InputBitValue(EitherStick(PAD_LEFT_STICK_X, PAD_RIGHT_STICK_X, AboveThreshold));
    default:
        return INPUT_VALUE_UNMAPPED;
    }
}

float InputMapperGame::PointerValue(std::uint32_t id)
{
    switch (id)
    {
    case GameInputIds::POINTER_X:
        return m_layout->ToLayoutX(DeviceValue(InputIds::MOUSE_X));
    case GameInputIds::POINTER_Y:
        return m_layout->ToLayoutY(DeviceValue(InputIds::MOUSE_Y));
    case GameInputIds::POINTER_DELTA_X:
        return DeviceValue(InputIds::MOUSE_DELTA_X);
    case GameInputIds::POINTER_DELTA_Y:
        return DeviceValue(InputIds::MOUSE_DELTA_Y);
    case GameInputIds::POINTER_CLICK:
        return ClickValue();
    case GameInputIds::POINTER_CLICK_END:
        return ClickEndValue();
    case GameInputIds::POINTER_ESCAPE:
        return InputBitValue(KeyPressed(KEY_ESCAPE));
    case GameInputIds::POINTER_ALWAYS:
        return 1.0f;
    default:
        return INPUT_VALUE_UNMAPPED;
    }
}

float InputMapperGame::ClickValue()
{
    // The mouse is tested first: when a mouse press and Return arrive in the same frame, the click
    // belongs to the mouse and ends with the left button.
    if (DeviceValue(InputIds::MOUSE_BUTTONS_PRESSED) != 0.0f && DeviceBit(InputIds::MOUSE_LEFT_HELD))
    {
        m_click = Click::Mouse;
        return 1.0f;
    }
    if (ReturnPressed())
    {
        m_click = Click::Key;
        return 1.0f;
    }
    return 0.0f;
}

// Ends only a click that ClickValue recorded, so POINTER_CLICK must have been asked while the
// press was new. The first query after the release answers 1 and clears the state; a further one
// answers 0 until another click has started and ended.
float InputMapperGame::ClickEndValue()
{
    // A click begun by key ends when both Return and the numpad Enter are up, so holding either
    // one keeps it going.
    const bool ended = (m_click == Click::Mouse && !DeviceBit(InputIds::MOUSE_LEFT_HELD)) ||
                       (m_click == Click::Key && !KeyDown(KEY_RETURN) && !KeyDown(KEY_NUMPAD_ENTER));
    if (!ended)
        return 0.0f;
    m_click = Click::None;
    return 1.0f;
}

float InputMapperGame::GameActionValue(std::uint32_t id, std::int32_t player) const
{
    const std::int32_t pad = player;
    switch (id)
    {
    case 0x40574000u:
        return InputBitValue(DeviceBit(MOUSE_LEFT_PRESSED) || PadPressed(pad, PAD_A));
    case 0x40574001u:
        return InputBitValue(DeviceBit(MOUSE_LEFT_RELEASED) || PadReleased(pad, PAD_A));
    case 0x40574002u:
        return InputBitValue(ActionKeyPressed(player) || PadPressed(pad, PAD_Y));
    case 0x40574003u:
        return InputBitValue(KeyReleased(PlaysOnTheRight(player) ? KEY_PERIOD : KEY_Z) || PadReleased(pad, PAD_Y));
    case 0x40574004u:
        return InputBitValue(KeyPressed(SecondKey(player)) || PadPressed(kMenuPad, PAD_X));
    case 0x40574005u:
        return InputBitValue(KeyReleased(SecondKey(player)) || PadReleased(kMenuPad, PAD_X));
    case 0x40574006u:
    case 0x40574007u:
    case 0x40574009u:
    case 0x40574022u:
    case 0x40574032u:
        return InputBitValue(ActionKeyPressed(player));
    case 0x40574008u:
        return InputBitValue(KeyPressed(KEY_GRAVE));
    case 0x40574010u:
        return InputBitValue(KeyPressed(SecondKey(player)));
    case 0x40574011u:
        return InputBitValue(DeviceBit(MOUSE_LEFT_PRESSED) || KeyPressed(KEY_UP));
    case 0x40574012u:
        return InputBitValue(DeviceBit(MOUSE_LEFT_RELEASED) || KeyReleased(KEY_UP));
    case 0x40574013u:
        return InputBitValue(DeviceBit(MOUSE_RIGHT_PRESSED) || KeyPressed(KEY_DOWN));
    case 0x40574014u:
        return InputBitValue(DeviceBit(MOUSE_RIGHT_RELEASED) || KeyReleased(KEY_DOWN));
    case 0x40574015u:
    case 0x40574016u:
    case 0x40574019u:
    case 0x40574038u:
    case 0x40574039u:
        return InputBitValue(DeviceBit(MOUSE_LEFT_PRESSED));
    case 0x40574017u:
    case 0x40574018u:
    case 0x40574042u:
        return InputBitValue(DeviceBit(MOUSE_LEFT_RELEASED));
    case 0x40574020u:
    case 0x40574040u:
        return InputBitValue(DeviceBit(MOUSE_RIGHT_PRESSED));
    case 0x40574021u:
        return InputBitValue(DeviceBit(MOUSE_RIGHT_RELEASED));
    case 0x40574023u:
    case 0x40574033u:
        return InputBitValue(ActionKeyReleased(player));
    case 0x40574024u:
        return InputBitValue(KeyPressed(KEY_UP) || PadPressed(kMenuPad, PAD_UP));
    case 0x40574025u:
        return InputBitValue(KeyPressed(KEY_DOWN) || PadPressed(kMenuPad, PAD_DOWN));
    case 0x40574026u:
        return InputBitValue(KeyPressed(KEY_LEFT) || PadPressed(kMenuPad, PAD_LEFT));
    case 0x40574027u:
        return InputBitValue(KeyPressed(KEY_RIGHT) || PadPressed(kMenuPad, PAD_RIGHT));
    // These four direction ids answer held keys, not presses: player 0 reads W here and player 1
    // the up arrow.
    case 0x40574028u:
        return InputBitValue(KeyDown(DirectionKey(player, KEY_UP, KEY_W)));
    case 0x40574029u:
        return InputBitValue(KeyDown(DirectionKey(player, KEY_DOWN, KEY_S)));
    case 0x40574030u:
        return InputBitValue(KeyDown(DirectionKey(player, KEY_LEFT, KEY_A)));
    case 0x40574031u:
        return InputBitValue(KeyDown(DirectionKey(player, KEY_RIGHT, KEY_D)));
    case 0x40574034u:
        return InputBitValue(KeyPressed(KEY_Y) || KeyPressed(KEY_Z));
    case 0x40574035u:
        return InputBitValue(DeviceBit(MOUSE_RIGHT_HELD));
    case 0x40574036u:
        // The value left by the last Update, between -1 and 1. Full positive deflection reads
        // exactly 1 and so counts as activity for the idle time.
        return m_dragStickX;
    case 0x40574037u:
        return m_dragStickY;
    // Claimed with a constant 0, so the query ends here instead of being reported as unmapped.
    case 0x40574043u:
    case 0x40574044u:
        return 0.0f;
    default:
        return INPUT_VALUE_UNMAPPED;
    }
}
