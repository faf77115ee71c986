#include "platform/swf/Swf.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/LockScope.h"
#include "render/device/RenderContext.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"

namespace
{
// The Flash camera covers the back buffer as it is now.
void UpdateCamera(OrthogonalCamera& camera)
{
    const RenderDevice* device = RenderDevice::GetInstance();
    if (const RenderContext* context = device != nullptr ? device->GetContext() : nullptr)
        camera.SetExtents(0.0f, static_cast<float>(context->GetWidth()), 0.0f, static_cast<float>(context->GetHeight()));
    camera.Update(0.0f);
}

// Input is enabled now and was in the previous tick.
bool InputStayedEnabled(const FlashManager::Mouse& mouse)
{
    return mouse.inputEnabled && mouse.previousInputEnabled;
}
} // namespace

void FlashFile::TickAll()
{
    FlashManager& manager = GetFlashManager();
    UpdateCamera(*manager.camera);
    LockScope lock(manager.lock);
    manager.ticking = true;

    // Top-most first, through a copy of the list, as callbacks may show or hide movies. A movie an earlier
    // one's callback hid is passed over, as it is not shown any more this frame (and one hidden to be
    // unloaded is kept intact only until the tick ends).
    manager.walk = manager.visible;
    for (auto file = manager.walk.rbegin(); file != manager.walk.rend(); ++file)
        if (manager.IsVisible(*file) && !(*file)->m_paused && SwfPlayerReadyToTick((*file)->m_player))
            SwfPlayerTickRS((*file)->m_player);
    // The mouse goes to the input target when it overrides the switch or input stayed enabled, and by
    // the second rule to the cursor, which catches up rather than skipping frames.
    if (FlashFile* target = manager.GetInputTarget())
    {
        bool swfOverride = false;
        GetBool(target, INPUT_OVERRIDE_NAME, swfOverride);
        if (swfOverride || InputStayedEnabled(manager.mouse))
            DispatchMouse(target);
    }
    if (manager.cursor != nullptr)
    {
        while (SwfPlayerReadyToTick(manager.cursor->m_player))
            SwfPlayerTickRS(manager.cursor->m_player);
        if (InputStayedEnabled(manager.mouse))
            DispatchMouse(manager.cursor);
    }

    manager.mouse.previousInputEnabled = manager.mouse.inputEnabled;
    manager.ticking = false;
    while (!manager.pendingUnloads.empty())
    {
        FlashFile* file = manager.pendingUnloads.back();
        manager.pendingUnloads.pop_back();
        Unload(file);
    }
}
