/*
 * Holds the low 16 bits of the latest WM_CHAR until Update, which passes on 0 when nothing was
 * typed.
 */
#include "input/devices/KeyboardInputPc.h"

#include "input/devices/KeyboardInput.h"

void KeyboardInputPc::OnWindowMessage(Window*, std::uint32_t message, WPARAM wParam, LPARAM)
{
    if (message == WM_CHAR)
        m_character = static_cast<std::int32_t>(wParam & 0xFFFFu);
}

void KeyboardInputPc::Update()
{
    KeyboardInput::GetInstance()->SetLastCharacter(m_character);
    m_character = 0;
}
