#include "minigames/quiz/wasistdas/PixelPanel.h"

#include "foundation/core/AsyncCaller.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Vector4.h"
#include "foundation/text/String.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"

#include <algorithm>

namespace
{
constexpr std::int32_t kPixelPanelVertices = 4;
constexpr std::int32_t kPixelPanelTriangles = 2;

// 1 / size, or 1 for a size that is not positive.
float PixelPanelInverse(float size)
{
    return size > 0.0f ? 1.0f / size : 1.0f;
}
} // namespace

float AdvancePixelProgress(float progress, float dt, float duration)
{
    // A duration of zero or less (or not a number) has no reveal to run: the picture is sharp at once,
    // instead of dividing by zero or running the reveal backwards.
    if (!(duration > 0.0f))
        return 1.0f;
    return std::clamp(progress + dt / duration, 0.0f, 1.0f);
}

PixelRect FitPixelPicture(const PixelRect& target, float imageWidth, float imageHeight, bool keepAspect)
{
    if (!keepAspect)
        return target;
    // Without a height there is no shape to keep (the aspect would divide by zero); the problem with
    // the picture reaches standard error.
    if (imageHeight <= 0.0f || target.height <= 0.0f)
    {
        LogDataProblem("PixelPanel: a picture of %g x %g cannot keep its shape in a target of %g x %g; it is stretched\n",
                 static_cast<double>(imageWidth), static_cast<double>(imageHeight), static_cast<double>(target.width),
                 static_cast<double>(target.height));
        return target;
    }
    const float aspect = imageWidth / imageHeight;
    const float targetAspect = target.width / target.height;
    PixelRect draw = target;
    if (targetAspect <= aspect)
    {
        draw.height = target.width / aspect;
        draw.y = target.y + (target.height - draw.height) / 2.0f;
    }
    else
    {
        draw.width = aspect * target.height;
        draw.x = target.x + (target.width - draw.width) / 2.0f;
    }
    return draw;
}

// One picture slot; its loader's thread writes the texture and sizes, the main thread reads them once
// the loader is idle.
struct PixelPanel::PixelationTexture
{
    Texture* texture = nullptr;
    String path;
    AsyncCaller loader{String("AsyncCaller Thread")};
    float width = 0.0f;
    float height = 0.0f;
    float inverseWidth = 1.0f;
    float inverseHeight = 1.0f;

    // The loader's call. A picture that does not exist leaves the slot without texture.
    void Load(void* /*argument*/)
    {
        TextureManager* textures = TextureManager::GetInstance();
        if (textures == nullptr || !textures->TextureExists(path))
            return;
        texture = textures->LoadTexture(path, TEXTURE_MODE);
        const TextureImpl* impl = texture != nullptr ? texture->GetImpl() : nullptr;
        width = impl != nullptr ? static_cast<float>(impl->GetWidth()) : 0.0f;
        height = impl != nullptr ? static_cast<float>(impl->GetHeight()) : 0.0f;
        inverseWidth = PixelPanelInverse(width);
        inverseHeight = PixelPanelInverse(height);
    }
};

PixelPanel::PixelPanel()
{
    for (PixelationTexture*& slot : m_slots)
        slot = new PixelationTexture();
    m_material = new ShaderMaterial(String(MATERIAL));
    if (ShaderManager* shaders = ShaderManager::GetInstance())
        m_shader = shaders->GetShader(String(SHADER));
    m_declaration = GetVertexDeclaration(PositionUvLayout());
    const RenderDevice* device = RenderDevice::GetInstance();
    const RenderContext* context = device != nullptr ? device->GetContext() : nullptr;
    if (context != nullptr)
        m_target = PixelRect{0.0f, 0.0f, static_cast<float>(context->GetWidth()), static_cast<float>(context->GetHeight())};
    m_draw = m_target;
}

PixelPanel::~PixelPanel()
{
    ReleaseVertexDeclaration(&m_declaration);
    m_material->Release();
    if (m_shader != nullptr)
        m_shader->Release();
    for (PixelationTexture* slot : m_slots)
        ReleaseSlot(slot);
}

