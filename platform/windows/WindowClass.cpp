/*
 * Keeps the registered classes and the windows created from them in one Desktop, and converts
 * between outer and client sizes through FrameOf. A class has to be registered before
 * CreateWindowExA can use it; its name and procedure are then copied into the window. Destroying,
 * showing and resizing change the window's own state, and destroying or resizing also calls its
 * procedure directly, bypassing the message queue. Window memory is released only by
 * UnregisterClassA and ResetWindowClasses, after which pointers to those windows must not be used.
 */
#include "platform/windows/WindowClass.h"

#include "platform/windows/ScrollBarApi.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace
{
constexpr std::int32_t kSizingFrame = 8;
constexpr std::int32_t kThinFrame = 3;
constexpr std::int32_t kCaptionHeight = 23;

struct Desktop
{
    // ResetWindowClasses takes the current-window lock while holding this one, so code holding
    // that lock must not wait for this one. PeekMessageA lists the windows only after releasing
    // it.
    std::recursive_mutex lock;
    std::vector<WindowClassInfo> classes;
    // Held by pointer so that a window's address stays the same when the vector grows.
    std::vector<std::unique_ptr<Window>> windows;
    // Kept apart from the created windows, so it is neither listed as a top-level window nor freed
    // by a reset.
    Window desktopWindow{1920, 1080};
    std::int32_t screenWidth = 1920;
    std::int32_t screenHeight = 1080;
};

Desktop& TheDesktop()
{
    static Desktop desktop;
    return desktop;
}

// The caller holds the lock. The pointer is good only until the class list changes.
const WindowClassInfo* FindClass(const std::string& name)
{
    for (const WindowClassInfo& windowClass : TheDesktop().classes)
        if (windowClass.name == name)
            return &windowClass;
    return nullptr;
}

RECT FrameOf(std::uint32_t style)
{
    RECT frame{0, 0, 0, 0};
    if ((style & (WS_POPUP | WS_CHILD)) != 0)
        return frame;
    // WS_CAPTION consists of two bits. Either one gives the thin frame, but the caption height
    // needs both. WS_OVERLAPPEDWINDOW yields 8 at the sides and bottom and 8 + 23 = 31 at the top.
    const std::int32_t side = (style & WS_THICKFRAME) != 0 ? kSizingFrame : ((style & WS_CAPTION) != 0 ? kThinFrame : 0);
    frame.left = side;
    frame.right = side;
    frame.bottom = side;
    frame.top = side + ((style & WS_CAPTION) == WS_CAPTION ? kCaptionHeight : 0);
    return frame;
}
} // namespace

std::uint16_t RegisterClassExA(const WindowClassInfo* windowClass)
{
    Desktop& desktop = TheDesktop();
    std::lock_guard<std::recursive_mutex> guard(desktop.lock);
    if (windowClass == nullptr || windowClass->name.empty() || FindClass(windowClass->name) != nullptr)
        return 0;
    desktop.classes.push_back(*windowClass);
    // Taken from the class count after the insertion, so the first class gets 0xC001.
    return static_cast<std::uint16_t>(0xC000u + desktop.classes.size());
}

bool UnregisterClassA(const char* name, void*)
{
    Desktop& desktop = TheDesktop();
    std::lock_guard<std::recursive_mutex> guard(desktop.lock);
    const auto found = std::find_if(desktop.classes.begin(), desktop.classes.end(),
                                    [&](const WindowClassInfo& windowClass) { return windowClass.name == name; });
    if (found == desktop.classes.end())
        return false;
    // Checked before anything is erased, so a refusal leaves the class and its windows as they
    // were.
    for (const std::unique_ptr<Window>& window : desktop.windows)
        if (window->GetClassName() == name && !window->IsDestroyed())
            return false;
    std::erase_if(desktop.windows, [&](const std::unique_ptr<Window>& window) { return window->GetClassName() == name; });
    desktop.classes.erase(found);
    return true;
}

bool IsClassRegistered(const char* name)
{
    std::lock_guard<std::recursive_mutex> guard(TheDesktop().lock);
    return FindClass(name) != nullptr;
}

Window* CreateWindowExA(std::uint32_t, const char* className, const char* title, std::uint32_t style, std::int32_t x,
                        std::int32_t y, std::int32_t width, std::int32_t height, Window* parent, void*, void*, void*)
{
    Desktop& desktop = TheDesktop();
    std::lock_guard<std::recursive_mutex> guard(desktop.lock);
    const WindowClassInfo* windowClass = FindClass(className != nullptr ? className : "");
    if (windowClass == nullptr)
        return nullptr;
    const RECT frame = FrameOf(style);
    // With WS_OVERLAPPEDWINDOW, an outer size of 816 x 639 leaves a client area of 800 x 600. An
    // outer size smaller than the frame is clamped to 0 by the Window constructor.
    auto window = std::make_unique<Window>(width - frame.left - frame.right, height - frame.top - frame.bottom);
    // A desktop parent is stored as null, which is how ListVisibleTopLevelWindows recognises a
    // top-level window.
    WindowAccess::SetCreation(*window, windowClass->name, title != nullptr ? title : "", style,
                              parent == &desktop.desktopWindow ? nullptr : parent, windowClass->procedure);
    WindowAccess::SetPosition(*window, x, y);
    desktop.windows.push_back(std::move(window));
    return desktop.windows.back().get();
}

