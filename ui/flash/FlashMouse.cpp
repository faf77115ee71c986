#include "foundation/diagnostics/Log.h"
#include "platform/swf/Swf.h"
#include "render/device/LockScope.h"
#include "render/device/RenderContext.h"
#include "render/screen/ScreenLayout.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// A reference-layout coordinate in pixels of a back-buffer side, truncated and kept on the buffer.
std::int32_t ToPixels(float coordinate, float referenceSize, std::int32_t size)
{
    const double scaled = static_cast<double>(coordinate) / referenceSize * size;
    // A NaN passes the clamp unchanged, and converting it to an integer is undefined: a damaged pointer
    // value from the input would put the cursor anywhere.
    if (std::isnan(scaled))
        return 0;
    return static_cast<std::int32_t>(std::clamp(scaled, 0.0, static_cast<double>(size - 1)));
}

void Send(SwfPlayer* player, const SwfEvent& event)
{
    SwfEventOutput output;
    SwfPlayerDispatchEventRS(player, &event, &output);
}

// The method on every movie loaded now, in load order. The walk runs over a copy because a movie's
// callbacks may load or unload movies, which would invalidate a walk over the live list; a movie unloaded
// meanwhile is passed over, since it has been deleted.
void CallOnLoaded(FlashManager& manager, const char* method)
{
    const std::vector<FlashFile*> movies = manager.loaded;
    for (FlashFile* movie : movies)
        if (manager.IsLoaded(movie))
            FlashFile::CallMethod(movie, method);
}
} // namespace

void FlashFile::InjectMouseInput(bool pressed, bool released, float x, float y)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    FlashManager::Mouse& mouse = manager.mouse;
    mouse.pendingPress = pressed;
    mouse.pendingRelease = released;
    mouse.previousX = mouse.x;
    mouse.previousY = mouse.y;
    const RenderContext& context = *RenderDevice::GetInstance()->GetContext();
    mouse.x = ToPixels(x, ScreenLayout::REFERENCE_WIDTH, context.GetWidth());
    mouse.y = ToPixels(y, ScreenLayout::REFERENCE_HEIGHT, context.GetHeight());
}

void FlashFile::SetFocusedFile(FlashFile* movie)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    manager.mouse.focused = movie;
}

FlashFile* FlashFile::GetFocusedFile()
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    return manager.mouse.focused;
}

void FlashFile::SetInputEnabled(bool enabled)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    FlashManager::Mouse& mouse = manager.mouse;
    if (mouse.inputEnabled == enabled)
        return;
    mouse.inputEnabled = enabled;
    if (enabled)
    {
        Log("Enabling input on files.");
        CallOnLoaded(manager, "enableInput");
    }
    mouse.pendingPress = false;
    mouse.pendingRelease = false;
    mouse.x = 0;
    mouse.y = 0;
    if (FlashFile* target = manager.GetInputTarget())
        DispatchMouse(target);
    if (!enabled)
    {
        Log("Disabling input on files.");
        CallOnLoaded(manager, "disableInput");
    }
}

bool FlashFile::IsInputEnabled()
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    return manager.mouse.inputEnabled;
}

void FlashFile::DispatchMouse(FlashFile* movie)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    FlashManager::Mouse& mouse = manager.mouse;
    SwfEvent event;
    if (mouse.pendingPress || mouse.pendingRelease)
    {
        const std::uint32_t button = mouse.pendingPress ? SWF_MOUSE_BUTTON_PRESS : SWF_MOUSE_BUTTON_RELEASE;
        // Taken before the events go out: the movie's callbacks run inside the dispatch with the Flash lock
        // held and may inject the mouse again, and clearing afterwards would wipe the press or release they
        // injected, which the next dispatch is to deliver.
        if (mouse.pendingPress)
            mouse.pendingPress = false;
        else
            mouse.pendingRelease = false;
        SwfMakeEventMouseMove(&event, mouse.x, mouse.y);
        Send(movie->m_player, event);
        SwfMakeEventMouseButton(&event, button);
    }
    else if (mouse.x != mouse.previousX || mouse.y != mouse.previousY)
        SwfMakeEventMouseMove(&event, mouse.x, mouse.y);
    else
        SwfMakeEventNone(&event);
    Send(movie->m_player, event);
}
