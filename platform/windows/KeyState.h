#pragma once

#include <cstdint>

// The keyboard as a table of held keys, indexed by virtual-key code. Nothing reads a real keyboard:
// tests (and later the input layer) set the states.

constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_LMENU = 0xA4;

// The high bit (0x8000) is set while the key is held. Codes outside 0 to 255 read as not held.
std::int16_t GetAsyncKeyState(int virtualKey);

void SetKeyHeld(int virtualKey, bool held);
void ReleaseAllKeys();