bool DestroyWindow(Window* window)
{
    if (window == nullptr || window->IsDestroyed())
        return false;
    // Marked before WM_DESTROY is sent, so a procedure that calls DestroyWindow again gets false
    // instead of recursing.
    WindowAccess::SetDestroyed(*window);
    WindowAccess::SetVisible(*window, false);
    if (GetCurrentWindow() == window)
        SetCurrentWindow(nullptr);
    SendMessageA(window, WM_DESTROY, 0, 0);
    return true;
}

bool ShowWindow(Window* window, int command)
{
    if (window == nullptr || window->IsDestroyed())
        return false;
    // The result is the earlier visibility, so showing a hidden window successfully returns false.
    const bool wasVisible = window->IsVisible();
    WindowAccess::SetVisible(*window, command != SW_HIDE);
    return wasVisible;
}

bool AdjustWindowRect(RECT* rect, std::uint32_t style, bool)
{
    if (rect == nullptr)
        return false;
    // The inverse of the subtraction in CreateWindowExA: with WS_OVERLAPPEDWINDOW, {0, 0, 800,
    // 600} becomes {-8, -31, 808, 608}, which is 816 x 639.
    const RECT frame = FrameOf(style);
    rect->left -= frame.left;
    rect->top -= frame.top;
    rect->right += frame.right;
    rect->bottom += frame.bottom;
    return true;
}

bool GetClientRect(Window* window, RECT* rect)
{
    if (window == nullptr || rect == nullptr)
        return false;
    *rect = RECT{0, 0, window->GetWidth(), window->GetHeight()};
    return true;
}

bool SetWindowPos(Window* window, Window*, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  std::uint32_t flags)
{
    if (window == nullptr || window->IsDestroyed())
        return false;
    if ((flags & SWP_NOMOVE) == 0)
        WindowAccess::SetPosition(*window, x, y);
    if ((flags & SWP_NOSIZE) == 0)
    {
        const RECT frame = FrameOf(window->GetStyle());
        ResizeClientArea(window, width - frame.left - frame.right, height - frame.top - frame.bottom);
    }
    return true;
}

void ResizeClientArea(Window* window, std::int32_t width, std::int32_t height)
{
    // An unchanged size sends no WM_SIZE and keeps the pixels, which SetClientSize would clear.
    if (window->GetWidth() == width && window->GetHeight() == height)
        return;
    window->SetClientSize(width, height);
    // Width goes in the low 16 bits and height in the high 16: 800 x 600 gives 0x02580320.
    const auto size = static_cast<LPARAM>((static_cast<std::uint32_t>(height & 0xFFFF) << 16) |
                                          static_cast<std::uint32_t>(width & 0xFFFF));
    // Sent after the new size is stored, so a procedure that asks for the client size gets the new
    // one.
    SendMessageA(window, WM_SIZE, 0, size);
}

bool ValidateRect(Window* window, const RECT*)
{
    if (window == nullptr)
        return false;
    // The rectangle is ignored; only the call is counted.
    WindowAccess::CountValidation(*window);
    return true;
}

Window* GetDesktopWindow()
{
    return &TheDesktop().desktopWindow;
}

std::vector<Window*> ListVisibleTopLevelWindows()
{
    Desktop& desktop = TheDesktop();
    std::lock_guard<std::recursive_mutex> guard(desktop.lock);
    std::vector<Window*> windows;
    for (const std::unique_ptr<Window>& window : desktop.windows)
        if (window->GetParent() == nullptr && window->IsVisible() && !window->IsDestroyed())
            windows.push_back(window.get());
    return windows;
}

void* GetStockObject(int object)
{
    static int stockObjects[8];
    if (object < 0 || object >= 8)
        return nullptr;
    // The element's address serves as the handle, so the same index gives the same pointer every
    // time.
    return &stockObjects[object];
}

int GetSystemMetrics(int index)
{
    Desktop& desktop = TheDesktop();
    std::lock_guard<std::recursive_mutex> guard(desktop.lock);
    if (index == SM_CXSCREEN)
        return desktop.screenWidth;
    if (index == SM_CYSCREEN)
        return desktop.screenHeight;
    if (index == SM_CXVSCROLL || index == SM_CYHSCROLL)
        return SCROLL_BAR_SIZE;
    return 0;
}

void SetScreenSize(std::int32_t width, std::int32_t height)
{
    Desktop& desktop = TheDesktop();
    std::lock_guard<std::recursive_mutex> guard(desktop.lock);
    desktop.screenWidth = width;
    desktop.screenHeight = height;
}

void ResetWindowClasses()
{
    Desktop& desktop = TheDesktop();
    std::lock_guard<std::recursive_mutex> guard(desktop.lock);
    // The current window is cleared before its memory goes, or GetCurrentWindow would return a
    // dangling pointer. A current window that the desktop does not own stays set.
    if (GetCurrentWindow() != nullptr)
        for (const std::unique_ptr<Window>& window : desktop.windows)
            if (window.get() == GetCurrentWindow())
                SetCurrentWindow(nullptr);
    desktop.windows.clear();
    desktop.classes.clear();
    desktop.screenWidth = 1920;
    desktop.screenHeight = 1080;
}
