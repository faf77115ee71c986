/*
 * Translates DirectInput scan codes into the engine's key numbers with a single array read. The
 * pairs in kScanCodeKeys are spread at compile time into a table with one entry for each of the
 * 256 values of a byte, so nothing is built at start-up and the lookup needs no search or range
 * check. To give another scan code a key, add a pair to the list; the table follows from it.
 */
#include "input/devices/KeyNumbers.h"

#include "platform/input/DirectInputKeys.h"

#include <array>

namespace
{
struct ScanCodeKey
{
    std::uint8_t scanCode;
    std::int32_t key;
};

// The plain numerals must agree with the ranges of KeyNumber: KEY_0 is 2, so DIK_1 to DIK_9 run
// from 3 to 11, and DIK_A starts at 12.
constexpr ScanCodeKey kScanCodeKeys[] = {
    {DIK_ESCAPE, KEY_ESCAPE}, {DIK_0, KEY_0}, {DIK_1, 3}, {DIK_2, 4}, {DIK_3, 5}, {DIK_4, 6}, {DIK_5, 7},
    {DIK_6, 8}, {DIK_7, 9}, {DIK_8, 10}, {DIK_9, 11},
    {DIK_A, 12}, {DIK_B, 13}, {DIK_C, 14}, {DIK_D, 15}, {DIK_E, 16}, {DIK_F, 17}, {DIK_G, 18}, {DIK_H, 19},
    {DIK_I, 20}, {DIK_J, 21}, {DIK_K, 22}, {DIK_L, 23}, {DIK_M, 24}, {DIK_N, 25}, {DIK_O, 26}, {DIK_P, 27},
    {DIK_Q, 28}, {DIK_R, 29}, {DIK_S, 30}, {DIK_T, 31}, {DIK_U, 32}, {DIK_V, 33}, {DIK_W, 34}, {DIK_X, 35},
    {DIK_Y, 36}, {DIK_Z, 37},
    {DIK_F1, 38}, {DIK_F2, 39}, {DIK_F3, 40}, {DIK_F4, 41}, {DIK_F5, 42}, {DIK_F6, 43}, {DIK_F7, 44},
    {DIK_F8, 45}, {DIK_F9, 46}, {DIK_F10, 47}, {DIK_F11, 48}, {DIK_F12, 49}, {DIK_F13, 50}, {DIK_F14, 51},
    {DIK_F15, 52},
    {DIK_NUMPAD0, 53}, {DIK_NUMPAD1, 54}, {DIK_NUMPAD2, 55}, {DIK_NUMPAD3, 56}, {DIK_NUMPAD4, 57},
    {DIK_NUMPAD5, 58}, {DIK_NUMPAD6, 59}, {DIK_NUMPAD7, 60}, {DIK_NUMPAD8, 61}, {DIK_NUMPAD9, 62},
    {DIK_MULTIPLY, KEY_NUMPAD_MULTIPLY}, {DIK_SUBTRACT, KEY_NUMPAD_MINUS}, {DIK_ADD, KEY_NUMPAD_PLUS},
    {DIK_DECIMAL, KEY_NUMPAD_DECIMAL}, {DIK_NUMPADEQUALS, KEY_NUMPAD_EQUALS}, {DIK_NUMPADENTER, KEY_NUMPAD_ENTER},
    {DIK_DIVIDE, KEY_NUMPAD_DIVIDE}, {DIK_SYSRQ, KEY_PRINT_SCREEN}, {DIK_PAUSE, KEY_PAUSE},
    {DIK_RETURN, KEY_RETURN}, {DIK_SPACE, KEY_SPACE}, {DIK_MINUS, KEY_MINUS}, {DIK_EQUALS, KEY_EQUALS},
    {DIK_BACK, KEY_BACKSPACE}, {DIK_TAB, KEY_TAB}, {DIK_LBRACKET, KEY_LEFT_BRACKET},
    {DIK_RBRACKET, KEY_RIGHT_BRACKET}, {DIK_SEMICOLON, KEY_SEMICOLON}, {DIK_APOSTROPHE, KEY_APOSTROPHE},
    {DIK_GRAVE, KEY_GRAVE}, {DIK_BACKSLASH, KEY_BACKSLASH}, {DIK_COMMA, KEY_COMMA}, {DIK_PERIOD, KEY_PERIOD},
    {DIK_SLASH, KEY_SLASH}, {DIK_CAPITAL, KEY_CAPS_LOCK}, {DIK_NUMLOCK, KEY_NUM_LOCK},
    {DIK_SCROLL, KEY_SCROLL_LOCK}, {DIK_AT, KEY_AT}, {DIK_COLON, KEY_COLON}, {DIK_UNDERLINE, KEY_UNDERLINE},
    {DIK_HOME, KEY_HOME}, {DIK_PRIOR, KEY_PAGE_UP}, {DIK_END, KEY_END}, {DIK_NEXT, KEY_PAGE_DOWN},
    {DIK_INSERT, KEY_INSERT}, {DIK_DELETE, KEY_DELETE}, {DIK_UP, KEY_UP}, {DIK_LEFT, KEY_LEFT},
    {DIK_RIGHT, KEY_RIGHT}, {DIK_DOWN, KEY_DOWN}, {DIK_LSHIFT, KEY_LEFT_SHIFT}, {DIK_RSHIFT, KEY_RIGHT_SHIFT},
    {DIK_LCONTROL, KEY_LEFT_CONTROL}, {DIK_RCONTROL, KEY_RIGHT_CONTROL}, {DIK_LMENU, KEY_LEFT_ALT},
    {DIK_RMENU, KEY_RIGHT_ALT}, {DIK_LWIN, KEY_LEFT_WINDOWS}, {DIK_RWIN, KEY_RIGHT_WINDOWS},
    {DIK_APPS, KEY_APPLICATIONS},
};

constexpr std::array<std::uint8_t, 256> BuildTable()
{
    // The braces zero the table, so a scan code without a pair reads as KEY_NONE.
    std::array<std::uint8_t, 256> table{};
    // The cast loses nothing while key numbers stay below 256; the highest now is 111. Were a scan
    // code listed twice, the later pair would win.
    for (const ScanCodeKey& entry : kScanCodeKeys)
        table[entry.scanCode] = static_cast<std::uint8_t>(entry.key);
    return table;
}

constexpr std::array<std::uint8_t, 256> kTable = BuildTable();
} // namespace

std::int32_t KeyNumberOfScanCode(std::uint8_t scanCode)
{
    return kTable[scanCode];
}
