#pragma once

#include <cstdint>

class Window;

// The size of the window's client area. Starts at 1 x 1 and reads the window's client rectangle at
// once; the window procedure calls Update when the window changes size. A rectangle that cannot be read
// (no window) is empty.
class ClientArea
{
public:
    explicit ClientArea(Window* window);

    void Update();

    Window* GetWindow() const { return m_window; }
    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }

private:
    Window* m_window;
    std::int32_t m_width = 1;
    std::int32_t m_height = 1;
};
