/*
 * Keeps windows as pixel arrays and runs one message queue for all of them. Messages enter through
 * PostMessageA, leave through PeekMessageA or GetMessageA, and reach a window's procedure through
 * DispatchMessageA and SendMessageA. A peek that removes nothing and finds the queue empty counts
 * as the start of a frame, which drives the frame hook and the automatic close. One lock guards
 * the queue, the hooks, the counters and the current window; it is released before a hook or a
 * procedure runs, since those may call back into these functions.
 */
#include "platform/windows/Window.h"

#include "platform/windows/Clock.h"
#include "platform/windows/WindowClass.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace
{
// Not recursive: code that holds it must not call PostMessageA, GetCurrentWindow or another
// function here that locks it.
std::mutex g_windowLock;
Window* g_currentWindow = nullptr;
std::int32_t g_framesBeforeClose = 0;
std::int32_t g_idleChecks = 0;
std::int64_t g_frameStarts = 0;

std::function<void(std::int64_t)>& FrameStartHook()
{
    static std::function<void(std::int64_t)> hook;
    return hook;
}

std::deque<MSG>& Queue()
{
    static std::deque<MSG> queue;
    return queue;
}

std::function<void()>& PumpHook()
{
    static std::function<void()> hook;
    return hook;
}

// Counts an empty look without removing; true when the windows are to be closed now.
bool CountIdleCheck()
{
    if (g_framesBeforeClose <= 0)
        return false;
    ++g_idleChecks;
    // Equality makes the close happen once: with 3 frames, the third empty look returns true and
    // the fourth does not.
    return g_idleChecks == g_framesBeforeClose;
}
} // namespace

// The pixel count uses the clamped members, so m_width and m_height must stay declared before
// m_pixels. A negative size gives an empty window.
Window::Window(std::int32_t width, std::int32_t height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height))
{
}

std::uint32_t Window::GetPixel(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

void Window::FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t colour)
{
    // Edges are 64-bit so that x + width cannot overflow. With x = -5 and width 20 in a window 10
    // wide, columns 0 to 9 are filled; a negative width leaves right below left and fills nothing.
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(static_cast<std::int64_t>(x) + width, m_width);
    const std::int64_t bottom = std::min<std::int64_t>(static_cast<std::int64_t>(y) + height, m_height);
    for (std::int64_t row = top; row < bottom; ++row)
        for (std::int64_t column = left; column < right; ++column)
            m_pixels[static_cast<std::size_t>(row * m_width + column)] = colour;
}

void Window::SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] = colour;
}

void Window::SetClientSize(std::int32_t width, std::int32_t height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // Every pixel is reset, so nothing of the old picture survives a resize.
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0u);
}

void WindowAccess::SetCreation(Window& window, const std::string& className, const std::string& title,
                               std::uint32_t style, Window* parent, WNDPROC procedure)
{
    window.m_className = className;
    window.m_title = title;
    window.m_style = style;
    window.m_parent = parent;
    window.m_procedure = procedure;
}

void WindowAccess::SetPosition(Window& window, std::int32_t x, std::int32_t y)
{
    window.m_x = x;
    window.m_y = y;
}

void SetCurrentWindow(Window* window)
{
    std::lock_guard<std::mutex> guard(g_windowLock);
    g_currentWindow = window;
}

Window* GetCurrentWindow()
{
    std::lock_guard<std::mutex> guard(g_windowLock);
    return g_currentWindow;
}

bool PeekMessageA(MSG* message, Window*, unsigned, unsigned, unsigned removeFlags)
{
    // The hook is copied under the lock and run without it, so it can post messages or install
    // another hook.
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> guard(g_windowLock);
        hook = PumpHook();
    }
    if (hook)
        hook();

    bool closeNow = false;
    std::int64_t frame = 0;
    std::function<void(std::int64_t)> frameHook;
    {
        std::lock_guard<std::mutex> guard(g_windowLock);
        // Looked at only after the pump hook has run, so a message the hook posts is returned by
        // this same call.
        if (!Queue().empty())
        {
            *message = Queue().front();
            if ((removeFlags & PM_REMOVE) != 0)
                Queue().pop_front();
            return true;
        }
        // An empty removing peek ends here and does not count as a frame.
        if ((removeFlags & PM_REMOVE) != 0)
            return false;
        closeNow = CountIdleCheck();
        frame = ++g_frameStarts;
        frameHook = FrameStartHook();
    }
    // The close messages are only queued, so this call still returns false and a later peek finds
    // them.
    if (closeNow)
        for (Window* window : ListVisibleTopLevelWindows())
            PostMessageA(window, WM_CLOSE);
    // A loop that finds nothing waiting runs a frame now.
    NotifyFrameStart();
    if (frameHook)
        frameHook(frame);
    return false;
}

int GetMessageA(MSG* message, Window*, unsigned, unsigned)
{
    std::lock_guard<std::mutex> guard(g_windowLock);
    if (Queue().empty())
        return -1;
    *message = Queue().front();
    Queue().pop_front();
    return message->message == WM_QUIT ? 0 : 1;
}

bool TranslateMessage(const MSG*)
{
    return false;
}

LRESULT DispatchMessageA(const MSG* message)
{
    // A message may outlast its window's destruction in the queue. SendMessageA has no such test,
    // which lets DestroyWindow deliver WM_DESTROY to a window already marked.
    if (message->window == nullptr || message->window->IsDestroyed())
        return 0;
    return SendMessageA(message->window, message->message, message->wParam, message->lParam);
}

LRESULT SendMessageA(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    if (window == nullptr || window->GetProcedure() == nullptr)
        return 0;
    return window->GetProcedure()(window, message, wParam, lParam);
}

LRESULT DefWindowProcA(Window* window, std::uint32_t message, WPARAM, LPARAM)
{
    if (window == nullptr)
        return 0;
    // Recorded before the window is destroyed, so WM_CLOSE precedes a WM_DESTROY that the
    // procedure passes on here.
    WindowAccess::RecordDefaultHandling(*window, message);
    if (message == WM_CLOSE)
        DestroyWindow(window);
    return 0;
}

void PostMessageA(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard<std::mutex> guard(g_windowLock);
    Queue().push_back(MSG{window, message, wParam, lParam});
}

void PostQuitMessage(int exitCode)
{
    // The exit code travels in wParam. Messages already waiting are taken before the quit message.
    PostMessageA(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode));
}

void ResetMessageQueue()
{
    std::lock_guard<std::mutex> guard(g_windowLock);
    Queue().clear();
    PumpHook() = nullptr;
    FrameStartHook() = nullptr;
    g_framesBeforeClose = 0;
    g_idleChecks = 0;
    g_frameStarts = 0;
}

void SetMessagePumpHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> guard(g_windowLock);
    PumpHook() = std::move(hook);
}

void SetFrameStartHook(std::function<void(std::int64_t frame)> hook)
{
    std::lock_guard<std::mutex> guard(g_windowLock);
    FrameStartHook() = std::move(hook);
}

void CloseWindowsAfterFrames(std::int32_t frames)
{
    std::lock_guard<std::mutex> guard(g_windowLock);
    // The count restarts with each call, so looks made earlier do not bring the close nearer.
    g_framesBeforeClose = frames;
    g_idleChecks = 0;
}
