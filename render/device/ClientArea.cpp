/*
 * Takes the size from the window's client rectangle; the zeroed RECT makes a failed read give 0 x
 * 0.
 */
#include "render/device/ClientArea.h"

#include "platform/windows/Rect.h"
#include "platform/windows/WindowClass.h"

ClientArea::ClientArea(Window* window) : m_window(window)
{
    Update();
}

void ClientArea::Update()
{
    RECT client{};
    GetClientRect(m_window, &client);
    m_width = client.right - client.left;
    m_height = client.bottom - client.top;
}