// Waits for the slot's load to end, checking every millisecond. No wait in the game lasts for ever: a load
// that has not ended within the wait limit is reported once on standard error and keeps its slot, texture
// and loader, because its thread may still write them and freeing them under it would corrupt memory.
void PixelPanel::ReleaseSlot(PixelationTexture* slot)
{
    BoundedWait wait("PixelPanel: a picture's loader");
    if (!wait.Until([slot] { return slot->loader.IsIdle(); }))
    {
        LeaveToHungThread(slot);
        return;
    }
    if (slot->texture != nullptr)
        slot->texture->Release();
    delete slot;
}

void PixelPanel::SetRectangle(const PixelRect& target, bool keepAspect)
{
    m_target = target;
    m_keepAspect = keepAspect;
}

void PixelPanel::Update(float dt)
{
    if (!m_running)
        return;
    m_progress = AdvancePixelProgress(m_progress, dt, m_duration);
    m_material->SetFloat(String("timer"), m_progress);
}

void PixelPanel::Draw()
{
    // Before the first picture has arrived there is no texture to sample: the quad would show as a
    // blank box over the stage.
    if (m_current < 0)
        return;
    auto* vertices = static_cast<PositionUvVertex*>(ImmediatePrimitive::Begin(
        m_shader, m_material, m_declaration, D3DPT_TRIANGLESTRIP, kPixelPanelVertices, kPixelPanelTriangles));
    if (vertices == nullptr)
        return;
    const float left = m_draw.x;
    const float top = m_draw.y;
    const float right = m_draw.x + m_draw.width;
    const float bottom = m_draw.y + m_draw.height;
    vertices[0] = PositionUvVertex{left, top, 0.0f, 0.0f, 0.0f};
    vertices[1] = PositionUvVertex{right, top, 0.0f, 1.0f, 0.0f};
    vertices[2] = PositionUvVertex{left, bottom, 0.0f, 0.0f, 1.0f};
    vertices[3] = PositionUvVertex{right, bottom, 0.0f, 1.0f, 1.0f};
    ImmediatePrimitive::End();
}

void PixelPanel::LoadNext(const String& path)
{
    PixelationTexture& slot = *m_slots[static_cast<std::size_t>(NextSlot())];
    if (!slot.loader.IsIdle())
        return;
    if (slot.texture != nullptr)
        slot.texture->Release();
    slot.texture = nullptr;
    slot.width = 0.0f;
    slot.height = 0.0f;
    slot.inverseWidth = 1.0f;
    slot.inverseHeight = 1.0f;
    slot.path = path;
    slot.loader.Call(AsyncCall(&slot, &PixelationTexture::Load), nullptr);
}

bool PixelPanel::IsNextReady()
{
    PixelationTexture& slot = *m_slots[static_cast<std::size_t>(NextSlot())];
    return slot.loader.IsIdle() && slot.texture != nullptr;
}

bool PixelPanel::SwapToNext()
{
    if (!IsNextReady())
        return false;
    m_current = NextSlot();
    m_progress = 0.0f;
    const PixelationTexture& slot = *m_slots[static_cast<std::size_t>(m_current)];
    m_draw = FitPixelPicture(m_target, slot.width, slot.height, m_keepAspect);
    m_material->SetTexture(slot.texture, 0);
    m_material->SetFloat(String("timer"), 0.0f);
    m_material->SetFloat(String("exponent"), m_exponent);
    m_material->SetVector4(String("sizes"), Vector4(m_draw.width, m_draw.height, slot.inverseWidth, slot.inverseHeight));
    return true;
}

PixelPanel::Texture* PixelPanel::GetCurrentTexture() const
{
    return m_current >= 0 ? m_slots[static_cast<std::size_t>(m_current)]->texture : nullptr;
}

PixelPanel::Texture* PixelPanel::GetNextTexture()
{
    PixelationTexture& slot = *m_slots[static_cast<std::size_t>(NextSlot())];
    return slot.loader.IsIdle() ? slot.texture : nullptr;
}
