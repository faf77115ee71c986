#pragma once

#include "platform/common/ZeroedAllocator.h"
#include "platform/input/WindowMessages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The game window without a screen: a framebuffer in memory that GDI-style drawing writes into, and
// the message queue of the thread that owns it. Tests read the pixels back (and may save them as
// a picture) and post messages. Windows made with CreateWindowExA (WindowClass.h) also carry a class,
// a title, a style and the procedure their messages are dispatched to.

class Window;

// A window's device context. Every window here owns one for its whole life, the way a window of a class
// with its own device context does on Windows: GetDC hands out that one, and ReleaseDC leaves it be.
struct DeviceContext
{
    Window* window;
};

using LRESULT = std::intptr_t;
using WNDPROC = LRESULT (*)(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);

constexpr std::uint32_t WM_DESTROY = 0x0002u;
constexpr std::uint32_t WM_SIZE = 0x0005u;
constexpr std::uint32_t WM_SETFOCUS = 0x0007u;
constexpr std::uint32_t WM_KILLFOCUS = 0x0008u;
constexpr std::uint32_t WM_PAINT = 0x000Fu;
constexpr std::uint32_t WM_CLOSE = 0x0010u;
constexpr std::uint32_t WM_QUIT = 0x0012u;
constexpr std::uint32_t WM_SETCURSOR = 0x0020u;
constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104u;
constexpr std::uint32_t WM_SYSKEYUP = 0x0105u;
constexpr std::uint32_t WM_DROPFILES = 0x0233u;
constexpr unsigned PM_NOREMOVE = 0x0000u;
constexpr unsigned PM_REMOVE = 0x0001u;

// The state of one of a window's scroll bars (SB_HORZ 0, SB_VERT 1; see ScrollBarApi.h).
struct ScrollBarState
{
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::uint32_t page = 0;
    std::int32_t position = 0;
};

// A window's drawing area. Pixels are 32-bit RGBA values with red in the top byte, row by row from the
// top left.
class Window
{
public:
    Window(std::int32_t width, std::int32_t height);
    // A copy would share the original's device context and draw into the original.
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size of the client area.
    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;

    // Fills the rectangle, clipped to the window, with one colour.
    void FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t colour);
    // Sets one pixel; a pixel outside the window is ignored.
    void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);
    // Gives the client area a new size (the pixels start black); sends nothing.
    void SetClientSize(std::int32_t width, std::int32_t height);

    // What CreateWindowExA gave the window; empty and null for a plain drawing area.
    const std::string& GetClassName() const { return m_className; }
    const std::string& GetTitle() const { return m_title; }
    std::uint32_t GetStyle() const { return m_style; }
    Window* GetParent() const { return m_parent; }
    WNDPROC GetProcedure() const { return m_procedure; }
    std::int32_t GetX() const { return m_x; }
    std::int32_t GetY() const { return m_y; }
    bool IsVisible() const { return m_visible; }
    bool IsDestroyed() const { return m_destroyed; }
    bool AcceptsFiles() const { return m_acceptsFiles; }
    // The messages DefWindowProcA has handled for the window, in order.
    const std::vector<std::uint32_t>& GetDefaultHandledMessages() const { return m_defaultHandled; }
    // How often ValidateRect has been called for the window.
    std::int32_t GetValidationCount() const { return m_validations; }
    // Bar 0 horizontal, 1 vertical (any other reads as the vertical one).
    const ScrollBarState& GetScrollBar(int bar) const { return m_scrollBars[bar == 0 ? 0 : 1]; }

private:
    friend class WindowAccess;

    std::int32_t m_width;
    std::int32_t m_height;
    std::vector<std::uint32_t, ZeroedAllocator<std::uint32_t>> m_pixels;
    std::string m_className;
    std::string m_title;
    std::uint32_t m_style = 0;
    Window* m_parent = nullptr;
    WNDPROC m_procedure = nullptr;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    bool m_visible = false;
    bool m_destroyed = false;
    bool m_acceptsFiles = false;
    std::vector<std::uint32_t> m_defaultHandled;
    std::int32_t m_validations = 0;
    ScrollBarState m_scrollBars[2];
    DeviceContext m_deviceContext{this};
};

// The stand-in's own way into a window's attributes; used by the window functions only.
class WindowAccess
{
public:
    static void SetCreation(Window& window, const std::string& className, const std::string& title,
                            std::uint32_t style, Window* parent, WNDPROC procedure);
    static void SetPosition(Window& window, std::int32_t x, std::int32_t y);
    static void SetVisible(Window& window, bool visible) { window.m_visible = visible; }
    static void SetDestroyed(Window& window) { window.m_destroyed = true; }
    static void SetAcceptsFiles(Window& window, bool accepts) { window.m_acceptsFiles = accepts; }
    static void RecordDefaultHandling(Window& window, std::uint32_t message) { window.m_defaultHandled.push_back(message); }
    static void CountValidation(Window& window) { ++window.m_validations; }
    static void SetStyle(Window& window, std::uint32_t style) { window.m_style = style; }
    static ScrollBarState& ScrollBar(Window& window, int bar) { return window.m_scrollBars[bar == 0 ? 0 : 1]; }
    static DeviceContext* OwnDeviceContext(Window& window) { return &window.m_deviceContext; }
};

// The window the engine draws into; null while there is none (a run without a window).
void SetCurrentWindow(Window* window);
Window* GetCurrentWindow();

struct MSG
{
    Window* window;
    std::uint32_t message;
    WPARAM wParam;
    LPARAM lParam;
};

// True when a message is waiting; removes it with PM_REMOVE. The filter arguments are accepted and
// ignored: there is one queue.
bool PeekMessageA(MSG* message, Window* window, unsigned filterMin, unsigned filterMax, unsigned removeFlags);
// Takes the next message: 0 for WM_QUIT, 1 for any other, -1 when the queue is empty (a real queue
// would wait for ever there).
int GetMessageA(MSG* message, Window* window, unsigned filterMin, unsigned filterMax);
bool TranslateMessage(const MSG* message);
// Calls the procedure of the message's window; messages without a window, and messages of destroyed
// windows or windows without a procedure, are consumed with 0.
LRESULT DispatchMessageA(const MSG* message);
// Calls the window's procedure at once (0 without one).
LRESULT SendMessageA(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
// The default handling of a message: recorded on the window; WM_CLOSE destroys the window.
LRESULT DefWindowProcA(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);

void PostMessageA(Window* window, std::uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0);
void PostQuitMessage(int exitCode);
// Drops every waiting message, the pump hook and the automatic close.
void ResetMessageQueue();

// Runs at the start of every PeekMessageA: tests use it to script what happens while a loop pumps
// messages (keys pressed on a given pass, a quit message posted).
void SetMessagePumpHook(std::function<void()> hook);

// Runs whenever a message loop has looked for messages without removing any and found none, with the
// number of such looks so far (from 1): a loop that renders when its queue is empty is about to run
// that frame. Scripted runs use it to press keys before the frame reads its input. Null removes it.
void SetFrameStartHook(std::function<void(std::int64_t frame)> hook);

// For runs without a user: once a message loop has looked for messages without removing any and found
// none this many times (once per frame of a loop that renders when its queue is empty), WM_CLOSE is
// posted to every visible top-level window, as a user closing them would. 0 switches it off.
void CloseWindowsAfterFrames(std::int32_t frames);
