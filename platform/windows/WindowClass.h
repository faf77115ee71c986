#pragma once

#include "platform/windows/GdiApi.h"
#include "platform/windows/Window.h"

#include <cstdint>
#include <string>
#include <vector>

// Window classes and top-level window management of the stand-in. Created windows belong to the
// stand-in: DestroyWindow only marks them destroyed (their pointers stay valid), and unregistering
// their class frees the destroyed ones.
//
// Frame sizes: a window with a sizing frame has 8 pixels of frame on every side, one with only a
// caption 3; a caption adds 23 pixels at the top. Pop-up and child windows have no frame.

constexpr std::uint32_t CS_DBLCLKS = 0x0008u;
constexpr std::uint32_t CS_CLASSDC = 0x0040u;

constexpr std::uint32_t WS_CHILD = 0x40000000u;
constexpr std::uint32_t WS_POPUP = 0x80000000u;
constexpr std::uint32_t WS_CAPTION = 0x00C00000u;
constexpr std::uint32_t WS_SYSMENU = 0x00080000u;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000u;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000u;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000u;
constexpr std::uint32_t WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

constexpr std::uint32_t SWP_NOSIZE = 0x0001u;
constexpr std::uint32_t SWP_NOMOVE = 0x0002u;
constexpr std::uint32_t SWP_NOZORDER = 0x0004u;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// The stock brushes a class may name as its background.
constexpr int WHITE_BRUSH = 0;
constexpr int GRAY_BRUSH = 2;

// What a window class is registered with.
struct WindowClassInfo
{
    std::uint32_t style = 0;
    WNDPROC procedure = nullptr;
    void* instance = nullptr;
    void* icon = nullptr;
    void* cursor = nullptr;
    // A stock object (GetStockObject) or null.
    void* background = nullptr;
    std::string name;
};

// Non-zero on success; 0 when a class of that name exists already or the name is empty.
std::uint16_t RegisterClassExA(const WindowClassInfo* windowClass);
// False when no class has the name or a window of the class is still alive.
bool UnregisterClassA(const char* name, void* instance);
bool IsClassRegistered(const char* name);

// Creates a window of a registered class with the outer size given; null for an unknown class. The
// window is hidden until ShowWindow.
Window* CreateWindowExA(std::uint32_t extendedStyle, const char* className, const char* title, std::uint32_t style,
                        std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Window* parent,
                        void* menu, void* instance, void* parameter);
// Sends WM_DESTROY and marks the window destroyed; false for a window destroyed before.
bool DestroyWindow(Window* window);
bool ShowWindow(Window* window, int command);
// Grows the client rectangle to the outer rectangle of a window of the style.
bool AdjustWindowRect(RECT* rect, std::uint32_t style, bool menu);
bool GetClientRect(Window* window, RECT* rect);
// Moves and sizes the window (outer size); a changed client size sends WM_SIZE with the new client size.
bool SetWindowPos(Window* window, Window* insertAfter, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height, std::uint32_t flags);
// Tests: the user drags the window's frame to a new client size (WM_SIZE follows).
void ResizeClientArea(Window* window, std::int32_t width, std::int32_t height);
bool ValidateRect(Window* window, const RECT* rect);
// The desktop window, the parent of top-level windows.
Window* GetDesktopWindow();
// Live windows without a parent other than the desktop that are shown.
std::vector<Window*> ListVisibleTopLevelWindows();

void* GetStockObject(int object);

// The primary screen's size (1920 x 1080 unless tests set another).
int GetSystemMetrics(int index);
void SetScreenSize(std::int32_t width, std::int32_t height);

// Frees every window and class (tests start from an empty desktop).
void ResetWindowClasses();
