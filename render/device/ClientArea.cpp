#include "render/device/ClientArea.h"

#include "platform/windows/Window.h"

ClientArea::ClientArea(Window* window) : m_window(window)
{
    Update();
}

void ClientArea::Update()
{
    if (m_window == nullptr)
        return;
    m_width = m_window->GetWidth();
    m_height = m_window->GetHeight();
}
