#pragma once

#include <cstdint>

// The engine's own key numbers, 1 ... 111 (0 is no key). The keyboard state is indexed by them and the
// keyboard action ids take them as flags.
enum KeyNumber : std::int32_t
{
    KEY_NONE = 0,
    KEY_ESCAPE = 1,
    KEY_0 = 2,
    KEY_1 = 3, // KEY_1 ... KEY_9 are 3 ... 11
    KEY_A = 12, // KEY_A ... KEY_Z are 12 ... 37 in alphabetical order
    KEY_D = 15,
    KEY_H = 19,
    KEY_M = 24,
    KEY_P = 27,
    KEY_Z = 37,
    KEY_F1 = 38, // KEY_F1 ... KEY_F12 are 38 ... 49
    KEY_F2 = 39,
    KEY_F3 = 40,
    KEY_F4 = 41,
    KEY_F5 = 42,
    KEY_F6 = 43,
    KEY_F8 = 45,
    KEY_F13 = 50, // KEY_F13 ... KEY_F15 are 50 ... 52
    KEY_NUMPAD_0 = 53, // the numeric pad's digits are 53 ... 62
    KEY_NUMPAD_MULTIPLY = 63,
    KEY_NUMPAD_MINUS = 64,
    KEY_NUMPAD_PLUS = 65,
    KEY_NUMPAD_DECIMAL = 66,
    KEY_NUMPAD_EQUALS = 67,
    KEY_NUMPAD_ENTER = 68,
    KEY_NUMPAD_DIVIDE = 69,
    KEY_PRINT_SCREEN = 70,
    KEY_PAUSE = 71,
    KEY_RETURN = 72,
    KEY_SPACE = 73,
    KEY_MINUS = 74,
    KEY_EQUALS = 75,
    KEY_BACKSPACE = 76,
    KEY_TAB = 77,
    KEY_LEFT_BRACKET = 78,
    KEY_RIGHT_BRACKET = 79,
    KEY_SEMICOLON = 80,
    KEY_APOSTROPHE = 81,
    KEY_GRAVE = 82,
    KEY_BACKSLASH = 83,
    KEY_COMMA = 84,
    KEY_PERIOD = 85,
    KEY_SLASH = 86,
    KEY_CAPS_LOCK = 87,
    KEY_NUM_LOCK = 88,
    KEY_SCROLL_LOCK = 89,
    KEY_AT = 90,
    KEY_COLON = 91,
    KEY_UNDERLINE = 92,
    KEY_HOME = 93,
    KEY_PAGE_UP = 94,
    KEY_END = 95,
    KEY_PAGE_DOWN = 96,
    KEY_INSERT = 97,
    KEY_DELETE = 98,
    KEY_UP = 99,
    KEY_LEFT = 100,
    KEY_RIGHT = 101,
    KEY_DOWN = 102,
    KEY_LEFT_SHIFT = 103,
    KEY_RIGHT_SHIFT = 104,
    KEY_LEFT_CONTROL = 105,
    KEY_RIGHT_CONTROL = 106,
    KEY_LEFT_ALT = 107,
    KEY_RIGHT_ALT = 108,
    KEY_LEFT_WINDOWS = 109,
    KEY_RIGHT_WINDOWS = 110,
    KEY_APPLICATIONS = 111,
};

// The number of entries of the per-key arrays.
constexpr std::int32_t KEY_TABLE_SIZE = 256;

// The key number of a DirectInput scan code, KEY_NONE for a scan code without one.
std::int32_t KeyNumberOfScanCode(std::uint8_t scanCode);
