#include "platform/windows/Window.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace
{
std::mutex g_lock;
Window* g_currentWindow = nullptr;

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
} // namespace

Window::Window(std::int32_t width, std::int32_t height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0u)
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

void SetCurrentWindow(Window* window)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_currentWindow = window;
}

Window* GetCurrentWindow()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_currentWindow;
}

bool PeekMessageA(MSG* message, Window*, unsigned, unsigned, unsigned removeFlags)
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        hook = PumpHook();
    }
    if (hook)
        hook();

    std::lock_guard<std::mutex> guard(g_lock);
    if (Queue().empty())
        return false;
    *message = Queue().front();
    if ((removeFlags & PM_REMOVE) != 0)
        Queue().pop_front();
    return true;
}

int GetMessageA(MSG* message, Window*, unsigned, unsigned)
{
    std::lock_guard<std::mutex> guard(g_lock);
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

long DispatchMessageA(const MSG*)
{
    return 0;
}

void PostMessageA(Window* window, unsigned message)
{
    std::lock_guard<std::mutex> guard(g_lock);
    Queue().push_back(MSG{window, message});
}

void PostQuitMessage(int)
{
    PostMessageA(nullptr, WM_QUIT);
}

void ResetMessageQueue()
{
    std::lock_guard<std::mutex> guard(g_lock);
    Queue().clear();
    PumpHook() = nullptr;
}

void SetMessagePumpHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> guard(g_lock);
    PumpHook() = std::move(hook);
}
