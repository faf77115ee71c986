/*
 * Numbers the input actions that callers ask a mapper for. The upper 16 bits of an id are its
 * family, which InputMapperDefault uses to choose a handler, and the lower bits tell the actions
 * of a family apart. Several groups are tested as ranges or built by adding an index, so their
 * spacing and order matter as much as the single values.
 */
#pragma once

#include <cstdint>

// The action ids that the device mapper and the engine mapper answer, and the families they belong to.
namespace InputIds
{
// PRINT_SCREEN, 0x10011001, has the upper half 0x1001 and so belongs to this family. An id's upper
// half must match its family constant, or the request reaches the wrong handler.
constexpr std::uint32_t FAMILY_SHORTCUT_STATE = 0x1001u;
constexpr std::uint32_t FAMILY_SHORTCUT_EVENT = 0x2001u;
constexpr std::uint32_t FAMILY_MOUSE = 0x4001u;
constexpr std::uint32_t FAMILY_KEYBOARD = 0x4002u;
constexpr std::uint32_t FAMILY_TABLET = 0x4003u;
constexpr std::uint32_t FAMILY_GAMEPAD = 0x4004u;
constexpr std::uint32_t FAMILY_ENGINE_NAVIGATION = 0x4010u;
constexpr std::uint32_t FAMILY_ENGINE_GAMEPAD_CAMERA = 0x4020u;

constexpr std::uint32_t PRINT_SCREEN = 0x10011001u;
// PRINT_SCREEN answers on the same key press too, as it does not look at the control keys.
constexpr std::uint32_t PRINT_SCREEN_WITH_BOTH_CONTROLS = 0x10011002u;
constexpr std::uint32_t PAUSE = 0x10011003u;
constexpr std::uint32_t UP_PRESSED = 0x20011001u;
constexpr std::uint32_t DOWN_PRESSED = 0x20011002u;

constexpr std::uint32_t MOUSE_X = 0x40014001u;
constexpr std::uint32_t MOUSE_Y = 0x40014002u;
constexpr std::uint32_t MOUSE_DELTA_X = 0x40014003u;
constexpr std::uint32_t MOUSE_DELTA_Y = 0x40014004u;
constexpr std::uint32_t MOUSE_MOTION_X = 0x40014005u;
constexpr std::uint32_t MOUSE_MOTION_Y = 0x40014006u;
constexpr std::uint32_t MOUSE_BUTTONS = 0x40014007u;
constexpr std::uint32_t MOUSE_BUTTONS_RELEASED = 0x40014008u;
constexpr std::uint32_t MOUSE_BUTTONS_PRESSED = 0x40014009u;
constexpr std::uint32_t MOUSE_WHEEL = 0x4001400Au;
constexpr std::uint32_t MOUSE_LEFT_HELD = 0x4001400Bu;
constexpr std::uint32_t MOUSE_RIGHT_HELD = 0x4001400Cu;
constexpr std::uint32_t MOUSE_MIDDLE_HELD = 0x4001400Du;
constexpr std::uint32_t MOUSE_LEFT_RELEASED = 0x4001400Eu;
constexpr std::uint32_t MOUSE_RIGHT_RELEASED = 0x4001400Fu;
// The numbering is hexadecimal, so this directly follows 0x4001400F.
constexpr std::uint32_t MOUSE_MIDDLE_RELEASED = 0x40014010u;
constexpr std::uint32_t MOUSE_LEFT_PRESSED = 0x40014011u;
constexpr std::uint32_t MOUSE_RIGHT_PRESSED = 0x40014012u;
constexpr std::uint32_t MOUSE_MIDDLE_PRESSED = 0x40014013u;
constexpr std::uint32_t MOUSE_LEFT_DOUBLE_CLICK = 0x40014014u;
constexpr std::uint32_t MOUSE_RIGHT_DOUBLE_CLICK = 0x40014015u;
constexpr std::uint32_t MOUSE_MIDDLE_DOUBLE_CLICK = 0x40014016u;

// Flags: the key number.
constexpr std::uint32_t KEY_DOWN = 0x40024000u;
constexpr std::uint32_t KEY_RELEASED = 0x40024001u;
constexpr std::uint32_t KEY_PRESSED = 0x40024002u;
constexpr std::uint32_t KEY_PRESSED_OR_REPEATED = 0x40024003u;
constexpr std::uint32_t KEY_LAST_RELEASED = 0x40024004u;
constexpr std::uint32_t KEY_LAST_CHARACTER = 0x40024005u;
constexpr std::uint32_t KEY_DOWN_OR_TOGGLED = 0x40024006u;
constexpr std::uint32_t KEY_TAP_RELEASED = 0x40024007u;
constexpr std::uint32_t KEY_DOUBLE_TAP = 0x40024008u;

constexpr std::uint32_t TABLET_DELTA_X = 0x40034003u;
constexpr std::uint32_t TABLET_DELTA_Y = 0x40034004u;
constexpr std::uint32_t TABLET_PRESSURE = 0x40034005u;
constexpr std::uint32_t TABLET_AZIMUTH = 0x40034006u;
constexpr std::uint32_t TABLET_ALTITUDE = 0x40034007u;
// Button 2 is 0x4003400A, directly below TABLET_ERASER, which the device mapper uses as the end of
// the button range.
constexpr std::uint32_t TABLET_BUTTON_0 = 0x40034008u; // buttons 0 ... 2
constexpr std::uint32_t TABLET_ERASER = 0x4003400Bu;
// Express key 3 is 0x4003400F; TABLET_TOUCH_STRIP ends this range in the same way, so neither
// range can grow without moving its neighbour.
constexpr std::uint32_t TABLET_EXPRESS_KEY_0 = 0x4003400Cu; // express keys 0 ... 3
constexpr std::uint32_t TABLET_TOUCH_STRIP = 0x40034010u;

// The pad of the player argument.
constexpr std::uint32_t PAD_BUTTONS = 0x40044000u;
// The device mapper accepts everything from PAD_BUTTONS to PAD_BUTTONS_PRESSED as one range, so
// these three stay consecutive.
constexpr std::uint32_t PAD_BUTTONS_RELEASED = 0x40044001u;
constexpr std::uint32_t PAD_BUTTONS_PRESSED = 0x40044002u;
constexpr std::uint32_t PAD_LEFT_TRIGGER = 0x40044010u;
constexpr std::uint32_t PAD_RIGHT_TRIGGER = 0x40044011u;
// The four stick axes are also accepted as one range, from here to PAD_RIGHT_STICK_Y.
constexpr std::uint32_t PAD_LEFT_STICK_X = 0x40044020u;
constexpr std::uint32_t PAD_LEFT_STICK_Y = 0x40044021u;
constexpr std::uint32_t PAD_RIGHT_STICK_X = 0x40044022u;
constexpr std::uint32_t PAD_RIGHT_STICK_Y = 0x40044023u;
// The low four bits are zero to leave room for the button number: PAD_BUTTON_PRESSED + PAD_A is
// 0x40044124.
constexpr std::uint32_t PAD_BUTTON_HELD = 0x40044100u; // + button number
constexpr std::uint32_t PAD_BUTTON_RELEASED = 0x40044110u; // + button number
constexpr std::uint32_t PAD_BUTTON_PRESSED = 0x40044120u; // + button number

// Gamepad button numbers of the per-button ids.
enum PadButton : std::uint32_t
{
    // These numbers become part of the per-button ids and are what PadButtonMask receives, so
    // renumbering one changes which button an id reads.
    PAD_UP = 0,
    PAD_DOWN = 1,
    PAD_LEFT = 2,
    PAD_RIGHT = 3,
    PAD_A = 4,
    PAD_B = 5,
    PAD_X = 6,
    PAD_Y = 7,
    PAD_START = 8,
    PAD_BACK = 9,
    PAD_LEFT_STICK_CLICK = 10,
    PAD_RIGHT_STICK_CLICK = 11,
    PAD_LEFT_SHOULDER = 12,
    PAD_RIGHT_SHOULDER = 13,
    // Four bits could hold 0 ... 15; the device mapper uses this count to turn down 14 and 15.
    PAD_BUTTON_COUNT = 14,
};

// The engine mapper's camera navigation.
constexpr std::uint32_t CAMERA_ORBIT_X = 0x40104000u;
// The device mapper has no case for the camera family 0x4010 and passes these ids on to its base.
constexpr std::uint32_t CAMERA_ORBIT_Y = 0x40104001u;
constexpr std::uint32_t CAMERA_DOLLY_X = 0x40104002u;
constexpr std::uint32_t CAMERA_DOLLY_Y = 0x40104003u;
constexpr std::uint32_t CAMERA_PAN_X = 0x40104004u;
constexpr std::uint32_t CAMERA_PAN_Y = 0x40104005u;
constexpr std::uint32_t CAMERA_ZOOM = 0x40104006u;
} // namespace InputIds
