#pragma once

#include "foundation/core/Singleton.h"
#include "platform/input/WindowMessages.h"

#include <cstdint>

class Window;

// The keyboard as the window messages see it: the character typed during the frame.
class KeyboardInputPc : public Singleton<KeyboardInputPc>
{
public:
    KeyboardInputPc() = default;
    ~KeyboardInputPc() override = default;

    // Keeps the character of WM_CHAR; other messages are ignored.
    void OnWindowMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
    // Hands the character to KeyboardInput and forgets it.
    void Update();

private:
    std::int32_t m_character = 0;
};
