#include "render/screen/ScreenLayout.h"

#include "render/device/ClientArea.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"

namespace
{
struct LayoutState
{
    std::int32_t backBufferWidth = 0;
    std::int32_t backBufferHeight = 0;
    bool letterbox = false;
    Recti picture;
    // The client area's last shape that had a size.
    float clientAspect = ScreenLayout::ASPECT_RATIO;
};

LayoutState g_layout;

// The render device is published by its owner only while it is open; a layout asked outside that time
// would otherwise read through a null device and crash.
const ClientArea* GetClientArea()
{
    const RenderDevice* device = RenderDevice::GetInstance();
    return device != nullptr ? device->GetClientArea() : nullptr;
}

std::int32_t ClientWidth()
{
    const ClientArea* clientArea = GetClientArea();
    return clientArea != nullptr ? clientArea->GetWidth() : 0;
}

std::int32_t ClientHeight()
{
    const ClientArea* clientArea = GetClientArea();
    return clientArea != nullptr ? clientArea->GetHeight() : 0;
}

bool ClientAreaIsEmpty()
{
    return ClientWidth() <= 0 || ClientHeight() <= 0;
}

// Truncated, then made even.
std::int32_t EvenPixels(float value)
{
    return static_cast<std::int32_t>(value) & ~1;
}

// (position - offset) / (extent - 2 offset) x reference.
float ToLayout(float position, std::int32_t offset, std::int32_t extent, float reference)
{
    const std::int32_t span = extent - 2 * offset;
    // A minimised window has no client extent, so the quotient would divide by zero (or by a negative
    // span once the old picture's offsets exceed it): the pointer would get an infinite or NaN position,
    // and a NaN passes any "x < 0 || x > 1280" bounds check of its readers. The pointer rests at 0.
    if (span <= 0)
        return 0.0f;
    return (position - static_cast<float>(offset)) / static_cast<float>(span) * reference;
}
} // namespace

void ScreenLayout::Initialize()
{
    // Null until its owner publishes the device (see GetClientArea); the layout then has no size yet.
    const RenderDevice* device = RenderDevice::GetInstance();
    const RenderContext* context = device != nullptr ? device->GetContext() : nullptr;
    g_layout.backBufferWidth = context != nullptr ? context->GetWidth() : 0;
    g_layout.backBufferHeight = context != nullptr ? context->GetHeight() : 0;
    g_layout.letterbox = true;
    UpdatePicture();
}

float ScreenLayout::ScaleX(float x)
{
    return x / REFERENCE_WIDTH * static_cast<float>(g_layout.backBufferWidth);
}

float ScreenLayout::ScaleY(float y)
{
    return y / REFERENCE_HEIGHT * static_cast<float>(g_layout.backBufferHeight);
}

float ScreenLayout::GetAspectRatio()
{
    if (g_layout.letterbox)
        return ASPECT_RATIO;
    // An empty client area (a minimised window) has no shape: its quotient would be NaN or infinite,
    // and a camera's projection built from it turns every vertex into NaN. The last real shape stands in
    // until the window has a size again.
    if (!ClientAreaIsEmpty())
        g_layout.clientAspect = static_cast<float>(ClientWidth()) / static_cast<float>(ClientHeight());
    return g_layout.clientAspect;
}

float ScreenLayout::ToLayoutX(float x)
{
    return ToLayout(x, g_layout.picture.x, ClientWidth(), REFERENCE_WIDTH);
}

float ScreenLayout::ToLayoutY(float y)
{
    return ToLayout(y, g_layout.picture.y, ClientHeight(), REFERENCE_HEIGHT);
}

void ScreenLayout::SetLetterbox(bool letterbox)
{
    g_layout.letterbox = letterbox;
}

bool ScreenLayout::GetLetterbox()
{
    return g_layout.letterbox;
}

void ScreenLayout::UpdatePicture()
{
    // An empty client area (a minimised window) has no shape: its quotient is NaN or infinite, and
    // converting those to pixels is undefined (in practice a rectangle of huge negative numbers), which
    // the bars would be drawn into and the pointer measured against. The last rectangle stays until the
    // window has a size again.
    if (g_layout.letterbox && ClientAreaIsEmpty())
        return;
    g_layout.picture = ComputePicture(g_layout.backBufferWidth, g_layout.backBufferHeight, ClientWidth(), ClientHeight(),
                                      g_layout.letterbox);
}

Recti ScreenLayout::GetPicture()
{
    return g_layout.picture;
}

Recti ScreenLayout::ComputePicture(std::int32_t backBufferWidth, std::int32_t backBufferHeight, std::int32_t clientWidth,
                                   std::int32_t clientHeight, bool letterbox)
{
    const float width = static_cast<float>(backBufferWidth);
    const float height = static_cast<float>(backBufferHeight);
    if (!letterbox)
        return {0, 0, EvenPixels(width), EvenPixels(height)};

    const float clientShape = static_cast<float>(clientWidth) / static_cast<float>(clientHeight);
    if (clientShape < ASPECT_RATIO)
    {
        // Narrower than 16:9: bars above and below.
        const float share = static_cast<float>(clientWidth) / ASPECT_RATIO / static_cast<float>(clientHeight);
        return {0, EvenPixels(height * (1.0f - share) * 0.5f), EvenPixels(width), EvenPixels(height * share)};
    }
    // As wide as 16:9 or wider: bars left and right.
    const float share = static_cast<float>(clientHeight) * ASPECT_RATIO / static_cast<float>(clientWidth);
    return {EvenPixels(width * (1.0f - share) * 0.5f), 0, EvenPixels(width * share), EvenPixels(height)};
}
