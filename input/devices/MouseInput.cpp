#include "input/devices/MouseInput.h"

void MouseInput::Reset()
{
    m_mice.fill(Mouse{});
    m_currentMouse = 0;
}

void MouseInput::Update()
{
    for (Mouse& mouse : m_mice)
    {
        // Tested before the previous position is overwritten: on the first frame there is no previous
        // position, and the change from the (0, 0) a mouse starts at would be a jump it never made.
        const bool hadPosition = mouse.previousX != -1 || mouse.previousY != -1;
        mouse.previousX = mouse.x;
        mouse.previousY = mouse.y;
        mouse.previousButtons = mouse.buttons;
        mouse.buttons = mouse.rawButtons;
        mouse.x = mouse.rawX;
        mouse.y = mouse.rawY;
        mouse.motionX = mouse.rawMotionX;
        mouse.motionY = mouse.rawMotionY;
        mouse.wheel = mouse.rawWheel;
        mouse.doubleClicks = mouse.rawDoubleClicks;
        mouse.rawMotionX = 0;
        mouse.rawMotionY = 0;
        mouse.deltaX = hadPosition ? mouse.x - mouse.previousX : 0;
        mouse.deltaY = hadPosition ? mouse.y - mouse.previousY : 0;
    }
}

MouseInput::Mouse* MouseInput::GetMouse(std::int32_t index)
{
    if (index < 0 || index >= MAXIMUM_MICE)
        return nullptr;
    return &m_mice[static_cast<std::size_t>(index)];
}

const MouseInput::Mouse* MouseInput::GetCurrentMouse() const
{
    if (m_currentMouse < 0 || m_currentMouse >= MAXIMUM_MICE)
        return nullptr;
    return &m_mice[static_cast<std::size_t>(m_currentMouse)];
}
