#include "platform/swf/Swf.h"
#include "platform/swf/SwfDraw.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/DeviceLock.h"
#include "render/device/LockScope.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderContext.h"
#include "render/screen/ScreenLayout.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"

namespace
{
// Colour, depth and stencil.
constexpr std::uint32_t CLEAR_ALL = 7;

// Clears when the clear colour asks for it, records the back buffer as the target and hands its
// surfaces to the renderer.
void BeginDraw(FlashManager& manager, RenderDevice& device)
{
    DeviceLock lock;
    const Color32 clear(manager.clearColour.load());
    if (clear.GetAlpha() != 0)
        device.Clear(CLEAR_ALL, clear.GetPacked(), 1.0f, 0);
    manager.target = {};
    if (RenderBuffer::GetCurrentKind() == RenderBuffer::KIND_CONTEXT)
    {
        const RenderContext& context = *device.GetContext();
        manager.target = {context.GetBackBufferSurface(), context.GetDepthStencilSurface(),
                          static_cast<std::uint32_t>(context.GetWidth()), static_cast<std::uint32_t>(context.GetHeight())};
    }
    SwfDrawSetRenderSurfaces(manager.draw, manager.target.colour, manager.target.depth, 0, 0);
}

// The movie's rectangle scaled from the reference layout to the target (a size of 0: the whole
// target), then the movie drawn there.
void DrawMovie(FlashManager& manager, const FlashFile& file)
{
    DeviceLock lock;
    const auto x = static_cast<std::int32_t>(ScreenLayout::ScaleX(static_cast<float>(file.GetX())));
    const auto y = static_cast<std::int32_t>(ScreenLayout::ScaleY(static_cast<float>(file.GetY())));
    const std::uint32_t width = file.GetWidth() != 0
                                    ? static_cast<std::uint32_t>(ScreenLayout::ScaleX(static_cast<float>(file.GetWidth())))
                                    : manager.target.width;
    const std::uint32_t height = file.GetHeight() != 0
                                     ? static_cast<std::uint32_t>(ScreenLayout::ScaleY(static_cast<float>(file.GetHeight())))
                                     : manager.target.height;
    SwfPlayerSetDisplaySize(file.GetPlayer(), width, height);
    SwfDrawSetRenderSurfaces(manager.draw, manager.target.colour, manager.target.depth, x, y);
    SwfPlayerDraw(file.GetPlayer());
}

// Ends the renderer's frame and makes the engine set every device state again.
void EndDraw(FlashManager& manager, RenderDevice& device)
{
    DeviceLock lock;
    SwfDrawEndFrame(manager.draw);
    manager.target = {};
    device.InvalidateStateCache();
}
} // namespace

void FlashFile::DrawAll()
{
    FlashManager& manager = GetFlashManager();
    if (!manager.renderingEnabled.load())
        return;
    LockScope lock(manager.lock);
    RenderDevice* device = RenderDevice::GetInstance();
    if (manager.visible.empty() && manager.cursor == nullptr)
        return;

    RenderBuffer backBuffer(*device->GetContext());
    PushCamera(manager.camera);
    BeginDraw(manager, *device);
    DestroyPendingPlayers();
    manager.walk = manager.visible;
    for (const FlashFile* file : manager.walk)
        if (manager.IsVisible(file))
            DrawMovie(manager, *file);
    if (manager.cursor != nullptr)
        DrawMovie(manager, *manager.cursor);
    EndDraw(manager, *device);
    PopCamera();
}
