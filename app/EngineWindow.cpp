#include "app/Engine.h"

#include "app/ScrollingHost.h"
#include "app/VantorelUserApplication.h"
#include "input/devices/KeyboardInputPc.h"
#include "input/devices/MouseInputPc.h"
#include "input/devices/TabletInputPc.h"
#include "platform/windows/Cursor.h"
#include "platform/windows/ScrollBarApi.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowDragDrop.h"
#include "render/device/ClientArea.h"
#include "render/device/RenderDevice.h"

namespace
{
constexpr std::uint32_t kMaximumDropPathLength = 260;

// The device goes before the windows at shutdown, and their last messages come without it.
ClientArea* GetDeviceClientArea()
{
    RenderDevice* device = RenderDevice::GetInstance();
    return device != nullptr ? device->GetClientArea() : nullptr;
}

// The engine is current from before its window class is registered until after its windows are destroyed
// and the class unregistered: every message of the class finds it.
LRESULT HandleCommon(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    return Engine::GetCurrent()->HandleCommonMessage(window, message, wParam, lParam);
}
} // namespace

LRESULT Engine::HandleCommonMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    MouseInputPc::GetInstance()->OnWindowMessage(window, message, wParam, lParam);
    KeyboardInputPc::GetInstance()->OnWindowMessage(window, message, wParam, lParam);
    TabletInputPc::GetInstance()->OnWindowMessage(window, message, wParam, lParam);

    switch (message)
    {
    case WM_DESTROY:
        if (window == m_renderWindow)
        {
            PostQuitMessage(0);
            m_quit = true;
        }
        return 0;
    case WM_MOUSEWHEEL:
        return 0;
    case WM_SETFOCUS:
        m_focused = true;
        break;
    case WM_KILLFOCUS:
        m_focused = false;
        break;
    case WM_PAINT:
        if (m_running)
            ValidateRect(window, nullptr);
        return 0;
    case WM_SETCURSOR:
        if (!m_showCursor)
            SetCursor(nullptr);
        break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        if (!m_allowSystemKeys)
            return 0;
        break;
    case WM_DROPFILES:
        OnFilesDropped(wParam);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Engine::OnFilesDropped(WPARAM parameter)
{
    const auto drop = reinterpret_cast<HDROP>(parameter);
    std::vector<String> paths;
    const std::uint32_t count = DragQueryFileA(drop, DROP_QUERY_COUNT, nullptr, 0);
    for (std::uint32_t index = 0; index < count; ++index)
    {
        char path[kMaximumDropPathLength];
        if (DragQueryFileA(drop, index, path, kMaximumDropPathLength) > 0)
            paths.push_back(String(path));
    }
    for (const FileDropListener& listener : m_fileDropListeners)
        listener(paths);
    DragFinish(drop);
}

// The engine's window procedures, one per window mode: the fixed, resizable and notifying ones keep the
// device's ClientArea up to date when the window changes size (the fixed one first sets the window back to
// the back buffer's size); the scrolling host scrolls its render window instead, and the child one leaves
// sizing to that host.
LRESULT Engine::FixedWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE && GetDeviceClientArea() != nullptr)
    {
        const Engine& engine = *GetCurrent();
        RECT outer{0, 0, engine.m_displaySettings.width, engine.m_displaySettings.height};
        AdjustWindowRect(&outer, window->GetStyle(), false);
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
        return 0;
    }
    return HandleCommon(window, message, wParam, lParam);
}

LRESULT Engine::ResizableWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE)
    {
        if (ClientArea* clientArea = GetDeviceClientArea())
            clientArea->Update();
        return 0;
    }
    return HandleCommon(window, message, wParam, lParam);
}

LRESULT Engine::NotifyingWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE)
    {
        if (ClientArea* clientArea = GetDeviceClientArea())
            clientArea->Update();
        GetCurrent()->m_application->OnWindowResized(window);
        return 0;
    }
    return HandleCommon(window, message, wParam, lParam);
}

LRESULT Engine::ChildWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    return HandleCommon(window, message, wParam, lParam);
}

LRESULT Engine::ScrollingHostWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    Engine* engine = GetCurrent();
    if (message == WM_DESTROY)
    {
        if (window == engine->m_mainWindow)
        {
            PostQuitMessage(0);
            engine->m_quit = true;
        }
        return 0;
    }
    if (message == WM_MOUSEWHEEL)
    {
        SendMessageA(engine->m_renderWindow, message, wParam, lParam);
        return 0;
    }
    // The child is the render window; until it exists the host has nothing to scroll.
    Window* child = engine->m_renderWindow != window ? engine->m_renderWindow : nullptr;
    if (child != nullptr && message == WM_SIZE)
    {
        ScrollingHost::OnSize(window, child);
        return 0;
    }
    if (child != nullptr && (message == WM_HSCROLL || message == WM_VSCROLL))
    {
        ScrollingHost::OnScroll(window, child, message == WM_HSCROLL ? SB_HORZ : SB_VERT, wParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
