/*
 * Squeezes the finished frame into the picture rectangle by copying the back buffer, clearing it
 * and drawing the copy back smaller.
 */
#include "render/screen/ScreenLayout.h"

#include "render/cameras/CameraStack.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/TextureBase.h"
#include "render/immediate/ImmediateRect.h"

namespace
{
// Red, green, blue, alpha from the highest byte down, so only alpha is set.
constexpr std::uint32_t kOpaqueBlack = 0x000000FFu;
constexpr std::uint32_t kScreenLayoutBarsWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kScreenLayoutBarsClearAll = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
} // namespace

void ScreenLayout::DrawBars(Camera& screenCamera)
{
    // Runs before the early return, so the rectangle is also refreshed while letterboxing is off.
    UpdatePicture();
    RenderDevice* device = RenderDevice::GetInstance();
    // Without a published device there is no back buffer to copy, and grabbing it would crash.
    RenderContext* context = device != nullptr ? device->GetContext() : nullptr;
    if (!GetLetterbox() || context == nullptr)
        return;

    // Must come before the clear, which wipes the frame being copied.
    TextureBase<TextureImpl>* frame = context->GrabBackBuffer();
    RenderBuffer backBuffer(*context);
    PushCamera(&screenCamera);
    device->Clear(kScreenLayoutBarsClearAll, kOpaqueBlack, 1.0f, 0);
    // For a 1280 x 720 back buffer and a 1024 x 768 client area the share is 0.75, giving y = 90
    // and height = 540.
    const Recti picture = GetPicture();
    ImmediateDrawTexturedRect(static_cast<float>(picture.x), static_cast<float>(picture.y),
                              static_cast<float>(picture.width), static_cast<float>(picture.height), kScreenLayoutBarsWhite, frame);
    PopCamera();
}
