/*
 * Redraws the rendered frame inside the layout's picture rectangle when letterboxing is on,
 * leaving black around it. The frame is taken from the back buffer as a texture and drawn back as
 * a single quad.
 */
#include "app/ScreenLayout.h"
#include "app/ScreenQuad.h"

#include "render/device/DrawDescriptors.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/SamplerStateCache.h"
#include "render/device/TextureBase.h"
#include "render/device/VertexDeclaration.h"

namespace
{
constexpr std::uint32_t kOpaqueBlack = 0x000000FFu;
constexpr std::uint32_t kClearAll = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
} // namespace

void ScreenLayout::DrawBars()
{
    // Comes first so that the letterbox test and the rectangle below use the updated picture.
    UpdatePicture();
    RenderDevice* device = RenderDevice::GetInstance();
    RenderContext* context = device != nullptr ? device->GetContext() : nullptr;
    if (!GetLetterbox() || context == nullptr)
        return;

    // Must precede the clear, which wipes the image the quad is about to show.
    TextureBase<TextureImpl>* frame = context->GrabBackBuffer();
    RenderBuffer backBuffer(*context);
    device->Clear(kClearAll, kOpaqueBlack, 1.0f, 0);

    const ScreenQuad quad = MakeScreenQuad(GetPicture(), SCREEN_QUAD_WHITE);
    VertexDeclaration* declaration = GetVertexDeclaration(ScreenQuadLayout());
    frame->Bind(0);
    FlushSamplerStates();
    // Two triangles in a strip use exactly the quad's four vertices.
    device->DrawPrimitiveUP(DrawPrimitiveUPDesc{declaration, quad.data(), D3DPT_TRIANGLESTRIP, 0, 2});
    frame->Unbind(0);
    FlushSamplerStates();
    ReleaseVertexDeclaration(&declaration);
}
