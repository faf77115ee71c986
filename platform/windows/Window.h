#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The game window without a screen: a framebuffer in memory that GDI-style drawing writes into, and
// the message queue of the thread that owns it. Tests read the pixels back (and may save them as
// a picture) and post messages.

// A window's drawing area. Pixels are 32-bit RGBA values with red in the top byte, row by row from the
// top left.
class Window
{
public:
    Window(std::int32_t width, std::int32_t height);

    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;

    // Fills the rectangle, clipped to the window, with one colour.
    void FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t colour);
    // Sets one pixel; a pixel outside the window is ignored.
    void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);

private:
    std::int32_t m_width;
    std::int32_t m_height;
    std::vector<std::uint32_t> m_pixels;
};

// The window the engine draws into; null while there is none (a run without a window).
void SetCurrentWindow(Window* window);
Window* GetCurrentWindow();

constexpr unsigned WM_QUIT = 0x0012u;
constexpr unsigned PM_NOREMOVE = 0x0000u;
constexpr unsigned PM_REMOVE = 0x0001u;

struct MSG
{
    Window* window;
    unsigned message;
};

// True when a message is waiting; removes it with PM_REMOVE. The filter arguments are accepted and
// ignored: there is one queue.
bool PeekMessageA(MSG* message, Window* window, unsigned filterMin, unsigned filterMax, unsigned removeFlags);
// Takes the next message: 0 for WM_QUIT, 1 for any other, -1 when the queue is empty (a real queue
// would wait for ever there).
int GetMessageA(MSG* message, Window* window, unsigned filterMin, unsigned filterMax);
bool TranslateMessage(const MSG* message);
// Windows here have no message procedure; dispatching consumes the message.
long DispatchMessageA(const MSG* message);

void PostMessageA(Window* window, unsigned message);
void PostQuitMessage(int exitCode);
// Drops every waiting message and the pump hook.
void ResetMessageQueue();

// Runs at the start of every PeekMessageA: tests use it to script what happens while a loop pumps
// messages (keys pressed on a given pass, a quit message posted).
void SetMessagePumpHook(std::function<void()> hook);
